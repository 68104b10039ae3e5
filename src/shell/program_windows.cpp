/*
 * Opens the three windows from back to front, the work window lying one cell inside the title
 * window's edges.
 */
#include "shell/program_windows.h"

#include "console/console.h"
#include "console/cp437.h"

namespace querval {

void openFixedWindows(Console& console) {
  console.openWindow(kTitleWindow, 0x0E, 0x1E, "──── QUERVAL ────"_cp437, 0, 0, 25, 80);
  console.openWindow(kWorkWindow, 0x0E, 0x1E, "", 1, 1, 23, 78);
  console.openWindow(kMessageWindow, 0x1F, 0x1E, "", 6, 20, 10, 40);
}

}  // namespace querval
