// Helpers for reading the virtual screen in tests.
#pragma once

#include <string>

#include "console/console.h"
#include "console/cp437.h"

namespace querval::test_support {

// The characters of `length` cells of a screen row, as cp437 bytes.
inline std::string screenText(const Screen& screen, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length && c < kScreenCols; ++c) text += static_cast<char>(screen.at(row, c).ch);
  return text;
}

// The characters of `length` cells of a row of the current window's interior.
inline std::string windowText(const Console& console, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text += static_cast<char>(console.cellAt(row, c).ch);
  return text;
}

// True when every cell of the run has the attribute.
inline bool screenAttrIs(const Screen& screen, int row, int col, int length, Attr attr) {
  for (int c = col; c < col + length; ++c)
    if (screen.at(row, c).attr != attr) return false;
  return true;
}

// The whole screen as UTF-8 lines, for failure messages.
inline std::string screenDump(const Screen& screen) {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) {
    std::string row;
    for (int c = 0; c < kScreenCols; ++c) row += static_cast<char>(screen.at(r, c).ch);
    out += cp437ToUtf8(row, false) + "\n";
  }
  return out;
}

}  // namespace querval::test_support
