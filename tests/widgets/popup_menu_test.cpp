/*
 * Tests the popup menu, its helper routines and the press-any-key prompt. Menu tests queue keys,
 * run popupMenu on a scripted terminal and check the choice, the keys left over and the screen. To
 * look at an open menu, a test lets the script run out: the exception leaves the window standing,
 * whereas a normal return closes it. Choices count from 1 and 0 means Esc, but findHotKeyEntry
 * gives an index from 0, and both use an empty optional for no result.
 */
#include "widgets/popup_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/cp437.h"
#include "shell/main_menu.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "widgets/message.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

constexpr std::string_view kFiveEntries[] = {"uno"_cp437, "dos"_cp437, "tres"_cp437, "cuatro"_cp437, "cinco"_cp437};

// The entries of the unknown-word questions all begin with " ¿ Es".
constexpr std::string_view kUnknownWordQuestions[] = {
    // clang-format off
    " ¿ Es un verbo ?"_cp437,    " ¿ Es un sustantivo ?"_cp437, " ¿ Es un nombre propio ?"_cp437,
    " ¿ Es un pronombre ?"_cp437, " ¿ Es un relativo ?"_cp437,  " ¿ Es un artículo ?"_cp437,
    " ¿ Es un adjetivo ?"_cp437, " ¿ Es un adverbio ?"_cp437,  " ¿ Es una conjunción ?"_cp437,
    // clang-format on
    " ¿ Es una preposición ?"_cp437};

class PopupMenuTest : public ::testing::Test {
 protected:
  std::optional<int> menu(MenuEntries entries, int startEntry, int row = 2, int col = 2, Attr windowAttr = 0x74,
                          Attr frameAttr = 0x5E, std::string_view title = "") {
    return popupMenu(console, row, col, windowAttr, frameAttr, entries, title, startEntry);
  }
  // Opens the menu with no keys to read and leaves it open on the screen.
  const Screen& shownMenu(MenuEntries entries, int row, int col, Attr frameAttr, std::string_view title,
                          int startEntry = 1) {
    // The window attribute is fixed at 0x70 here, so the tests that use this helper expect the bar
    // in 0x07. The exception is part of the method: it stops the menu at its first read, after it
    // has been drawn.
    EXPECT_THROW(popupMenu(console, row, col, 0x70, frameAttr, entries, title, startEntry), ScriptExhausted);
    return console.screen();
  }

  ScriptedTerminal terminal;
  Console console{terminal};
};

struct MenuKeysCase {
  std::vector<ScriptedKey> keys;
  int startEntry;
  int choice;
};

// Joins the menu fixture with a table of parameters, so that each case gets a fresh terminal and
// console.
class MenuKeyTableTest : public PopupMenuTest, public ::testing::WithParamInterface<MenuKeysCase> {};

TEST_F(PopupMenuTest, APasteChoosesNothingItIsDroppedWithABeep) {
  // Typed by hand, t would choose tres at once and give 3. The result 2 shows that the paste was
  // thrown away and that only Down and Enter counted.
  terminal.paste("t\n");
  terminal.press(keys::kDown);
  terminal.press(keys::kEnter);
  EXPECT_EQ(menu(kFiveEntries, 1), 2);
  EXPECT_EQ(terminal.bells(), 1);
}

TEST_P(MenuKeyTableTest, GivesTheChoiceAfterExactlyTheseKeys) {
  for (const ScriptedKey key : GetParam().keys) terminal.press(key);
  EXPECT_EQ(menu(kFiveEntries, GetParam().startEntry), GetParam().choice);
  // An empty queue shows that the menu read up to the deciding key, and the test would also fail
  // if the menu had stopped at an earlier one.
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // 81 is the number of the window the menu opens, which must be closed again once a choice is
  // made.
  EXPECT_FALSE(console.isOpen(81));
}

