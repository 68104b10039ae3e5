/*
 * Compares two screens cell by cell, character and attribute alike; the cursor is not compared, so
 * moving it alone gives an empty list.
 */
#include "console/screen_changes.h"

namespace querval {

std::vector<std::pair<int, int>> changedCells(const Screen* shown, const Screen& wanted) {
  std::vector<std::pair<int, int>> changed;
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col)
      if (!shown || shown->at(row, col) != wanted.at(row, col)) changed.emplace_back(row, col);
  return changed;
}

}  // namespace querval
