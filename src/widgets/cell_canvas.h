// A picture of cells that may be larger than a window: it grows as it is
// written, and a window shows a part of it at a time (canvas_viewer.h). The
// boxes of an analysis are drawn on one before the screen shows them.
#pragma once

#include <string_view>
#include <vector>

#include "console/screen.h"

namespace querval {

class Console;

class CellCanvas {
 public:
  explicit CellCanvas(Attr background) : background_(background) {}

  // Code page 437 text from (row, col) on, one cell a byte.
  void put(int row, int col, std::string_view text, Attr attr);
  void paint(int row, int col, int length, Attr attr);

  int rows() const { return static_cast<int>(rows_.size()); }
  int width() const { return width_; }
  // A blank in the background outside what was written.
  Cell at(int row, int col) const;

  // Rows [top, top + count) from column `left` on, into rows
  // [windowRow, windowRow + count) of the current window, its whole width.
  void show(Console& console, int windowRow, int count, int top, int left) const;

 private:
  Cell& cell(int row, int col);

  Attr background_;
  std::vector<std::vector<Cell>> rows_;
  int width_ = 0;
};

}  // namespace querval