using namespace keys;
// The search for a letter runs from the top and not from the bar: C typed with the bar on cinco
// gives cuatro, entry 4. A start entry outside the list is moved to the nearest end before any key
// counts, so 99 becomes 5 and one Up then gives 4.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyTableTest,
    ::testing::Values(MenuKeysCase{{kEnter}, 1, 1}, MenuKeysCase{{kDown, kEnter}, 1, 2},
                      MenuKeysCase{{kDown, kDown, kUp, kEnter}, 1, 2},
                      // No wrap-around at either end.
                      MenuKeysCase{{kUp, kEnter}, 1, 1}, MenuKeysCase{{kDown, kDown, kEnter}, 4, 5},
                      MenuKeysCase{{kEnd, kEnter}, 1, 5}, MenuKeysCase{{kPgDn, kEnter}, 2, 5},
                      MenuKeysCase{{kHome, kEnter}, 4, 1}, MenuKeysCase{{kPgUp, kEnter}, 5, 1},
                      // Esc gives 0 wherever the bar is.
                      MenuKeysCase{{kEsc}, 1, 0}, MenuKeysCase{{kDown, kDown, kEsc}, 1, 0}, MenuKeysCase{{kEsc}, 5, 0},
                      // F10 selects; the other function keys do nothing.
                      MenuKeysCase{{kDown, kF10}, 1, 2},
                      MenuKeysCase{{function(1), function(2), function(3), function(4), function(5), function(6),
                                    function(7), function(8), function(9), kEnter},
                                   3,
                                   3},
                      MenuKeysCase{{shiftFunction(10), ctrlFunction(10), function(11), kOther, kEnter}, 2, 2},
                      // Keys the menu does not use.
                      MenuKeysCase{
                          {kLeft, kRight, kTab, kShiftTab, kDel, kIns, kBackspace, kCtrlC, kCtrlHome, kEnter}, 2, 2},
                      // A matching letter selects at once; one that matches nothing is ignored.
                      MenuKeysCase{{'t'}, 1, 3}, MenuKeysCase{{'C'}, 5, 4}, MenuKeysCase{{'z', kEnter}, 2, 2},
                      // The start entry is kept inside the list.
                      MenuKeysCase{{kEnter}, 0, 1}, MenuKeysCase{{kEnter}, -3, 1}, MenuKeysCase{{kEnter}, 6, 5},
                      MenuKeysCase{{kEnter}, 99, 5}, MenuKeysCase{{kUp, kEnter}, 99, 4}));

struct HotKeyCase {
  unsigned char typed;
  std::optional<int> index;
};

class MainMenuHotKeyTest : public ::testing::TestWithParam<HotKeyCase> {};

TEST_P(MainMenuHotKeyTest, FindsTheEntry) {
  EXPECT_EQ(findHotKeyEntry(GetParam().typed, kMainMenuEntries), GetParam().index);
}

// These are positions from 0, so the entry found by c, index 1, is choice 2 in the menu. Upper and
// lower case of a letter find the same entry.
INSTANTIATE_TEST_SUITE_P(Letters, MainMenuHotKeyTest,
                         ::testing::Values(HotKeyCase{'a', 0}, HotKeyCase{'A', 0}, HotKeyCase{'c', 1},
                                           HotKeyCase{'C', 1}, HotKeyCase{'b', 2}, HotKeyCase{'m', 3},
                                           HotKeyCase{'g', 5}, HotKeyCase{'e', 7}, HotKeyCase{'t', 9},
                                           HotKeyCase{'s', 11}, HotKeyCase{'S', 11},
                                           // Every entry begins with a blank, so the space bar finds the first.
                                           HotKeyCase{' ', 0}, HotKeyCase{'x', std::nullopt},
                                           HotKeyCase{'-', std::nullopt}, HotKeyCase{'1', std::nullopt},
                                           HotKeyCase{0xA0, std::nullopt}));

class UnknownWordHotKeyTest : public ::testing::TestWithParam<HotKeyCase> {};

TEST_P(UnknownWordHotKeyTest, OnlyTheFirstCapitalOrTheLeadingBlankMatches) {
  EXPECT_EQ(findHotKeyEntry(GetParam().typed, kUnknownWordQuestions), GetParam().index);
}

// All ten questions have E as their first capital, so e can reach only the first of them. The
// letters that would tell them apart, such as the v of verbo, match nothing.
INSTANTIATE_TEST_SUITE_P(Letters, UnknownWordHotKeyTest,
                         ::testing::Values(HotKeyCase{'e', 0}, HotKeyCase{'E', 0}, HotKeyCase{' ', 0},
                                           HotKeyCase{'v', std::nullopt}, HotKeyCase{'s', std::nullopt},
                                           HotKeyCase{'u', std::nullopt}, HotKeyCase{0xA8 /* ¿ */, std::nullopt},
                                           HotKeyCase{0x82 /* é */, std::nullopt},
                                           HotKeyCase{0x90 /* É */, std::nullopt}));

