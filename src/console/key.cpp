#include "console/key.h"

#include <algorithm>
#include <span>

namespace querval {

namespace {

struct CodedKey {
  unsigned char code;
  Key::Kind kind;
};

// Keys that the PC gives as one code; every other code is a typed character.
constexpr CodedKey kCharacterCodes[] = {
    {13, Key::cr}, {27, Key::esc}, {3, Key::break_}, {9, Key::tab}, {8, Key::bdel}, {127, Key::ctrlbdel},
};

// Extended keys, by the scan code that follows the 0 code.
constexpr CodedKey kScanCodes[] = {
    // clang-format off
    {15, Key::btab},        {83, Key::del},       {82, Key::ins},       {72, Key::up},
    {80, Key::down},        {75, Key::left},      {77, Key::right},     {73, Key::pgup},
    {81, Key::pgdn},        {79, Key::end},       {71, Key::home},      {115, Key::ctrlleft},
    {116, Key::ctrlright},  {117, Key::ctrlend},  {118, Key::ctrlpgdn}, {119, Key::ctrlhome},
    {132, Key::ctrlpgup},
    // clang-format on
};

// Function keys first to last have the scan codes from firstScanCode on.
struct FunctionScanCodes {
  int first, last;
  unsigned char firstScanCode;
};
constexpr FunctionScanCodes kFunctionScanCodes[] = {
    {1, 10, 59},   // F1 to F10
    {11, 30, 84},  // the shifted and control function keys
};

constexpr unsigned char kNoScanCode = 0;

const CodedKey* find(std::span<const CodedKey> table, auto matches) {
  const auto at = std::find_if(table.begin(), table.end(), matches);
  return at == table.end() ? nullptr : &*at;
}

unsigned char scanCodeOf(const Key& key) {
  if (key.kind == Key::fkey) {
    for (const FunctionScanCodes& range : kFunctionScanCodes)
      if (key.functionNumber >= range.first && key.functionNumber <= range.last)
        return static_cast<unsigned char>(range.firstScanCode + key.functionNumber - range.first);
    return kNoScanCode;
  }
  const CodedKey* entry = find(kScanCodes, [&](const CodedKey& e) { return e.kind == key.kind; });
  return entry ? entry->code : kNoScanCode;
}

}  // namespace

Key keyOfCode(unsigned char code) {
  if (const CodedKey* entry = find(kCharacterCodes, [&](const CodedKey& e) { return e.code == code; }))
    return Key{.kind = entry->kind};
  return keys::character(code);
}

PcCodes pcCodesOf(const Key& key) {
  if (key.kind == Key::character) return {.code = key.ch, .scanCode = std::nullopt};
  if (const CodedKey* entry = find(kCharacterCodes, [&](const CodedKey& e) { return e.kind == key.kind; }))
    return {.code = entry->code, .scanCode = std::nullopt};
  return {.code = 0, .scanCode = scanCodeOf(key)};
}

}  // namespace querval
