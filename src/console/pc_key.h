// Reading one whole key through the console: the editor and the viewer act
// on keys, not on the two-part codes of readChar.
#pragma once

#include <optional>

#include "console/console.h"

namespace querval {

// The next key as a PC key code (an extended key as kExtendedKey plus its
// scan code); nothing when the read fails (Ctrl-Z).
inline std::optional<int> readPcKey(Console& console) {
  const auto code = console.readChar();
  if (!code) return std::nullopt;
  if (*code != 0) return *code;
  const auto scan = console.readChar();
  return kExtendedKey + (scan ? *scan : 0);
}

}  // namespace querval