TEST(FindHotKeyEntry, OnlyTheFirstCapitalOfAnEntryCounts) {
  // The capitals are searched first: b skips xAB, whose first capital is A, and finds yB. The
  // empty entry has neither a capital nor a first byte, and the search for q must get past it
  // without reading a byte.
  const std::string_view entries[] = {"xAB"_cp437, "yB"_cp437, "nocapital"_cp437, ""_cp437};
  EXPECT_EQ(findHotKeyEntry('b', entries), 1);
  EXPECT_EQ(findHotKeyEntry('A', entries), 0);
  // The second search compares the very first byte, in lower case.
  EXPECT_EQ(findHotKeyEntry('x', entries), 0);
  // The entry nocapital has no capital letter, so it is found by its first byte, and N is put in
  // lower case before the comparison.
  EXPECT_EQ(findHotKeyEntry('N', entries), 2);
  EXPECT_EQ(findHotKeyEntry('q', entries), std::nullopt);
}

TEST(ReverseAttribute, SwapsTheColoursKeepsBrightDropsBlink) {
  EXPECT_EQ(reverseAttribute(0x70), 0x07);
  EXPECT_EQ(reverseAttribute(0x74), 0x47);
  EXPECT_EQ(reverseAttribute(0xF4), 0x47);
  // In 0x1E the foreground is 6 plus the bright bit 8, and the background is 1. Swapping gives
  // background 6 and foreground 1, and the bright bit stays with the foreground: 0x69. In 0xF4 the
  // top bit is blink, which is dropped, so it gives the same 0x47 as 0x74.
  EXPECT_EQ(reverseAttribute(0x1E), 0x69);
  EXPECT_EQ(reverseAttribute(0x00), 0x00);
}

TEST(ListRoutines, CountAndWidestEntry) {
  EXPECT_EQ(listLength({}), 0);
  EXPECT_EQ(widestEntry({}), 0);
  EXPECT_EQ(listLength(kMainMenuEntries), 12);
  EXPECT_EQ(widestEntry(kMainMenuEntries), 14);
  const std::string_view bytes[] = {"añ"_cp437, "a"_cp437};
  // In code page 437 the ñ is a single byte, so the width in bytes is also the width in screen
  // columns. In UTF-8 the same text would take three bytes.
  EXPECT_EQ(widestEntry(bytes), 2);  // bytes, not UTF-8
}

TEST_F(PopupMenuTest, MainMenuIsFourteenBySeventeenAtRowTwoColumnTwo) {
  // The title sets the width: VOCABULARIO has 11 letters, plus 4 makes 15, which is more than the
  // widest entry's 14. The frame adds 2 to each direction, giving 17 columns and, with 12 entries,
  // 14 rows.
  const Screen& screen = shownMenu(kMainMenuEntries, 2, 2, 0x4F, "VOCABULARIO", 2);
  SCOPED_TRACE(screenDump(screen));
  EXPECT_EQ(screenText(screen, 2, 2, 17), "┌──VOCABULARIO──┐"_cp437);
  EXPECT_TRUE(screenAttrIs(screen, 2, 2, 17, 0x4F));
  EXPECT_EQ(screenText(screen, 15, 2, 17), "└───────────────┘"_cp437);
  for (int row = 3; row < 15; ++row) {
    EXPECT_EQ(screen.at(row, 2).ch, 0xB3);
    EXPECT_EQ(screen.at(row, 18).ch, 0xB3);
    // Each entry is padded with blanks to the interior width of 15, so the bar can cover the whole
    // row. Row 3 holds entry 0, hence the offset of 3.
    EXPECT_EQ(screenText(screen, row, 3, 15),
              std::string(kMainMenuEntries[row - 3]).append(15 - kMainMenuEntries[row - 3].size(), ' '));
  }
  // The bar covers the whole field of the start entry; the cursor is on it.
  EXPECT_TRUE(screenAttrIs(screen, 4, 3, 15, 0x07));
  EXPECT_TRUE(screenAttrIs(screen, 3, 3, 15, 0x70));
  EXPECT_TRUE(screenAttrIs(screen, 5, 3, 15, 0x70));
  EXPECT_EQ(screen.cursorRow, 4);
  EXPECT_EQ(screen.cursorCol, 3);
  // Nothing beyond the frame.
  EXPECT_EQ(screen.at(16, 2).ch, ' ');
  EXPECT_EQ(screen.at(2, 19).ch, ' ');
}

