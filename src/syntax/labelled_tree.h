// A tree as the drawing labelled it, plain data that the pictures and the
// bracket notation are made from. A phrase node has its label and its
// children left to right; a word has its word label and the word. Labels are
// the drawn ones without their blanks ("SN", "NúCL", "REL"), in code page
// 437. The root is labelled "O" and holds the subject and the predicate,
// each left out when it was drawn as nothing. `attr` is the screen attribute
// the label is drawn in (a PC attribute byte); the root's is that of the
// sentence text it shows instead.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace querval {

struct LabelNode {
  std::string_view label;
  std::string_view word;  // empty for a phrase
  std::span<const LabelNode* const> children;
  std::uint8_t attr = 0x07;
};

inline constexpr std::string_view kRootLabel = "O";

}  // namespace querval
