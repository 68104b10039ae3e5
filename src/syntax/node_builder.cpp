/*
 * A parse is assembled bottom-up: each builder method wraps a generic lambda, and build runs it
 * once with WordSide and once with ColumnSide to get the two twins. Parents point at child nodes
 * that their callers still hold by value, so every child has to outlive the parents built over it.
 * copyParse ends that dependence by walking each finished tree and copying children before
 * parents.
 */
#include "syntax/node_builder.h"

#include "syntax/arena_copy.h"

namespace querval {
namespace {

// The two halves of a node pair, so that one description of a node builds
// both trees: `leaf` gives a word's leaf, `child` picks the child node.
struct WordSide {
  // clang-format off
  using Leaf = WordLeaf;
  const SentenceWords& sentence;
  // The leaf refers back to the sentence instead of holding text, so the sentence must outlive
  // even a parse copied into an arena.
  Leaf leaf(Position at) const { return {&sentence, at}; }
  template <template <class> class Node>
  const Node<Leaf>* child(const NodePair<Node>& pair) const { return pair.words; }
  // clang-format on
};

struct ColumnSide {
  // clang-format off
  using Leaf = Column;
  const SentenceWords& sentence;
  // The column is read out by word position here, so columns needs an entry for every position
  // used as a leaf.
  Leaf leaf(Position at) const { return sentence.columns[at]; }
  template <template <class> class Node>
  const Node<Leaf>* child(const NodePair<Node>& pair) const { return pair.columns; }
  // clang-format on
};

// Only addresses are kept, so the arguments must have static storage, as the kNo... constants do;
// a temporary would leave the pair dangling.
template <template <class> class Node>
NodePair<Node> noneOf(const Node<WordLeaf>& words, const Node<Column>& columns) {
  return {&words, &columns};
}

}  // namespace

const DeterminerPair kNoDeterminerPair = noneOf<DeterminerNode>(kNoDeterminer<WordLeaf>, kNoDeterminer<Column>);
const NounPhrasePair kNoNounPhrasePair = noneOf<NounPhraseNode>(kNoNounPhrase<WordLeaf>, kNoNounPhrase<Column>);
const ComplementPair kNoComplementPair = noneOf<ComplementNode>(kNoComplement<WordLeaf>, kNoComplement<Column>);
const VerbPhrasePair kNoVerbPhrasePair = noneOf<VerbPhraseNode>(kNoVerbPhrase<WordLeaf>, kNoVerbPhrase<Column>);

namespace {

// Deep copies into the arena. The `none` nodes are shared constants and stay
// as they are; every other node was built on the stack.
template <class Leaf>
const DeterminerNode<Leaf>* deepCopy(std::pmr::memory_resource& arena, const DeterminerNode<Leaf>* node) {
  if (node->kind == DeterminerKind::none) return node;
  return copyToArena(arena, *node);
}

// The copying is mutually recursive (complement to verb phrase to noun phrase and back to
// complement), so these two must be declared before the complement's version calls them.
template <class Leaf>
const VerbPhraseNode<Leaf>* deepCopy(std::pmr::memory_resource& arena, const VerbPhraseNode<Leaf>* node);
template <class Leaf>
const NounPhraseNode<Leaf>* deepCopy(std::pmr::memory_resource& arena, const NounPhraseNode<Leaf>* node);

template <class Leaf>
const ComplementNode<Leaf>* deepCopy(std::pmr::memory_resource& arena, const ComplementNode<Leaf>* node) {
  if (node->kind == ComplementKind::none) return node;
  // The copy starts on the stack with the old child pointers, which are replaced before it goes to
  // the arena; the source node is never modified.
  ComplementNode<Leaf> copy = *node;
  // A relcl has a null object and an apos a null clause. deepCopy reads the node's kind at once,
  // so a null pointer must not reach it.
  if (copy.clause) copy.clause = deepCopy(arena, copy.clause);
  if (copy.object) copy.object = deepCopy(arena, copy.object);
  return copyToArena(arena, copy);
}

template <class Leaf>
const NounPhraseNode<Leaf>* deepCopy(std::pmr::memory_resource& arena, const NounPhraseNode<Leaf>* node) {
  if (node->kind == NounPhraseKind::none) return node;
  NounPhraseNode<Leaf> copy = *node;
  // No null test is needed as long as nounp was given real pairs: an absent determiner or
  // complement is a shared `none` node, not a null pointer.
  copy.determiner = deepCopy(arena, copy.determiner);
  copy.complement = deepCopy(arena, copy.complement);
  return copyToArena(arena, copy);
}

template <class Leaf>
const VerbPhraseNode<Leaf>* deepCopy(std::pmr::memory_resource& arena, const VerbPhraseNode<Leaf>* node) {
  if (node->kind == VerbPhraseKind::none) return node;
  VerbPhraseNode<Leaf> copy = *node;
  // A plain verb has a null object, whereas a verbp points at a noun phrase node.
  if (copy.object) copy.object = deepCopy(arena, copy.object);
  return copyToArena(arena, copy);
}

template <class Leaf>
const SentenceNode<Leaf>* deepCopy(std::pmr::memory_resource& arena, const SentenceNode<Leaf>* node) {
  return copyToArena(arena, SentenceNode<Leaf>{deepCopy(arena, node->subject), deepCopy(arena, node->predicate)});
}

}  // namespace

// The result holds both twins by value. Its pair() points into that object, so it must be kept in
// a named variable while a parent uses the pair.
template <template <class> class Node, class Describe>
BuiltPair<Node> NodeBuilder::build(const Describe& describe) const {
  return {describe(WordSide{sentence_}), describe(ColumnSide{sentence_})};
}

BuiltPair<DeterminerNode> NodeBuilder::determ(Position word) const {
  // Naming the lambda's type parameter lets the body pick the leaf type through Side::Leaf, so one
  // body returns two different node types.
  return build<DeterminerNode>([&]<class Side>(const Side& side) {
    return DeterminerNode<typename Side::Leaf>{DeterminerKind::determ, side.leaf(word)};
  });
}

BuiltPair<NounPhraseNode> NodeBuilder::nounp(const DeterminerPair& determiner, Position nucleus,
                                             const ComplementPair& complement) const {
  return build<NounPhraseNode>([&]<class Side>(const Side& side) {
    // side.child takes the matching half of each pair, which keeps word nodes from ever pointing
    // at column nodes.
    return NounPhraseNode<typename Side::Leaf>{NounPhraseKind::nounp, side.child(determiner), side.leaf(nucleus),
                                               side.child(complement)};
  });
}

BuiltPair<ComplementNode> NodeBuilder::relcl(Position link, const VerbPhrasePair& clause) const {
  return build<ComplementNode>([&]<class Side>(const Side& side) {
    // The values follow the field order link, clause, object, so the last null is the object that
    // a relcl lacks.
    return ComplementNode<typename Side::Leaf>{ComplementKind::relcl, side.leaf(link), side.child(clause), nullptr};
  });
}

BuiltPair<ComplementNode> NodeBuilder::apos(Position link, const NounPhrasePair& object) const {
  return build<ComplementNode>([&]<class Side>(const Side& side) {
    return ComplementNode<typename Side::Leaf>{ComplementKind::apos, side.leaf(link), nullptr, side.child(object)};
  });
}

BuiltPair<VerbPhraseNode> NodeBuilder::verb(Position word) const {
  return build<VerbPhraseNode>([&]<class Side>(const Side& side) {
    return VerbPhraseNode<typename Side::Leaf>{VerbPhraseKind::verb, side.leaf(word), nullptr};
  });
}

BuiltPair<VerbPhraseNode> NodeBuilder::verbp(Position word, const NounPhrasePair& object) const {
  return build<VerbPhraseNode>([&]<class Side>(const Side& side) {
    return VerbPhraseNode<typename Side::Leaf>{VerbPhraseKind::verbp, side.leaf(word), side.child(object)};
  });
}

BuiltPair<SentenceNode> NodeBuilder::sent(const NounPhrasePair& subject, const VerbPhrasePair& predicate) const {
  return build<SentenceNode>([&]<class Side>(const Side& side) {
    return SentenceNode<typename Side::Leaf>{side.child(subject), side.child(predicate)};
  });
}

// For a subject with neither determiner nor complement and a plain verb, each tree copies three
// nodes (noun phrase, verb phrase, then sentence), six in all; the `none` nodes stay shared.
Parse copyParse(const Parse& parse, std::pmr::memory_resource& arena) {
  return {deepCopy(arena, parse.words), deepCopy(arena, parse.columns)};
}

}  // namespace querval
