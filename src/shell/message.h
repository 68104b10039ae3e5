// Short messages in the message window and the waits that follow them.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"

namespace querval {

// The texts from the cursor on, one per row (a newLine between two texts).
void writeRows(Console& console, std::initializer_list<std::string_view> rows);

// One key, whatever it is; an extended key is read whole so that none of it
// is left for the next read. False when the key cannot be read (Ctrl-Z).
bool waitForKey(Console& console);

// A failure in the message window: cleared in bright white on blue, a beep,
// the texts from row 2, then a wait for a key.
bool showFailure(Console& console, std::initializer_list<std::string_view> rows);

}  // namespace querval
