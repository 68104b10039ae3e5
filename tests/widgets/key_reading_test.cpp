/*
 * Feeds scripted keys and pastes through a Console and checks that readKey() gives one whole key
 * per call. The parameterised tests run once for each key listed in the suite, with a fresh
 * terminal and console; the others cover Ctrl-Z and pasted text.
 */
#include "widgets/key_reading.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/scripted_terminal.h"

namespace querval {
namespace {

class ReadKeyTest : public ::testing::TestWithParam<Key> {};

TEST_P(ReadKeyTest, GivesTheKeyWholeAndNothingOfItIsLeftOver) {
  ScriptedTerminal terminal;
  Console console{terminal};
  // The 'x' is a marker: if a part of the first key were left over, the second read would give
  // that part instead.
  terminal.press({GetParam(), 'x'});
  EXPECT_EQ(readKey(console), GetParam());
  EXPECT_EQ(readKey(console), keys::character('x'));
}

TEST_P(ReadKeyTest, AfterTheZeroOfReadCharGivesTheKeyItAnnounced) {
  ScriptedTerminal terminal;
  Console console{terminal};
  terminal.press({GetParam(), 'x'});
  const PcCodes codes = pcCodesOf(GetParam());
  // A key with a scan code takes two reads, so readKey() must complete it after readChar(). Any
  // other key is finished here, and the next read gives the 'x'.
  EXPECT_EQ(console.readChar(), codes.code);
  if (codes.scanCode) {
    EXPECT_EQ(readKey(console), GetParam());
  }
  EXPECT_EQ(readKey(console), keys::character('x'));
}

using namespace keys;
INSTANTIATE_TEST_SUITE_P(Keys, ReadKeyTest,
                         ::testing::Values(kEnter, kEsc, kCtrlC, kTab, kBackspace, kCtrlBackspace, character('a'),
                                           character(0xA4), character(10), kShiftTab, kDel, kIns, kUp, kDown, kLeft,
                                           kRight, kPgUp, kPgDn, kEnd, kHome, kCtrlLeft, kCtrlRight, kCtrlEnd,
                                           kCtrlPgDn, kCtrlHome, kCtrlPgUp, function(1), kF10, shiftFunction(1),
                                           ctrlFunction(10), kOther));

TEST(ReadKey, FailsOnCtrlZ) {
  ScriptedTerminal terminal;
  Console console{terminal};
  terminal.press(keys::kCtrlZ);
  EXPECT_EQ(readKey(console), std::nullopt);
}

TEST(ReadKey, DropsAPasteWholeWithOneBeepAndGivesTheKeyAfterIt) {
  ScriptedTerminal terminal;
  Console console{terminal};
  // Three characters, a line end among them, must cost one beep and not three.
  terminal.paste("s\nn");
  terminal.press('x');
  EXPECT_EQ(readKey(console), keys::character('x'));
  EXPECT_EQ(terminal.bells(), 1);
}

TEST(ReadKey, ReadKeyOrPasteGivesThePastedCharacters) {
  ScriptedTerminal terminal;
  Console console{terminal};
  terminal.paste("s\n");
  EXPECT_EQ(console.readKeyOrPaste(), keys::pasted('s'));
  const auto lineEnd = console.readKeyOrPaste();
  ASSERT_TRUE(lineEnd);
  // A pasted line end can be told from a typed key, so a caller need not take it for Enter.
  EXPECT_TRUE(isPastedLineEnd(*lineEnd));
  EXPECT_FALSE(isTypedCharacter(*lineEnd));
}

}  // namespace
}  // namespace querval
