// Keystrokes decoded from the console's PC key codes.
#pragma once

#include <optional>

#include "console/console.h"

namespace querval {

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
};

// One keystroke, read with readChar (twice for an extended key); nothing when
// readChar fails (Ctrl-Z).
std::optional<Key> readKey(Console& console);

}  // namespace querval
