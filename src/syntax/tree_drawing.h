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
#pragma once

#include <optional>
#include <string_view>

#include "analysis/word_facts.h"
#include "console/console.h"
#include "syntax/parse_tree.h"

namespace querval {

// Which rules may draw a noun phrase.
enum class NounPhraseRole { subject, object };  // object: of a verb, or after a preposition

// The whole tree with the root on the origin row; false when it cannot be
// drawn.
bool drawTree(Console& console, int step, int origin, const ColumnSentence& columns, const Sentence& parse,
              std::string_view text);

// Each draws its node on the row and gives the node's column, or nothing
// when no rule can draw it.
std::optional<int> drawNounPhrase(Console& console, int step, int row, const ColumnNounPhrase& columns,
                                  const NounPhrase& phrase, NounPhraseRole role);
std::optional<int> drawComplement(Console& console, int step, int row, const ColumnComplement& columns,
                                  const Complement& complement);
std::optional<int> drawVerbPhrase(Console& console, int step, int row, const ColumnVerbPhrase& columns,
                                  const VerbPhrase& phrase);

// A stored pronoun that is one of "me", "te", "se", "nos", "os", "le", "les".
bool isCliticPronoun(std::string_view word, const WordFacts& facts);

}  // namespace querval
