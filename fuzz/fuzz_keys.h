// Scripted keys from fuzzer bytes: a byte below 0x80 picks one of the keys
// the widgets and commands act on; a byte from 0x80 on types the next byte
// as a character (every code page 437 byte but 0, control bytes included).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "console/terminal.h"

namespace querval::fuzzing {

inline constexpr int kKeys[] = {
    keys::kEnter, keys::kEsc, keys::kTab, keys::kBackspace, keys::kCtrlZ, keys::kCtrlC, keys::kCtrlBackspace,
    keys::kShiftTab, keys::kUp, keys::kDown, keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kPgUp,
    keys::kPgDn, keys::kIns, keys::kDel, keys::kCtrlLeft, keys::kCtrlRight, keys::kCtrlHome, keys::kCtrlEnd,
    keys::kCtrlPgUp, keys::kCtrlPgDn, keys::function(1), keys::function(2), keys::function(5), keys::kF8,
    keys::kF10, keys::shiftFunction(1), keys::ctrlFunction(10), keys::altFunction(3), kExtendedKey + 31,
    kExtendedKey + 200, 's', 'S', 'n', 'x', 'a', 'e', 'o', ' ', '.', ',', '"', '(', ')', '\\', 0xA4, 0xA0,
    'c', 'g', 'm', 'b', 't', 'y', 'A', 'G', 'E', 'M', 'C', 'B', 'T', 'l', 'r', 'u', 'i', 'd', 'p', '1',
};

inline int nextKey(FuzzedDataProvider& data) {
  const auto pick = data.ConsumeIntegral<unsigned char>();
  if (pick < 0x80) return kKeys[pick % std::size(kKeys)];
  // A 0 is never a key of its own: it announces an extended key's scan code.
  return std::max<int>(1, data.ConsumeIntegral<unsigned char>());
}

// Up to `most` keys, as long as the bytes last.
inline std::vector<int> nextKeys(FuzzedDataProvider& data, std::size_t most) {
  std::vector<int> keys;
  while (data.remaining_bytes() > 0 && keys.size() < most) keys.push_back(nextKey(data));
  return keys;
}

}  // namespace querval::fuzzing
