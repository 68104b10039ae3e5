// What the editor and the viewer share: a window's rows above its last one
// show a page of text lines, the last row is a status line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/screen.h"

namespace querval {

class Console;

inline constexpr Attr kStatusLineAttr = 0x70;  // black on light grey

// Rows of the current window that show text: all but the status line.
int pageRows(const Console& console);

// Lines from `top` on, columns from `left` on, in the current attribute;
// cells past the end of a line or of the text are blank.
void drawPage(Console& console, const std::vector<std::string>& lines, int top, int left);

// The text on the window's last row, blank-padded to the width.
void drawStatusLine(Console& console, std::string_view text);

// The text broken at blanks into lines of at most `width` bytes (a word
// longer than that is cut), the blanks at the breaks dropped.
std::vector<std::string> brokenAtBlanks(std::string_view text, std::size_t width);

// Where a page over a text stands: its first row and column shown.
struct PagePosition {
  int top = 0, left = 0;
};

// The position after a key of the viewers: the arrows by one row or column,
// PgUp and PgDn by `pageRows`, Home the start, End the last page (`lastTop`)
// at column 0; nothing for any other key. The caller keeps it in bounds.
std::optional<PagePosition> scrolledPage(const Key& key, PagePosition position, int pageRows, int lastTop);

}  // namespace querval
