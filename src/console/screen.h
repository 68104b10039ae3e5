// The PC text screen: 25 rows of 80 cells, each a code page 437 byte and a
// PC attribute byte (low nibble foreground with bit 3 bright, bits 4 to 6
// background, bit 7 blink).
#pragma once

#include <array>
#include <cstdint>

namespace querval {

using Attr = std::uint8_t;

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  std::array<std::array<Cell, kScreenCols>, kScreenRows> cells{};
  int cursorRow = 0;  // screen coordinates of the cursor
  int cursorCol = 0;

  const Cell& at(int row, int col) const { return cells[row][col]; }
  Cell& at(int row, int col) { return cells[row][col]; }
};

}  // namespace querval
