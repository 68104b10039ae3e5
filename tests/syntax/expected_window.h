// The interior of the analysis window (23 x 78 cells) as a test expects it:
// blank light grey on black except for the cells the test sets.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"

namespace querval::test_support {

class ExpectedWindow {
 public:
  static constexpr int kRows = 23;
  static constexpr int kCols = 78;

  ExpectedWindow() {
    for (auto& row : cells_) row.fill(Cell{' ', 0x07});
  }

  // Characters with their attribute.
  ExpectedWindow& text(int row, int col, std::string_view text, Attr attr) {
    for (const char ch : text) cells_[row][col++] = Cell{static_cast<std::uint8_t>(ch), attr};
    return *this;
  }
  // Line characters: the cells keep their attribute.
  ExpectedWindow& lines(int row, int col, std::string_view chars) {
    for (const char ch : chars) cells_[row][col++].ch = static_cast<std::uint8_t>(ch);
    return *this;
  }
  ExpectedWindow& bar(int row, int col) { return lines(row, col, "|"); }

  // Compares every interior cell of the console's current window.
  ::testing::AssertionResult matches(const Console& console) const {
    std::ostringstream out;
    int mismatches = 0;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const Cell got = console.cellAt(r, c);
        const Cell want = cells_[r][c];
        if (got == want) continue;
        if (++mismatches <= 20)
          out << "(" << r << "," << c << "): got '" << cp437ToUtf8(std::string(1, char(got.ch))) << "' 0x" << std::hex
              << int(got.attr) << ", want '" << cp437ToUtf8(std::string(1, char(want.ch))) << "' 0x" << int(want.attr)
              << std::dec << "\n";
      }
    if (mismatches == 0) return ::testing::AssertionSuccess();
    out << mismatches << " cells differ. The window shows:\n";
    for (int r = 0; r < kRows; ++r) {
      std::string row;
      for (int c = 0; c < kCols; ++c) row += static_cast<char>(console.cellAt(r, c).ch);
      out << cp437ToUtf8(row, false) << "|\n";
    }
    return ::testing::AssertionFailure() << out.str();
  }

 private:
  std::array<std::array<Cell, kCols>, kRows> cells_;
};

// Window 1 as the program opens it, cleared as the word report leaves it.
inline void openAnalysisWindow(Console& console) {
  console.openWindow(1, 0x0E, 0x1E, "QUERVAL"_cp437, 0, 0, 25, 80);
  console.setAttribute(0x07);
  console.clearWindow();
}

}  // namespace querval::test_support
