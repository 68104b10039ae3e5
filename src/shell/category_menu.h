// The pop-up menu of the category menus: the listing's, the adding command's
// and the unknown-word questions all stand at row 2, column 2 in red on light
// grey with a yellow-on-magenta frame, and start on their first entry.
#pragma once

#include <optional>
#include <string_view>

#include "widgets/popup_menu.h"

namespace querval {

// The chosen entry (1 to 10, in menu order), 0 for Esc, nothing when a key
// cannot be read.
std::optional<int> categoryMenu(Console& console, MenuEntries entries, std::string_view title);

}  // namespace querval
