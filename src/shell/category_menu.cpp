/*
 * Fixes the place, colours and starting entry of one popupMenu call and returns its answer
 * unchanged.
 */
#include "shell/category_menu.h"

namespace querval {

std::optional<int> categoryMenu(Console& console, MenuEntries entries, std::string_view title) {
  constexpr int kRow = 2, kCol = 2, kStartEntry = 1;
  constexpr Attr kWindowAttr = 0x74, kFrameAttr = 0x5E;
  return popupMenu(console, kRow, kCol, kWindowAttr, kFrameAttr, entries, title, kStartEntry);
}

}  // namespace querval
