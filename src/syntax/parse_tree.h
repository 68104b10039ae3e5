// The parse of one sentence: five record types with variants, each written
// once as a template over its leaf and used twice, so that the parse tree
// (leaves are sentence words) and its column tree (leaves are the words'
// drawing columns) always have the same shape.
//
// The trees of a complete parse live in an arena and are never changed once
// built; nodes are handed around as pointers to const. Nodes hold only leaves
// and pointers, so the arena can drop them without running destructors. The
// `none` variants hold nothing, so one shared constant of each serves every
// parse. Fields that a variant does not have stay at their defaults and are
// not read.
#pragma once

#include <cstddef>
#include <string_view>

#include "analysis/sentence.h"
#include "analysis/word_facts.h"

namespace querval {

// A word leaf: one entry of the sentence's word list, so that the word's
// position, its text and its facts are all at hand.
struct WordLeaf {
  const SentenceWords* sentence = nullptr;
  std::size_t index = 0;

  std::string_view text() const { return sentence->words[index]; }
  std::string_view shown() const { return sentence->shownWord(index); }
  std::string_view written() const { return sentence->writtenWord(index); }
  const WordFacts& facts() const { return sentence->facts[index]; }
};

enum class DeterminerKind { none, determ };
enum class NounPhraseKind { none, nounp };
enum class ComplementKind { none, relcl, apos };
enum class VerbPhraseKind { none, verb, verbp };

// clang-format off
template <class Leaf> struct DeterminerNode;
template <class Leaf> struct NounPhraseNode;
template <class Leaf> struct ComplementNode;
template <class Leaf> struct VerbPhraseNode;
// clang-format on

template <class Leaf>
struct DeterminerNode {
  DeterminerKind kind = DeterminerKind::none;
  Leaf word{};  // determ
};

template <class Leaf>
struct NounPhraseNode {
  NounPhraseKind kind = NounPhraseKind::none;
  const DeterminerNode<Leaf>* determiner = nullptr;  // nounp
  Leaf nucleus{};                                    // nounp
  const ComplementNode<Leaf>* complement = nullptr;  // nounp
};

template <class Leaf>
struct ComplementNode {
  ComplementKind kind = ComplementKind::none;
  Leaf link{};                                   // relcl, apos
  const VerbPhraseNode<Leaf>* clause = nullptr;  // relcl
  const NounPhraseNode<Leaf>* object = nullptr;  // apos
};

template <class Leaf>
struct VerbPhraseNode {
  VerbPhraseKind kind = VerbPhraseKind::none;
  Leaf verb{};                                   // verb, verbp
  const NounPhraseNode<Leaf>* object = nullptr;  // verbp
};

// The single variant `sent`.
template <class Leaf>
struct SentenceNode {
  const NounPhraseNode<Leaf>* subject = nullptr;
  const VerbPhraseNode<Leaf>* predicate = nullptr;
};

// The parse tree.
using Determiner = DeterminerNode<WordLeaf>;
using NounPhrase = NounPhraseNode<WordLeaf>;
using Complement = ComplementNode<WordLeaf>;
using VerbPhrase = VerbPhraseNode<WordLeaf>;
using Sentence = SentenceNode<WordLeaf>;

// The column tree.
using ColumnNounPhrase = NounPhraseNode<Column>;
using ColumnComplement = ComplementNode<Column>;
using ColumnVerbPhrase = VerbPhraseNode<Column>;
using ColumnSentence = SentenceNode<Column>;

// The shared `none` node of each type.
// clang-format off
template <class Leaf> inline constexpr DeterminerNode<Leaf> kNoDeterminer{};
template <class Leaf> inline constexpr NounPhraseNode<Leaf> kNoNounPhrase{};
template <class Leaf> inline constexpr ComplementNode<Leaf> kNoComplement{};
template <class Leaf> inline constexpr VerbPhraseNode<Leaf> kNoVerbPhrase{};
// clang-format on

// A node of the parse tree with its twin in the column tree.
template <template <class> class Node>
struct NodePair {
  const Node<WordLeaf>* words = nullptr;
  const Node<Column>* columns = nullptr;
};

using DeterminerPair = NodePair<DeterminerNode>;
using NounPhrasePair = NodePair<NounPhraseNode>;
using ComplementPair = NodePair<ComplementNode>;
using VerbPhrasePair = NodePair<VerbPhraseNode>;
using Parse = NodePair<SentenceNode>;

// The nodes of a parse numbered in pre-order, each node before its children
// and the children in the order of their fields: the root is node 0 and the
// subject node 1; a noun phrase's determiner comes right after the noun
// phrase and its complement right after that; a complement's clause or noun
// phrase and a verb phrase's object come right after their parent; the
// predicate comes after the subject's last node. `none` nodes are numbered
// like the others. The grammar and the drawing use these numbers to speak
// of "the first n nodes" of a parse.
using NodeIndex = std::size_t;

inline constexpr NodeIndex kSubjectNode = 1;
constexpr NodeIndex complementNodeOf(NodeIndex nounPhrase) { return nounPhrase + 2; }
// The clause or noun phrase of a complement, the object of a verb phrase.
constexpr NodeIndex childNodeOf(NodeIndex node) { return node + 1; }

template <class Leaf>
std::size_t nodesIn(const VerbPhraseNode<Leaf>& phrase);

template <class Leaf>
std::size_t nodesIn(const NounPhraseNode<Leaf>& phrase) {
  return phrase.kind == NounPhraseKind::none ? 1 : 2 + nodesIn(*phrase.complement);
}

template <class Leaf>
std::size_t nodesIn(const ComplementNode<Leaf>& complement) {
  switch (complement.kind) {
    case ComplementKind::relcl: return 1 + nodesIn(*complement.clause);
    case ComplementKind::apos: return 1 + nodesIn(*complement.object);
    case ComplementKind::none: break;
  }
  return 1;
}

template <class Leaf>
std::size_t nodesIn(const VerbPhraseNode<Leaf>& phrase) {
  return phrase.kind == VerbPhraseKind::verbp ? 1 + nodesIn(*phrase.object) : 1;
}

template <class Leaf>
NodeIndex predicateNodeOf(const SentenceNode<Leaf>& sentence) {
  return kSubjectNode + nodesIn(*sentence.subject);
}

}  // namespace querval
