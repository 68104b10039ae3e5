#include "widgets/key.h"

#include <span>

#include "console/console.h"

namespace querval {

namespace {

struct CodedKey {
  unsigned char code;
  Key::Kind kind;
};

// Keys that arrive as one code; every other code is a typed character.
constexpr CodedKey kCharacterCodes[] = {
    {13, Key::cr},  {27, Key::esc}, {3, Key::break_},
    {9, Key::tab},  {8, Key::bdel}, {127, Key::ctrlbdel},
};

// Extended keys, by the scan code that follows the 0 code.
constexpr CodedKey kScanCodes[] = {
    {15, Key::btab},        {83, Key::del},       {82, Key::ins},       {72, Key::up},
    {80, Key::down},        {75, Key::left},      {77, Key::right},     {73, Key::pgup},
    {81, Key::pgdn},        {79, Key::end},       {71, Key::home},      {115, Key::ctrlleft},
    {116, Key::ctrlright},  {117, Key::ctrlend},  {118, Key::ctrlpgdn}, {119, Key::ctrlhome},
    {132, Key::ctrlpgup},
};

// Function keys: scan codes first to last give the numbers from first - offset.
struct FunctionKeyRange {
  unsigned char first, last;
  int offset;
};

constexpr FunctionKeyRange kFunctionKeys[] = {
    {59, 69, 58},   // F1 to F10, and 69 as 11
    {84, 103, 73},  // shifted and control function keys, 11 to 30
};

std::optional<Key::Kind> kindOf(unsigned char code, std::span<const CodedKey> table) {
  for (const CodedKey& entry : table)
    if (entry.code == code) return entry.kind;
  return std::nullopt;
}

Key decodeCharacter(unsigned char code) {
  if (const auto kind = kindOf(code, kCharacterCodes)) return Key{.kind = *kind};
  return Key{.kind = Key::character, .ch = code};
}

Key decodeScanCode(unsigned char scan) {
  if (const auto kind = kindOf(scan, kScanCodes)) return Key{.kind = *kind};
  for (const FunctionKeyRange& range : kFunctionKeys)
    if (scan >= range.first && scan <= range.last)
      return Key{.kind = Key::fkey, .functionNumber = scan - range.offset};
  return Key{.kind = Key::otherspec};
}

}  // namespace

std::optional<Key> readKey(Console& console) {
  const auto code = console.readChar();
  if (!code) return std::nullopt;
  if (*code != 0) return decodeCharacter(*code);
  const auto scan = console.readChar();  // the scan code that the 0 announced
  if (!scan) return std::nullopt;
  return decodeScanCode(*scan);
}

// The blank, 0x20, is the lowest byte that counts as text.
bool isTypedCharacter(const Key& key) { return key.kind == Key::character && key.ch >= 0x20; }

bool waitForKey(Console& console) { return readKey(console).has_value(); }

}  // namespace querval
