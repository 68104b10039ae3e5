// One keystroke as the whole program sees it, and the PC codes it has.
//
// The terminal gives Keys. Only readChar hands a key out the PC's way, as
// one code page 437 code or, for an extended key, 0 and then its scan code;
// the tables of those codes are in key.cpp and nowhere else.
#pragma once

#include <optional>

namespace querval {

struct Key {
  // In this order; `fkey` carries the function-key number (1 to 30), `character`
  // one code page 437 byte; the others carry nothing.
  enum Kind {
    // clang-format off
    cr, esc, break_, tab, btab, del, bdel, ctrlbdel, ins, end, home, fkey,
    up, down, left, right, ctrlleft, ctrlright, ctrlend, ctrlhome, pgup, pgdn,
    ctrlpgup, ctrlpgdn, character, otherspec
    // clang-format on
  };
  Kind kind = otherspec;
  int functionNumber = 0;
  unsigned char ch = 0;
  // A character of a paste: always of kind `character`, a tab (9) and a line
  // end (kPastedLineEnd) included. It types text; it never acts as a key.
  bool pasted = false;
  bool operator==(const Key&) const = default;

  bool isFunction(int number) const { return kind == fkey && functionNumber == number; }
  bool isCharacter(unsigned char c) const { return kind == character && ch == c; }
};

// What a line end of a paste types.
inline constexpr unsigned char kPastedLineEnd = '\r';

// How a read treats a paste: its characters come (for what types text), or
// the whole paste is dropped with one bell (a paste answers no question).
enum class Pastes { given, dropped };

// The key the PC gives as this one code: Enter 13, Esc 27, Ctrl-C 3, Tab 9,
// Backspace 8, Ctrl-Backspace 127; any other code types its character.
Key keyOfCode(unsigned char code);

// The key as readChar gives it: one code, or 0 (`code`) followed by the scan
// code of an extended key. Keys the PC table has no code for give scan code
// 0, as Ctrl-Break does on the PC.
struct PcCodes {
  unsigned char code = 0;
  std::optional<unsigned char> scanCode;
};
PcCodes pcCodesOf(const Key& key);

namespace keys {
inline constexpr Key kEnter{Key::cr}, kEsc{Key::esc}, kCtrlC{Key::break_}, kTab{Key::tab};
inline constexpr Key kBackspace{Key::bdel}, kCtrlBackspace{Key::ctrlbdel}, kShiftTab{Key::btab};
inline constexpr Key kHome{Key::home}, kEnd{Key::end}, kUp{Key::up}, kDown{Key::down};
inline constexpr Key kLeft{Key::left}, kRight{Key::right}, kPgUp{Key::pgup}, kPgDn{Key::pgdn};
inline constexpr Key kIns{Key::ins}, kDel{Key::del}, kCtrlLeft{Key::ctrlleft}, kCtrlRight{Key::ctrlright};
inline constexpr Key kCtrlHome{Key::ctrlhome}, kCtrlEnd{Key::ctrlend};
inline constexpr Key kCtrlPgUp{Key::ctrlpgup}, kCtrlPgDn{Key::ctrlpgdn};
// Alt with a function key, F11, F12...: keys the program has no use for.
inline constexpr Key kOther{Key::otherspec};
// Ctrl-Z is a character; the console's reads fail on it.
inline constexpr Key kCtrlZ{.kind = Key::character, .ch = 26};

constexpr Key character(unsigned char ch) { return {.kind = Key::character, .ch = ch}; }
constexpr Key pasted(unsigned char ch) { return {.kind = Key::character, .ch = ch, .pasted = true}; }
// F1 to F10 are function keys 1 to 10, Shift-F1 to Shift-F10 11 to 20,
// Ctrl-F1 to Ctrl-F10 21 to 30.
constexpr Key function(int n) { return {.kind = Key::fkey, .functionNumber = n}; }
constexpr Key shiftFunction(int n) { return function(10 + n); }
constexpr Key ctrlFunction(int n) { return function(20 + n); }
inline constexpr Key kF8 = function(8), kF10 = function(10);
inline constexpr Key kF2 = function(2);
}  // namespace keys

}  // namespace querval
