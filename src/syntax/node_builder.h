// The nodes of the grammar's results. Each node of the parse tree is built
// together with its twin in the column tree, from one description, so that
// the two trees always have the same shape. Built nodes live in the caller's
// frame (the search builds on the stack, so its memory does not grow with
// the readings it tries); copyParse copies a complete parse into an arena.
#pragma once

#include <cstddef>
#include <memory_resource>

#include "analysis/sentence.h"
#include "syntax/parse_tree.h"

namespace querval {

using Position = std::size_t;  // index of a word in the sentence

// A node and its column twin, held by value.
template <template <class> class Node>
struct BuiltPair {
  Node<WordLeaf> words;
  Node<Column> columns;
  NodePair<Node> pair() const { return {&words, &columns}; }
};

// The `none` variants, shared by every parse.
extern const DeterminerPair kNoDeterminerPair;
extern const NounPhrasePair kNoNounPhrasePair;
extern const ComplementPair kNoComplementPair;
extern const VerbPhrasePair kNoVerbPhrasePair;

class NodeBuilder {
 public:
  explicit NodeBuilder(const SentenceWords& sentence) : sentence_(sentence) {}

  BuiltPair<DeterminerNode> determ(Position word) const;
  BuiltPair<NounPhraseNode> nounp(const DeterminerPair& determiner, Position nucleus,
                                  const ComplementPair& complement) const;
  BuiltPair<ComplementNode> relcl(Position link, const VerbPhrasePair& clause) const;
  BuiltPair<ComplementNode> apos(Position link, const NounPhrasePair& object) const;
  BuiltPair<VerbPhraseNode> verb(Position word) const;
  BuiltPair<VerbPhraseNode> verbp(Position word, const NounPhrasePair& object) const;
  BuiltPair<SentenceNode> sent(const NounPhrasePair& subject, const VerbPhrasePair& predicate) const;

 private:
  template <template <class> class Node, class Describe>
  BuiltPair<Node> build(const Describe& describe) const;

  const SentenceWords& sentence_;
};

// A deep copy of a parse (both trees) into the arena.
Parse copyParse(const Parse& parse, std::pmr::memory_resource& arena);

}  // namespace querval
