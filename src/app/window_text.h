// The interior of the current window of a virtual screen as lines of UTF-8
// text, for the analyses of the command line: each row without the cells
// that show nothing at its end, trailing empty rows left out. With colour,
// each row carries the ANSI SGR sequences of the PC attributes of its cells
// and ends in the terminal's default colours.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace querval {

class Console;

// The analyses clear the window in this attribute before they draw; rows
// left so show nothing, with colour or without.
inline constexpr Attr kClearedWindowAttr = 0x07;

// A text the output shows as written where the screen shows it in code page
// 437, the letters the code page lacks replaced: one character a cell.
struct WrittenCells {
  int row;
  int column;
  std::u32string glyphs;
};
using WrittenTexts = std::vector<WrittenCells>;

// How the rows are copied: with colour or without, with the program's texts
// as the screen shows them or as a reader expects them (readerText()), and
// the written texts over them.
struct WindowCopy {
  bool colour;
  bool readerForms;
  const WrittenTexts& written;
};

void appendWindowRows(std::string& text, const Console& console, const WindowCopy& copy);

}  // namespace querval
