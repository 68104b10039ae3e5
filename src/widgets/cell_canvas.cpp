/*
 * Stores characters with attributes in rows that grow on demand, and copies a rectangle of them
 * into a console window. Writes go through cell, which enlarges the storage; reads go through at,
 * which does not, so showing a region beyond the content leaves rows() and width() as they were.
 */
#include "widgets/cell_canvas.h"

#include <algorithm>

#include "console/console.h"

namespace querval {

Cell& CellCanvas::cell(int row, int col) {
  if (row >= rows()) rows_.resize(static_cast<std::size_t>(row) + 1);
  std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  // Rows have separate lengths, and only the one written is extended: column 5 of an empty row
  // makes six cells. The reference returned holds only until the storage grows again.
  if (col >= static_cast<int>(cells.size())) cells.resize(static_cast<std::size_t>(col) + 1, Cell{' ', background_});
  width_ = std::max(width_, col + 1);
  return cells[static_cast<std::size_t>(col)];
}

void CellCanvas::put(int row, int col, std::string_view text, Attr attr) {
  if (row < 0) return;
  for (const char ch : text) {
    // The column advances even while it is negative, so text that starts left of column 0 is
    // clipped: "abc" at -1 stores b at 0 and c at 1.
    if (col >= 0) cell(row, col) = Cell{static_cast<unsigned char>(ch), attr};
    ++col;
  }
}

void CellCanvas::paint(int row, int col, int length, Attr attr) {
  if (row < 0) return;
  for (int i = std::max(0, col); i < col + length; ++i) cell(row, i).attr = attr;
}

Cell CellCanvas::at(int row, int col) const {
  if (row < 0 || row >= rows() || col < 0) return {' ', background_};
  const std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row)];
  return col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)] : Cell{' ', background_};
}

void CellCanvas::show(Console& console, int windowRow, int count, int top, int left) const {
  for (int row = 0; row < count; ++row) {
    for (int col = 0; col < console.windowWidth(); ++col) {
      const Cell shown = at(top + row, left + col);
      console.putCharAt(windowRow + row, col, shown.ch);
      console.putAttrAt(windowRow + row, col, shown.attr);
    }
  }
}

}  // namespace querval
