// Keystrokes as the whole program sees them. The terminal gives PC key codes
// (terminal.h) and readChar hands an extended key out as 0 and then its scan
// code; readKey joins the two and decodes the result, so that every widget
// and command switches on one Key and no part of a key is left behind for
// the next read.
#pragma once

#include <optional>

namespace querval {

class Console;

struct Key {
  // In this order; `fkey` carries the function-key number (1 to 30), `character`
  // one code page 437 byte; the others carry nothing.
  enum Kind {
    cr, esc, break_, tab, btab, del, bdel, ctrlbdel, ins, end, home, fkey,
    up, down, left, right, ctrlleft, ctrlright, ctrlend, ctrlhome, pgup, pgdn,
    ctrlpgup, ctrlpgdn, character, otherspec
  };
  Kind kind = otherspec;
  int functionNumber = 0;
  unsigned char ch = 0;
  bool operator==(const Key&) const = default;

  bool isFunction(int number) const { return kind == fkey && functionNumber == number; }
  bool isCharacter(unsigned char c) const { return kind == character && ch == c; }
};

// One keystroke; nothing when the read fails (Ctrl-Z).
std::optional<Key> readKey(Console& console);

// True for a key that types its character into a text: a printable code
// page 437 byte (control codes and Ctrl-Backspace are keys of their own).
bool isTypedCharacter(const Key& key);

// Waits for any key. False when it cannot be read (Ctrl-Z).
bool waitForKey(Console& console);

}  // namespace querval
