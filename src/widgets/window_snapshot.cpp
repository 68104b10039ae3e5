/*
 * Copies the window's cells row by row and writes them back in the same order, using the saved
 * size, so that one iterator stays in step with the positions.
 */
#include "widgets/window_snapshot.h"

namespace querval {

WindowSnapshot::WindowSnapshot(const Console& console)
    : height_(console.windowHeight()),
      width_(console.windowWidth()),
      attr_(console.attribute()),
      cursorRow_(console.cursorRow()),
      cursorCol_(console.cursorCol()) {
  for (int row = 0; row < height_; ++row)
    for (int col = 0; col < width_; ++col) cells_.push_back(console.cellAt(row, col));
}

void WindowSnapshot::restore(Console& console) const {
  auto cell = cells_.begin();
  for (int row = 0; row < height_; ++row) {
    for (int col = 0; col < width_; ++col, ++cell) {
      console.putCharAt(row, col, cell->ch);
      console.putAttrAt(row, col, cell->attr);
    }
  }
  // Set after the cells, so the saved attribute and cursor are what remains.
  console.setAttribute(attr_);
  console.setCursor(cursorRow_, cursorCol_);
}

}  // namespace querval
