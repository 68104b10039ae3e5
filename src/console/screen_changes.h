// Which cells of the screen a terminal has to write to show a new screen.
#pragma once

#include <utility>
#include <vector>

#include "console/screen.h"

namespace querval {

// The (row, column) of every cell that differs between what the terminal
// shows and the new screen, row by row; every cell when it shows nothing
// known (nullptr).
std::vector<std::pair<int, int>> changedCells(const Screen* shown, const Screen& wanted);

}  // namespace querval
