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
#include <string_view>

#include "analysis/word_facts.h"
#include "syntax/drawability.h"
#include "syntax/labelled_tree.h"
#include "syntax/parse_tree.h"

namespace querval {

class Console;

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

// A stored pronoun that is one of "me", "te", "se", "nos", "os", "le", "les".
bool isCliticPronoun(std::string_view word, const WordFacts& facts);

}  // namespace querval
