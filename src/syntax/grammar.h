// The sentence grammar: a top-down grammar of ordered alternatives, searched
// depth-first, that yields the complete parses of a sentence one at a time.
//
// Every rule takes the position of the first word left and a continuation,
// which it calls once per result, in order: the results of its first
// alternative, then those of its second, and so on; within an alternative the
// earliest step varies slowest. A result is the node pair built (parse tree
// and column tree) and the position after it. A continuation returns true to
// stop the whole search, and a rule returns true when its continuation did.
//
// The word tests read each word's facts, answered once per word, so a test
// that holds in several ways holds once. A rule's result lives only for the
// call of its continuation (the search builds its nodes on the stack, so its
// memory does not grow with the number of readings tried); each complete
// parse is copied into the arena before it is handed on, and stays there.
#pragma once

#include <cstddef>
#include <memory_resource>

#include "analysis/sentence.h"
#include "console/console.h"
#include "syntax/function_ref.h"
#include "syntax/parse_tree.h"

namespace querval {

using Position = std::size_t;  // index of the first word left

template <class Result>
using RuleContinuation = FunctionRef<bool(const Result&, Position)>;
using ParseContinuation = FunctionRef<bool(const Parse&)>;

class Grammar {
 public:
  // The sentence's words, columns and facts must have the same length.
  Grammar(const SentenceWords& sentence, std::pmr::memory_resource& arena);

  // Each complete parse of all the words, in order.
  bool parseSentence(ParseContinuation onParse) const;
  bool parseNounPhrase(Position at, RuleContinuation<NounPhrasePair> then) const;
  bool parseDeterminer(Position at, RuleContinuation<DeterminerPair> then) const;
  bool parseComplement(Position at, RuleContinuation<ComplementPair> then) const;
  bool parseVerbPhrase(Position at, RuleContinuation<VerbPhrasePair> then) const;
  bool isEmptyList(Position at) const;

 private:
  bool wordIs(Position at, bool (*test)(const WordFacts&)) const;
  bool hasWordAfter(Position at) const { return at + 1 < sentence_.words.size(); }
  bool parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&),
                                  RuleContinuation<NounPhrasePair> then) const;

  // A node and its column twin, held by the caller's frame.
  template <template <class> class Node>
  struct Built {
    Node<WordLeaf> words;
    Node<Column> columns;
    NodePair<Node> pair() const { return {&words, &columns}; }
  };

  template <template <class> class Node, class Describe>
  Built<Node> build(const Describe& describe) const;
  Built<DeterminerNode> determ(Position word) const;
  Built<NounPhraseNode> nounp(const DeterminerPair& determiner, Position nucleus,
                              const ComplementPair& complement) const;
  Built<ComplementNode> relcl(Position link, const VerbPhrasePair& clause) const;
  Built<ComplementNode> apos(Position link, const NounPhrasePair& object) const;
  Built<VerbPhraseNode> verb(Position word) const;
  Built<VerbPhraseNode> verbp(Position word, const NounPhrasePair& object) const;
  Parse storedSentence(const NounPhrasePair& subject, const VerbPhrasePair& predicate) const;

  const SentenceWords& sentence_;
  std::pmr::memory_resource& arena_;
};

// The pure search: calls onParse with each complete parse in order until it
// returns true. True when onParse stopped the search.
bool forEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse);

// forEachParse for the analysis: when the parses run out without onParse
// having accepted one, writes the not-recognised message at the cursor (with
// a beep) and gives false.
bool parseSentence(Console& console, const SentenceWords& sentence, std::pmr::memory_resource& arena,
                   ParseContinuation onParse);

// The two-line message for a sentence that is not recognised.
void writeNotRecognised(Console& console);

}  // namespace querval
