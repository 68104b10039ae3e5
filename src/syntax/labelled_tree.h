// A tree as the drawing labelled it, plain data that the pictures and the
// bracket notation are made from. A phrase node has its label and its
// children left to right; a word has its word label and the word. Labels are
// the drawn ones without their blanks ("SN", "NúCL", "REL"), in code page
// 437. The root is labelled "O" and holds the subject and the predicate,
// each left out when it was drawn as nothing. `attr` is the screen attribute
// the label is drawn in (a PC attribute byte); the root's is that of the
// sentence text it shows instead. `written` is UTF-8: a word as written
// (SentenceWords::written), or on a root the sentence as written; empty when
// it shows as the glyphs of its code page 437 text. Other trees drawn as
// pictures (the school analysis) may give a node a `function`, shown above
// its label as school books print it ("Suj" over "SN"); the program's own
// trees never do. A word that a screen drawing shows whole knows where.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace querval {

struct ScreenPlace {
  int row;
  int column;  // of the word's first character
};

struct LabelNode {
  std::string_view label;
  std::string_view word;  // empty for a phrase
  std::span<const LabelNode* const> children;
  std::uint8_t attr = 0x07;
  std::string_view written = {};
  std::string_view function = {};           // empty: the label alone
  std::optional<ScreenPlace> shownAt = {};  // a word drawn whole on the screen
};

inline constexpr std::string_view kRootLabel = "O";

}  // namespace querval
