/*
 * Redraws the page and status line before each key read; scrolling only proposes a position, which
 * the next pass clamps.
 */
#include "widgets/canvas_viewer.h"

#include <algorithm>

#include "console/console.h"
#include "widgets/cell_canvas.h"
#include "widgets/key_reading.h"
#include "widgets/text_page.h"

namespace querval {

Key viewCanvas(Console& console, const CellCanvas& canvas, std::string_view status, std::span<const Key> ending) {
  const int rows = pageRows(console);
  // 30 canvas rows on a page of 20 give 10; a canvas shorter than the page gives 0.
  const int lastTop = std::max(0, canvas.rows() - rows);
  const int lastLeft = std::max(0, canvas.width() - console.windowWidth());
  PagePosition at;
  for (;;) {
    at.top = std::clamp(at.top, 0, lastTop);
    at.left = std::clamp(at.left, 0, lastLeft);
    canvas.show(console, 0, rows, at.top, at.left);
    drawStatusLine(console, status);
    console.setCursor(console.windowHeight() - 1, 0);
    const auto key = readKey(console);
    if (!key) continue;
    if (key->kind == Key::esc || std::find(ending.begin(), ending.end(), *key) != ending.end()) return *key;
    // A key that yields no new position leaves the page where it was.
    at = scrolledPage(*key, at, rows, lastTop).value_or(at);
  }
}

}  // namespace querval
