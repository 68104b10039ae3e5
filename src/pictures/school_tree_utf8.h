// The school tree with its texts in UTF-8, for the pictures that take UTF-8
// trees (box_layout.h): the labels and the omitted subject converted from
// code page 437, the words as written where they are given one for one.
// The school analysis is moving to UTF-8 texts of its own; this conversion
// then goes.
#pragma once

#include <span>
#include <string>

#include "school/school_analysis.h"

namespace querval {

school::SchoolNode schoolTreeInUtf8(const school::SchoolNode& cp437Root,
                                    std::span<const std::string> writtenWords = {});

}  // namespace querval
