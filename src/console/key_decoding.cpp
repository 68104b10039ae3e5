#include "console/key_decoding.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>

#include "console/cp437.h"
#include "console/terminal.h"

namespace querval {

namespace {

using namespace keys;

constexpr int kNone = 0;
constexpr int kDefinedKeyBase = 0x4000;  // above every code curses hands out itself
constexpr std::string_view kCsi = "\033[", kSs3 = "\033O";
constexpr int kCtrlModifier = 5;  // the xterm modifier parameter "1;5"

// Keys sent as CSI x or SS3 x, and with Ctrl as CSI 1;5x.
struct CursorKey {
  char final;
  int plain, ctrl;
};
constexpr CursorKey kCursorKeys[] = {
    {'A', kUp, kNone},      {'B', kDown, kNone},   {'C', kRight, kCtrlRight},
    {'D', kLeft, kCtrlLeft}, {'H', kHome, kCtrlHome}, {'F', kEnd, kCtrlEnd},
};

// Keys sent as CSI n~, and with Ctrl as CSI n;5~.
struct TildeKey {
  int number, plain, ctrl;
};
constexpr TildeKey kTildeKeys[] = {
    {1, kHome, kCtrlHome}, {2, kIns, kNone},        {3, kDel, kNone},          {4, kEnd, kCtrlEnd},
    {5, kPgUp, kCtrlPgUp}, {6, kPgDn, kCtrlPgDn}, {7, kHome, kCtrlHome}, {8, kEnd, kCtrlEnd},
};

// F1 to F4 come as SS3 P..S (modified: CSI 1;m P..S) or as CSI 11~..14~;
// F5 to F10 as CSI n~ (modified: CSI n;m~).
struct FunctionKey {
  int number;
  char ss3Final;  // 0: none
  int tildeNumber;
};
constexpr FunctionKey kFunctionKeys[] = {
    {1, 'P', 11}, {2, 'Q', 12}, {3, 'R', 13}, {4, 'S', 14}, {5, 0, 15},
    {6, 0, 17},   {7, 0, 18},   {8, 0, 19},   {9, 0, 20},   {10, 0, 21},
};
struct FunctionModifier {
  int parameter;
  int (*key)(int);
};
constexpr FunctionModifier kFunctionModifiers[] = {
    {2, shiftFunction}, {5, ctrlFunction}, {3, altFunction},
};

// Alt with a letter or digit comes as Esc followed by it; the PC gives these
// keys as scan codes, letters by their row on the keyboard.
struct AltRow {
  std::string_view keys;
  int firstScanCode;
};
constexpr AltRow kAltRows[] = {
    {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}, {"1234567890", 120},
};

// F11 and F12 are beyond the scan codes the program knows; they still
// decode whole so that their bytes do not arrive as typed characters.
constexpr int kF11 = kExtendedKey + 133, kF12 = kExtendedKey + 134;

constexpr int kUnmodified = 1;

// CSI n;m final: the number left out when 0, the modifier when unmodified.
std::string csi(int number, int modifier, char final) {
  std::string bytes(kCsi);
  if (number != 0) bytes += std::to_string(number);
  if (modifier != kUnmodified) {
    bytes += ';';
    bytes += std::to_string(modifier);
  }
  bytes += final;
  return bytes;
}

std::string ss3(char final) {
  std::string bytes(kSs3);
  bytes += final;
  return bytes;
}

std::vector<EscapeSequence> buildEscapeSequences() {
  std::vector<EscapeSequence> table;
  auto add = [&table](std::string bytes, int key) {
    if (key != kNone) table.push_back({std::move(bytes), key});
  };
  for (const CursorKey& k : kCursorKeys) {
    add(csi(0, kUnmodified, k.final), k.plain);
    add(ss3(k.final), k.plain);
    add(csi(1, kCtrlModifier, k.final), k.ctrl);
  }
  for (const TildeKey& k : kTildeKeys) {
    add(csi(k.number, kUnmodified, '~'), k.plain);
    add(csi(k.number, kCtrlModifier, '~'), k.ctrl);
  }
  for (const FunctionKey& f : kFunctionKeys) {
    add(csi(f.tildeNumber, kUnmodified, '~'), function(f.number));
    if (f.ss3Final) add(ss3(f.ss3Final), function(f.number));
    for (const FunctionModifier& m : kFunctionModifiers) {
      if (f.ss3Final) add(csi(1, m.parameter, f.ss3Final), m.key(f.number));
      else add(csi(f.tildeNumber, m.parameter, '~'), m.key(f.number));
    }
  }
  add(csi(23, kUnmodified, '~'), kF11);
  add(csi(24, kUnmodified, '~'), kF12);
  add(csi(0, kUnmodified, 'Z'), kShiftTab);
  for (const AltRow& row : kAltRows)
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      const int key = kExtendedKey + row.firstScanCode + static_cast<int>(i);
      const char upper = row.keys[i];
      add(std::string{'\033', upper}, key);
      if (upper >= 'A' && upper <= 'Z') add(std::string{'\033', static_cast<char>(upper - 'A' + 'a')}, key);
    }
  return table;
}

struct CursesKey {
  int code, key;
};
constexpr CursesKey kCursesKeys[] = {
    {KEY_UP, kUp},         {KEY_DOWN, kDown},       {KEY_LEFT, kLeft},   {KEY_RIGHT, kRight},
    {KEY_HOME, kHome},     {KEY_END, kEnd},         {KEY_PPAGE, kPgUp},  {KEY_NPAGE, kPgDn},
    {KEY_IC, kIns},        {KEY_DC, kDel},          {KEY_BTAB, kShiftTab},
    {KEY_BACKSPACE, kBackspace}, {KEY_ENTER, kEnter},
    {KEY_A1, kHome},       {KEY_A3, kPgUp},         {KEY_C1, kEnd},      {KEY_C3, kPgDn},
    {KEY_F(11), kF11},     {KEY_F(12), kF12},
};

// terminfo numbers the function keys in rows of twelve: plain, Shift, Ctrl,
// Ctrl-Shift, Alt.
struct FunctionRow {
  int first;  // the curses number of F1 in this row
  int (*key)(int);
};
constexpr FunctionRow kFunctionRows[] = {
    {1, function}, {13, shiftFunction}, {25, ctrlFunction}, {49, altFunction},
};

}  // namespace

const std::vector<EscapeSequence>& escapeSequences() {
  static const std::vector<EscapeSequence> table = buildEscapeSequences();
  return table;
}

int definedKeyCode(std::size_t index) { return kDefinedKeyBase + static_cast<int>(index); }

std::optional<int> decodeCursesKey(int code) {
  const auto& defined = escapeSequences();
  if (code >= kDefinedKeyBase && code < definedKeyCode(defined.size())) return defined[code - kDefinedKeyBase].key;
  for (const CursesKey& k : kCursesKeys)
    if (k.code == code) return k.key;
  for (const FunctionRow& row : kFunctionRows)
    for (int n = 1; n <= 10; ++n)
      if (code == KEY_F(row.first + n - 1)) return row.key(n);
  return std::nullopt;
}

std::optional<int> decodeTypedCharacter(char32_t ch) {
  switch (ch) {
    case 0:  // Ctrl-Space: a 0 would read as the start of an extended key
      return std::nullopt;
    case 0x7F:
    case 0x08:
      return kBackspace;
    case '\n':
      return kEnter;
    default:
      if (auto byte = toCp437(ch)) return *byte;
      return std::nullopt;
  }
}

}  // namespace querval
