// viewCanvas: a read-only viewer over a cell canvas, in the current window:
// the canvas in the rows above a status line on the window's last row, as
// the text viewer shows a text. The arrows scroll by one row or column,
// PgUp and PgDn by a page, Home and End go to the start and the end.
#pragma once

#include <span>
#include <string_view>

#include "console/key.h"

namespace querval {

class Console;
class CellCanvas;

// Shows the canvas until Esc or one of the keys given is pressed, and
// returns that key.
Key viewCanvas(Console& console, const CellCanvas& canvas, std::string_view status, std::span<const Key> ending);

}  // namespace querval
