// Short messages and the waits that follow them.
#pragma once

#include <initializer_list>
#include <string_view>

namespace querval {

class Console;

// The texts from the cursor on, one per row (a newLine between two texts).
void writeRows(Console& console, std::initializer_list<std::string_view> rows);

// A warning in the given window (the program's message window): cleared in
// bright white on blue, a beep, the texts from row 2.
void showWarning(Console& console, int window, std::initializer_list<std::string_view> rows);

// A failure: the warning, then a wait for a key. False when the key cannot
// be read.
bool showFailure(Console& console, int window, std::initializer_list<std::string_view> rows);

// Two line feeds and "  >> Pulsa cualquier tecla... " in 0x0E at the cursor,
// then a wait for a key. False when the key cannot be read.
bool pressAnyKey(Console& console);

}  // namespace querval