TEST_F(PopupMenuTest, ALongTitleWidensTheWindow) {
  const std::string_view entries[] = {"ab"_cp437, "cd"_cp437};
  const Screen& screen = shownMenu(entries, 3, 4, 0x5E, "UN TITULO LARGO");
  // Interior width 15 + 4, window width 21.
  EXPECT_EQ(screenText(screen, 3, 4, 21), "┌──UN TITULO LARGO──┐"_cp437);
  EXPECT_EQ(screenText(screen, 4, 5, 19), "ab                 ");
  EXPECT_TRUE(screenAttrIs(screen, 4, 5, 19, 0x07));
  EXPECT_EQ(screen.at(4, 24).ch, 0xB3);
  EXPECT_EQ(screenText(screen, 6, 4, 21), "└───────────────────┘"_cp437);
}

TEST_F(PopupMenuTest, AMenuNearTheBottomRightCornerMovesOntoTheScreen) {
  // Five entries of six bytes and an empty title: a window of 7 x 8.
  const std::string_view entries[] = {"uno   "_cp437, "dos"_cp437, "tres"_cp437, "cuatro"_cp437, "cinco"_cp437};
  // The screen has 25 rows and 80 columns, so a window of 7 x 8 can start at row 18 and column 72
  // at the latest. Both the asked row 20 and column 75 are too far and are moved back separately.
  const Screen& screen = shownMenu(entries, 20, 75, 0x5E, "");
  SCOPED_TRACE(screenDump(screen));
  EXPECT_EQ(screenText(screen, 18, 72, 8), "┌──────┐"_cp437);
  EXPECT_EQ(screenText(screen, 19, 73, 6), "uno   ");
  EXPECT_EQ(screenText(screen, 23, 73, 6), "cinco ");
  EXPECT_EQ(screenText(screen, 24, 72, 8), "└──────┘"_cp437);
}

TEST_F(PopupMenuTest, AMenuThatJustFitsStaysWhereItWasAsked) {
  const std::string_view entries[] = {"abcdef"_cp437};
  // One entry with its frame is 3 x 8, and 22 + 3 = 25 and 72 + 8 = 80 reach the edges exactly. An
  // error of one in the limit would shift the window.
  const Screen& screen = shownMenu(entries, 22, 72, 0x5E, "");
  EXPECT_EQ(screenText(screen, 22, 72, 8), "┌──────┐"_cp437);
  EXPECT_EQ(screenText(screen, 24, 72, 8), "└──────┘"_cp437);
}

TEST_F(PopupMenuTest, WithoutAFrameTheWindowIsJustTheEntries) {
  const std::string_view entries[] = {"abcdef"_cp437, "gh"_cp437};
  // A frame attribute of 0 means no frame, so the entries start in the window's own corner and no
  // rows or columns are lost to a border.
  const Screen& screen = shownMenu(entries, 24, 78, 0, "");
  // 2 x 6, moved to rows 23-24 and columns 74-79.
  EXPECT_EQ(screenText(screen, 23, 74, 6), "abcdef");
  EXPECT_TRUE(screenAttrIs(screen, 23, 74, 6, 0x07));
  EXPECT_EQ(screenText(screen, 24, 74, 6), "gh    ");
  EXPECT_TRUE(screenAttrIs(screen, 24, 74, 6, 0x70));
  EXPECT_EQ(screen.at(22, 74).ch, ' ');
  EXPECT_EQ(screen.at(23, 73).ch, ' ');
}

TEST_F(PopupMenuTest, TheChosenEntryIsLeftHighlightedUntilTheWindowCloses) {
  const Screen before = console.screen();
  terminal.press({keys::kDown, keys::kEnter});
  EXPECT_EQ(menu(kFiveEntries, 1), 2);
  // The screen shown at the last key read had the bar on the second entry.
  EXPECT_TRUE(screenAttrIs(terminal.lastShown(), 4, 3, 6, 0x47));
  EXPECT_TRUE(screenAttrIs(terminal.lastShown(), 3, 3, 6, 0x74));
  EXPECT_EQ(console.screen().cells, before.cells);
}

