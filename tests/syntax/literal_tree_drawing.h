// The tree drawing done the literal way: a phrase whose phrase child cannot
// be drawn tries its next rules, and each of them draws that child again. The
// drawing of the program must leave exactly the screen this one leaves and
// accept exactly the parses it accepts.
#pragma once

#include <memory_resource>
#include <string_view>

#include "console/console.h"
#include "syntax/parse_tree.h"
#include "syntax/tree_drawing.h"

namespace querval::testing {

const LabelNode* literalDrawTree(Console& console, int step, int origin, const ColumnSentence& columns,
                                 const Sentence& parse, std::string_view text, std::pmr::memory_resource& arena);

}  // namespace querval::testing
