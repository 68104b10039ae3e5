// The pop-up menu: every choice the user makes from a list.
//
// popupMenu opens window 81 at (row, col) in screen coordinates, shows the
// entries exactly as given, moves a highlight bar with the cursor keys and
// selects with Enter, F10 or a hot key. It closes its window before it
// returns. The choice is the entry number from 1, or 0 for Esc; nothing when
// the list is empty or a key cannot be read (Ctrl-Z).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace querval {

using MenuEntries = std::vector<std::string_view>;

std::optional<int> popupMenu(Console& console, int row, int col, Attr windowAttr, Attr frameAttr,
                             const MenuEntries& entries, std::string_view title, int startEntry);

// Two line feeds and "  >> Pulsa cualquier tecla... " in 0x0E, then one key
// (an extended key is read whole). False when the key cannot be read.
bool pressAnyKey(Console& console);

int listLength(const MenuEntries& entries);
int widestEntry(const MenuEntries& entries);
Attr reverseAttribute(Attr attr);
// The index (from 0) of the entry that the typed character selects.
std::optional<int> findHotKeyEntry(unsigned char ch, const MenuEntries& entries);

}  // namespace querval