TEST_F(PopupMenuTest, CtrlZFailsAndClosesTheMenuWindow) {
  // A window open beneath the menu makes it possible to check that it becomes the current one
  // again and that its contents come back, even when the menu fails.
  console.openWindow(2, 0x0E, 0x1E, "", 1, 1, 23, 78);
  const Screen before = console.screen();
  terminal.press({keys::kDown, keys::kCtrlZ});
  EXPECT_EQ(menu(kFiveEntries, 1), std::nullopt);
  EXPECT_FALSE(console.isOpen(81));
  EXPECT_EQ(console.currentWindow(), 2);
  EXPECT_EQ(console.screen().cells, before.cells);
}

TEST_F(PopupMenuTest, AnEmptyListFailsWithoutOpeningAWindowOrReadingAKey) {
  const Screen before = console.screen();
  terminal.press(keys::kEnter);
  EXPECT_EQ(menu({}, 1), std::nullopt);
  EXPECT_FALSE(console.isOpen(81));
  // The Enter is still queued, so an empty list is turned down before any key is read and the key
  // remains for the next reader.
  EXPECT_EQ(terminal.keysLeft(), 1u);
  EXPECT_EQ(console.screen().cells, before.cells);
}

TEST_F(PopupMenuTest, ChoosingASeparatorGivesItsNumber) {
  // End goes to entry 12 and three times Up leads through 11 and 10 to 9. The bar does not skip
  // separators, and they can be chosen like other entries.
  terminal.press({keys::kEnd, keys::kUp, keys::kUp, keys::kUp, keys::kEnter});
  EXPECT_EQ(menu(kMainMenuEntries, 2), 9);
}

TEST_F(PopupMenuTest, UnknownWordQuestionsTakeTheSpaceBarForTheFirstEntry) {
  // Down puts the bar on entry 2, yet the blank gives 1, because it matches the leading blank of
  // the first entry and selects at once.
  terminal.press({keys::kDown, ' '});
  EXPECT_EQ(menu(kUnknownWordQuestions, 1), 1);
  terminal.press({'v', 's', keys::kDown, keys::kEnter});
  EXPECT_EQ(menu(kUnknownWordQuestions, 1), 2);
}

TEST(PressAnyKey, WritesThePromptTwoRowsDownAndConsumesAnExtendedKeyWhole) {
  ScriptedTerminal terminal;
  Console console{terminal};
  // The frame puts the interior at row 2, column 2, so the text stands in row 2 and the prompt in
  // row 4. The window attribute is 0x00, so the 0x0E of the prompt cannot come from the window.
  console.openWindow(2, 0x00, 0x1E, "", 1, 1, 23, 78);
  console.writeText("lista");
  terminal.press({keys::kUp, 'x'});
  EXPECT_TRUE(pressAnyKey(console));
  const std::string_view prompt = "  >> Pulsa cualquier tecla... "_cp437;
  const Screen& screen = console.screen();
  EXPECT_EQ(screenText(screen, 4, 2, prompt.size()), prompt);
  EXPECT_TRUE(screenAttrIs(screen, 4, 2, prompt.size(), 0x0E));
  EXPECT_EQ(screen.at(3, 2).ch, ' ');
  // If only part of the Up key had been taken, this would return the rest of it instead of x.
  EXPECT_EQ(console.readChar(), 'x');
}

TEST(PressAnyKey, APasteDoesNotGoOnItIsDroppedWithABeep) {
  ScriptedTerminal terminal;
  Console console{terminal};
  terminal.paste("s\n");
  terminal.press('x');
  EXPECT_TRUE(pressAnyKey(console));
  EXPECT_EQ(terminal.keysLeft(), 0u);  // the wait ended on the typed key
  EXPECT_EQ(terminal.bells(), 1);
}

TEST(PressAnyKey, FailsOnCtrlZ) {
  ScriptedTerminal terminal;
  Console console{terminal};
  // Ctrl-Z is the one key here that makes the wait fail, so a caller can tell the end of input
  // from a key that means go on.
  terminal.press(keys::kCtrlZ);
  EXPECT_FALSE(pressAnyKey(console));
}

}  // namespace
}  // namespace querval
