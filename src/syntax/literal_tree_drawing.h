// The tree drawing as its rules read, kept for the tests as the reference of
// drawTree: when a phrase's rule fails because its phrase child cannot be
// drawn, each later rule that draws the same child draws it again (and fails
// again). It leaves the same screen as drawTree, in exponential time on deep
// trees.
#pragma once

#include <memory_resource>
#include <string_view>

#include "syntax/parse_tree.h"
#include "syntax/tree_drawing.h"

namespace querval {

class Console;

TreeDrawing drawTreeRedrawingFailures(Console& console, int step, int origin, const ColumnSentence& columns,
                                      const Sentence& parse, std::string_view text, std::pmr::memory_resource& arena);

}  // namespace querval
