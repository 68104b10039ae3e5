/*
 * Checks how readKey turns the codes a terminal delivers into Key values. A case queues its code
 * on a headless terminal, reads it back through a Console and compares the result with the value
 * in a table. Ctrl-Z has a test of its own, because it yields no Key at all.
 */
#include "widgets/key.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless_terminal.h"

namespace querval {
namespace {

struct KeyCase {
  int pressed;
  Key expected;
};

class ReadKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReadKeyTest, DecodesTheKeyAndConsumesItWhole) {
  HeadlessTerminal terminal;
  Console console{terminal};
  // The x is a marker: if readKey took only part of a longer code, the second read would return
  // the remainder instead of x.
  terminal.press({GetParam().pressed, 'x'});
  EXPECT_EQ(readKey(console), GetParam().expected);
  // Nothing of the key is left over for the next read.
  EXPECT_EQ(readKey(console), (Key{.kind = Key::character, .ch = 'x'}));
}

Key kind(Key::Kind k) { return Key{.kind = k}; }
Key function(int n) { return Key{.kind = Key::fkey, .functionNumber = n}; }
Key character(unsigned char c) { return Key{.kind = Key::character, .ch = c}; }

// Shift and Ctrl carry on the numbering of the plain function keys: F10 is 10, Shift-F1 is 11 and
// Ctrl-F10 is 30. Alt-F1 gets no number and becomes otherspec, as do the extended codes without a
// kind of their own. Codes 10 and 1 come back as plain characters, while Enter, Tab and Backspace
// have their own kinds.
INSTANTIATE_TEST_SUITE_P(
    CodesAndScanCodes, ReadKeyTest,
    ::testing::Values(
        KeyCase{keys::kEnter, kind(Key::cr)}, KeyCase{keys::kEsc, kind(Key::esc)},
        KeyCase{keys::kCtrlC, kind(Key::break_)}, KeyCase{keys::kTab, kind(Key::tab)},
        KeyCase{keys::kBackspace, kind(Key::bdel)}, KeyCase{keys::kCtrlBackspace, kind(Key::ctrlbdel)},
        KeyCase{'a', character('a')}, KeyCase{' ', character(' ')}, KeyCase{0xA4, character(0xA4)},
        KeyCase{10, character(10)}, KeyCase{1, character(1)},
        KeyCase{keys::kShiftTab, kind(Key::btab)}, KeyCase{keys::kDel, kind(Key::del)},
        KeyCase{keys::kIns, kind(Key::ins)}, KeyCase{keys::kUp, kind(Key::up)},
        KeyCase{keys::kDown, kind(Key::down)}, KeyCase{keys::kLeft, kind(Key::left)},
        KeyCase{keys::kRight, kind(Key::right)}, KeyCase{keys::kPgUp, kind(Key::pgup)},
        KeyCase{keys::kPgDn, kind(Key::pgdn)}, KeyCase{keys::kEnd, kind(Key::end)},
        KeyCase{keys::kHome, kind(Key::home)}, KeyCase{keys::kCtrlLeft, kind(Key::ctrlleft)},
        KeyCase{keys::kCtrlRight, kind(Key::ctrlright)}, KeyCase{keys::kCtrlEnd, kind(Key::ctrlend)},
        KeyCase{keys::kCtrlPgDn, kind(Key::ctrlpgdn)}, KeyCase{keys::kCtrlHome, kind(Key::ctrlhome)},
        KeyCase{keys::kCtrlPgUp, kind(Key::ctrlpgup)},
        KeyCase{keys::function(1), function(1)}, KeyCase{keys::function(10), function(10)},
        KeyCase{kExtendedKey + 69, function(11)}, KeyCase{keys::shiftFunction(1), function(11)},
        KeyCase{keys::ctrlFunction(10), function(30)}, KeyCase{kExtendedKey + 58, kind(Key::otherspec)},
        KeyCase{keys::altFunction(1), kind(Key::otherspec)}, KeyCase{kExtendedKey + 13, kind(Key::otherspec)},
        KeyCase{kExtendedKey + 26, kind(Key::otherspec)}));

TEST(ReadKey, FailsOnCtrlZ) {
  HeadlessTerminal terminal;
  Console console{terminal};
  terminal.press(keys::kCtrlZ);
  EXPECT_EQ(readKey(console), std::nullopt);
}

}  // namespace
}  // namespace querval
