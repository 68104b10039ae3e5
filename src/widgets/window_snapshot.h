// The interior of the current window as it stands (its cells, attribute and
// cursor), taken before a view draws over it and put back afterwards, so
// that the window shows exactly what it showed before.
#pragma once

#include <vector>

#include "console/console.h"

namespace querval {

class WindowSnapshot {
 public:
  explicit WindowSnapshot(const Console& console);

  // Into the current window, which must be the one it was taken from.
  void restore(Console& console) const;

 private:
  int height_, width_;
  std::vector<Cell> cells_;  // row by row
  Attr attr_;
  int cursorRow_, cursorCol_;
};

}  // namespace querval
