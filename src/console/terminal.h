// What the console needs of a terminal: show the screen, give the next key,
// ring the bell. The ncurses terminal serves a real user; the scripted
// terminal serves tests.
#pragma once

#include "console/screen.h"

namespace querval {

// Key codes as a PC keyboard gives them: a typed character is its code page
// 437 byte (0 to 255, control keys included: Enter 13, Esc 27, Ctrl-Z 26...);
// an extended key is kExtendedKey plus its scan code.
inline constexpr int kExtendedKey = 0x100;

namespace keys {
inline constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
inline constexpr int kCtrlC = 3, kCtrlZ = 26, kCtrlBackspace = 127;
inline constexpr int kShiftTab = kExtendedKey + 15;
inline constexpr int kHome = kExtendedKey + 71, kUp = kExtendedKey + 72, kPgUp = kExtendedKey + 73;
inline constexpr int kLeft = kExtendedKey + 75, kRight = kExtendedKey + 77;
inline constexpr int kEnd = kExtendedKey + 79, kDown = kExtendedKey + 80, kPgDn = kExtendedKey + 81;
inline constexpr int kIns = kExtendedKey + 82, kDel = kExtendedKey + 83;
inline constexpr int kCtrlLeft = kExtendedKey + 115, kCtrlRight = kExtendedKey + 116;
inline constexpr int kCtrlEnd = kExtendedKey + 117, kCtrlPgDn = kExtendedKey + 118;
inline constexpr int kCtrlHome = kExtendedKey + 119, kCtrlPgUp = kExtendedKey + 132;
// F1 to F10: scan codes 59 to 68; Shift-F1..F10 84 to 93; Ctrl-F1..F10 94 to 103;
// Alt-F1..F10 104 to 113.
constexpr int function(int n) { return kExtendedKey + 58 + n; }
constexpr int shiftFunction(int n) { return kExtendedKey + 83 + n; }
constexpr int ctrlFunction(int n) { return kExtendedKey + 93 + n; }
constexpr int altFunction(int n) { return kExtendedKey + 103 + n; }
inline constexpr int kF8 = function(8), kF10 = function(10);
inline constexpr int kF2 = function(2);
}  // namespace keys

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Makes the terminal show this screen (cells and cursor).
  virtual void show(const Screen& screen) = 0;
  // Waits for the next key and gives its code (see kExtendedKey).
  virtual int nextKey() = 0;
  virtual void bell() = 0;
};

}  // namespace querval
