// What the editor and the viewer share: a window's rows above its last one
// show a page of text lines, the last row is a status line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace querval
