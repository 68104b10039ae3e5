// The sentence grammar searched the literal way: every alternative of every
// rule tried depth-first, with no memory and no pruning, so that a stretch of
// words is parsed again under every alternative above it. The grammar of the
// program must yield exactly the complete parses this one yields, in the same
// order. A limit on the rules it takes up lets it give up on lines it would
// take too long to finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>

#include "analysis/sentence.h"
#include "syntax/function_ref.h"
#include "syntax/grammar.h"
#include "syntax/node_builder.h"
#include "syntax/parse_tree.h"

namespace querval::test_support {

class LiteralGrammar {
 public:
  // The sentence's words, columns and facts must have the same length.
  LiteralGrammar(const SentenceWords& sentence, std::pmr::memory_resource& arena,
                 std::uint64_t ruleLimit = ~std::uint64_t{0});

  // Each complete parse of all the words, in order.
  bool parseSentence(ParseContinuation onParse) const;
  bool parseNounPhrase(Position at, RuleContinuation<NounPhrasePair> then) const;
  bool parseDeterminer(Position at, RuleContinuation<DeterminerPair> then) const;
  bool parseComplement(Position at, RuleContinuation<ComplementPair> then) const;
  bool parseVerbPhrase(Position at, RuleContinuation<VerbPhrasePair> then) const;
  bool isEmptyList(Position at) const;
  // True once the search stopped because it took up too many rules.
  bool gaveUp() const { return rulesLeft_ == 0; }

 private:
  // Counts a rule taken up; false once the limit is reached.
  bool takeUp() const;
  bool wordIs(Position at, bool (*test)(const WordFacts&)) const;
  bool hasWordAfter(Position at) const { return at + 1 < sentence_.words.size(); }
  bool parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&),
                                  RuleContinuation<NounPhrasePair> then) const;

  const SentenceWords& sentence_;
  std::pmr::memory_resource& arena_;
  const NodeBuilder nodes_;
  mutable std::uint64_t rulesLeft_;
};

// Calls onParse with each complete parse in order until it returns true;
// true when onParse stopped the search.
bool literalForEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse);

}  // namespace querval::test_support
