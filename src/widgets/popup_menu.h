// The pop-up menu: every choice the user makes from a list.
//
// popupMenu opens window 81 (kPopupMenuWindow) at (row, col) in screen coordinates, shows the
// entries exactly as given, moves a highlight bar with the cursor keys and
// selects with Enter, F10 or a hot key. It closes its window before it
// returns. The choice is the entry number from 1, or 0 for Esc; nothing when
// the list is empty or a key cannot be read (Ctrl-Z).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "console/screen.h"

namespace querval {

class Console;

// The window a pop-up menu opens and closes; the program leaves its number
// free.
inline constexpr int kPopupMenuWindow = 81;

// The entries of a menu: a span of the table that holds them.
using MenuEntries = std::span<const std::string_view>;

std::optional<int> popupMenu(Console& console, int row, int col, Attr windowAttr, Attr frameAttr, MenuEntries entries,
                             std::string_view title, int startEntry);

int listLength(MenuEntries entries);
int widestEntry(MenuEntries entries);
Attr reverseAttribute(Attr attr);
// The index (from 0) of the entry that the typed character selects.
std::optional<int> findHotKeyEntry(unsigned char ch, MenuEntries entries);

}  // namespace querval
