// Scripted keys from fuzzer bytes: a byte below 0x80 picks one of the keys
// the widgets and commands act on; a byte from 0x80 to 0xBF types the next
// byte as a character (every code page 437 byte, control bytes included),
// one from 0xC0 on pastes it (a line feed as a line end).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <iterator>
#include <vector>

#include "support/scripted_terminal.h"

namespace querval::fuzzing {

inline const ScriptedKey kKeys[] = {
    // clang-format off
    keys::kEnter, keys::kEsc, keys::kTab, keys::kBackspace, keys::kCtrlZ, keys::kCtrlC, keys::kCtrlBackspace,
    keys::kShiftTab, keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kPgUp,
    keys::kPgDn, keys::kIns, keys::kDel, keys::kCtrlLeft, keys::kCtrlRight, keys::kCtrlHome, keys::kCtrlEnd,
    keys::kCtrlPgUp, keys::kCtrlPgDn, keys::function(1), keys::function(2), keys::function(5), keys::kF8,
    keys::kF10, keys::shiftFunction(1), keys::ctrlFunction(10), keys::function(11), keys::kOther,
    's', 'S', 'n', 'x', 'a', 'e', 'o', ' ', '.', ',', '"', '(', ')', '\\', 0xA4, 0xA0,
    'c', 'g', 'm', 'b', 't', 'y', 'A', 'G', 'E', 'M', 'C', 'B', 'T', 'l', 'r', 'u', 'i', 'd', 'p', '1',
    // clang-format on
};

inline Key nextKey(FuzzedDataProvider& data) {
  const auto pick = data.ConsumeIntegral<unsigned char>();
  if (pick < 0x80) return kKeys[pick % std::size(kKeys)].key;
  const auto byte = data.ConsumeIntegral<unsigned char>();
  if (pick < 0xC0) return keyOfCode(byte);
  return keys::pasted(byte == '\n' ? kPastedLineEnd : byte);
}

// Up to `most` keys, as long as the bytes last.
inline std::vector<Key> nextKeys(FuzzedDataProvider& data, std::size_t most) {
  std::vector<Key> keys;
  while (data.remaining_bytes() > 0 && keys.size() < most) keys.push_back(nextKey(data));
  return keys;
}

}  // namespace querval::fuzzing
