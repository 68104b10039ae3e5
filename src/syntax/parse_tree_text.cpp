/*
 * Writes a tree as bracket text by recursive descent. One set of templates serves parse trees and
 * column trees: the leaf type selects a leafText overload, and the argument of toText selects the
 * instantiation. Kinds are tested before child pointers are followed, so an empty phrase ends the
 * descent.
 */
#include "syntax/parse_tree_text.h"

namespace querval {
namespace {

std::string leafText(const WordLeaf& leaf) { return std::string(leaf.text()); }
std::string leafText(Column column) { return std::to_string(column); }

// clang-format off
template <class Leaf> std::string text(const NounPhraseNode<Leaf>& phrase);
// Declared ahead because complements contain noun phrases and clauses, while noun phrases contain
// complements; argument-dependent lookup would not search this unnamed namespace.
template <class Leaf> std::string text(const VerbPhraseNode<Leaf>& phrase);
// clang-format on

template <class Leaf>
std::string text(const DeterminerNode<Leaf>& determiner) {
  if (determiner.kind == DeterminerKind::none) return "none";
  return "determ(" + leafText(determiner.word) + ")";
}

template <class Leaf>
std::string text(const ComplementNode<Leaf>& complement) {
  switch (complement.kind) {
    case ComplementKind::none: return "none";
    case ComplementKind::relcl: return "relcl(" + leafText(complement.link) + "," + text(*complement.clause) + ")";
    case ComplementKind::apos: return "apos(" + leafText(complement.link) + "," + text(*complement.object) + ")";
  }
  return {};
}

template <class Leaf>
std::string text(const NounPhraseNode<Leaf>& phrase) {
  if (phrase.kind == NounPhraseKind::none) return "none";
  // Absent parts still fill their position, so a bare nucleus gives "nounp(none,abuelo,none)".
  return "nounp(" + text(*phrase.determiner) + "," + leafText(phrase.nucleus) + "," + text(*phrase.complement) + ")";
}

template <class Leaf>
std::string text(const VerbPhraseNode<Leaf>& phrase) {
  switch (phrase.kind) {
    case VerbPhraseKind::none: return "none";
    case VerbPhraseKind::verb: return "verb(" + leafText(phrase.verb) + ")";
    case VerbPhraseKind::verbp: return "verbp(" + leafText(phrase.verb) + "," + text(*phrase.object) + ")";
  }
  return {};
}

template <class Leaf>
std::string text(const SentenceNode<Leaf>& sentence) {
  // Both pointers are followed unconditionally: an empty predicate must be a node of kind none,
  // not a null pointer.
  return "sent(" + text(*sentence.subject) + "," + text(*sentence.predicate) + ")";
}

}  // namespace

std::string toText(const Sentence& sentence) { return text(sentence); }
std::string toText(const ColumnSentence& sentence) { return text(sentence); }

}  // namespace querval
