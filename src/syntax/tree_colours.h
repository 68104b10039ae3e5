// The attributes of the syntax tree's texts. The screen draws the tree in
// them, and the pictures take their colours from them, the school analysis'
// tree included.
#pragma once

#include "console/screen.h"

namespace querval {

inline constexpr Attr kSentenceAttr = 0x70;    // the root: the sentence, black on light grey
inline constexpr Attr kPhraseAttr = 0x4F;      // bright white on red
inline constexpr Attr kObjectAttr = 0x4E;      // yellow on red
inline constexpr Attr kComplementAttr = 0x5E;  // yellow on magenta
inline constexpr Attr kWordLabelAttr = 0x21;   // blue on green
inline constexpr Attr kUnderlineAttr = 0x07;   // the dashes under a word's label
inline constexpr Attr kWordAttr = 0x70;

}  // namespace querval
