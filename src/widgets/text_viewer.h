// viewText: a read-only viewer over a code page 437 text, in the current
// window: the text's lines (split at line feeds, carriage returns dropped) in
// the rows above a status line on the window's last row. The arrows scroll by
// one row or column, PgUp and PgDn by a page, Home and End go to the start
// and the end. F10 (or the function key given) or Esc ends it.
#pragma once

#include <string_view>

namespace querval {

class Console;

void viewText(Console& console, std::string_view text, int closingFunctionKey = 10);

}  // namespace querval
