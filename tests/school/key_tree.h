// A teacher's bracket line read as the school tree the classification
// reads, so that a sentence can be classified from its key analysis rather
// than from the one the school analysis finds.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "school/school_tree.h"

namespace querval::school {

// The tree of a UTF-8 bracket line, every word marked as known; the reader's
// complaint ("columna 12: falta ']'") when the line is no bracket line.
std::variant<SchoolNode, std::string> keyTree(std::string_view bracketLine);

}  // namespace querval::school
