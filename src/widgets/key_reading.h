// Keystrokes as the widgets and commands read them: one Key (console/key.h)
// each, so that every widget and command switches on one Key and no part of
// a key is left behind for the next read.
#pragma once

#include <optional>

#include "console/key.h"

namespace querval {

class Console;

// One keystroke; nothing when the read fails (Ctrl-Z). A paste is dropped
// with a beep: only what types text takes one (Console::readKeyOrPaste).
std::optional<Key> readKey(Console& console);

// True for a key that types its character into a text: a printable code
// page 437 byte (control codes and Ctrl-Backspace are keys of their own).
bool isTypedCharacter(const Key& key);

// The line end of a paste.
bool isPastedLineEnd(const Key& key);

// Waits for any key. False when it cannot be read (Ctrl-Z).
bool waitForKey(Console& console);

}  // namespace querval
