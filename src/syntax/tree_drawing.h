// Draws a parse as a labelled tree in the current window: the sentence text
// on the root row, a labelled node for every phrase one row step below its
// parent, and each word under its grammatical label at the word's column.
//
// Every phrase is drawn by the first of its rules whose conditions hold and
// whose phrase child can itself be drawn; a phrase that no rule draws fails,
// and so, in the end, does the tree, which tells the caller to offer the next
// parse. Nothing drawn is erased when an attempt fails. A phrase child is
// always drawn before the rest of its parent, since the parent's column is
// the mean of its children's columns.
//
// A successful drawing also gives the tree it drew as labelled nodes (in the
// arena), so that the tree can be written out without a second copy of the
// labelling rules. A failed attempt's nodes are left unused in the arena.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

#include "analysis/word_facts.h"
#include "console/console.h"
#include "syntax/parse_tree.h"

namespace querval {

// Which rules may draw a noun phrase.
enum class NounPhraseRole { subject, object };  // object: of a verb, or after a preposition

// A node of the tree as drawn. A phrase node has its label and its children
// left to right; a word has its word label and the word as the sentence
// shows it (a view of the sentence's own word, so it tells which word it is). Labels are the
// drawn ones without their blanks ("SN", "NúCL", "REL"), in code page 437.
// The root is labelled "O" and holds the subject and the predicate, each
// left out when it was drawn as nothing. `attr` is the attribute the label
// is drawn in; the root's is that of the sentence text it shows instead.
struct LabelNode {
  std::string_view label;
  std::string_view word;  // empty for a phrase
  std::span<const LabelNode* const> children;
  Attr attr = 0x07;
  // UTF-8: a word as written (SentenceWords::written), or on a root the
  // sentence as written; empty when it shows as the glyphs of its code page
  // 437 text.
  std::string_view written = {};
};

inline constexpr std::string_view kRootLabel = "O";

// What drawing a parse gave. A drawn parse gives its labelled root. A
// refused one gives how many of the parse's first nodes (numbered as in
// parse_tree.h) what it wrote depends on: another parse with the same first
// `nodesRead` nodes that is refused too writes the same cells with the same
// contents. A phrase that cannot be drawn writes nothing, so what a refused
// tree wrote is what its subject's rules wrote, each in turn. (From the
// origin row 0 the subject can always be drawn, if only as nothing, so a
// tree is refused only when its predicate cannot be drawn.)
struct TreeDrawing {
  const LabelNode* labels = nullptr;  // nullptr: refused
  std::size_t nodesRead = 0;          // for a refused parse

  explicit operator bool() const { return labels != nullptr; }
};

// The whole tree with the root on the origin row.
TreeDrawing drawTree(Console& console, int step, int origin, const ColumnSentence& columns, const Sentence& parse,
                     std::string_view text, std::pmr::memory_resource& arena);

// Whether the drawing can draw a phrase of some shape where it stands: not
// at all, only by rules that draw its phrase child first (so only when that
// child can be drawn: a noun phrase's complement, a complement's clause or
// noun phrase, a verb phrase's object), or by a rule that draws no phrase
// child. Only the phrase's own words and the kind of its child are looked
// at. A subject and a predicate stand directly under the root of a tree
// drawn from the origin row 0; every other phrase stands deeper.
enum class Drawability { never, ifChildDrawn, always };
Drawability drawability(const NounPhrase& phrase, NounPhraseRole role);
Drawability drawability(const Complement& complement);
Drawability drawability(const VerbPhrase& phrase, bool underRoot);

// A stored pronoun that is one of "me", "te", "se", "nos", "os", "le", "les".
bool isCliticPronoun(std::string_view word, const WordFacts& facts);

}  // namespace querval
