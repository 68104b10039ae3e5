/*
 * Opens windows on a Console over a scripted terminal, writes into them and reads the resulting
 * cells, cursor and sizes back. openWindow() takes the number, the text and frame attributes, the
 * title, then row, column, height and width. With a frame attribute of 0 the whole rectangle can
 * be written; otherwise the frame takes one cell on each side. Each test starts with a new
 * terminal and console.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/console.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenText;

class WindowTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  // Must stay below `terminal`: members are built in the order declared, and this one is built
  // from it.
  Console console{terminal};
};

TEST_F(WindowTest, FrameAndTitleAreDrawnInTheFrameAttribute) {
  // clang-format off
  console.openWindow(5, 0x0E, 0x1E, "AB", 2, 10, 4, 8);
  const Screen& s = console.screen();
  // The title is centred: six cells between the corners less two for "AB" leave two line cells on
  // each side. "AB" stands in a literal of its own because A and B are hex digits and would join
  // the escape before them.
  EXPECT_EQ(screenText(s, 2, 10, 8), "\xDA\xC4\xC4" "AB" "\xC4\xC4\xBF");
  EXPECT_EQ(screenText(s, 3, 10, 8), "\xB3      \xB3");
  EXPECT_EQ(screenText(s, 5, 10, 8), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  EXPECT_TRUE(screenAttrIs(s, 2, 10, 8, 0x1E));
  EXPECT_TRUE(screenAttrIs(s, 3, 11, 6, 0x0E));
  EXPECT_EQ(console.windowHeight(), 2);
  EXPECT_EQ(console.windowWidth(), 6);
  // clang-format on
}

TEST_F(WindowTest, UnframedWindowUsesItsWholeRectangle) {
  console.openWindow(81, 0x70, 0, "", 1, 1, 3, 5);
  EXPECT_EQ(console.windowHeight(), 3);
  EXPECT_EQ(console.windowWidth(), 5);
  EXPECT_TRUE(screenAttrIs(console.screen(), 1, 1, 5, 0x70));
}

TEST_F(WindowTest, SelectBringsBackContentsAttributeAndCursorAndCloseUncovers) {
  console.openWindow(1, 0x0E, 0x1E, "", 0, 0, 10, 20);
  console.writeText("uno");
  console.openWindow(2, 0x1F, 0x1E, "", 0, 0, 10, 20);
  console.writeText("dos");
  EXPECT_EQ(screenText(console.screen(), 1, 1, 3), "dos");
  // Both windows cover the same rectangle, so this must restore the cells that "dos" covered as
  // well as the attribute and the cursor, which stands at column 3 after "uno".
  console.selectWindow(1);
  EXPECT_EQ(screenText(console.screen(), 1, 1, 3), "uno");
  EXPECT_EQ(console.attribute(), 0x0E);
  EXPECT_EQ(console.cursorCol(), 3);
  console.selectWindow(2);
  console.closeWindow();
  EXPECT_EQ(console.currentWindow(), 1);
  EXPECT_EQ(screenText(console.screen(), 1, 1, 3), "uno");
  console.closeWindow(1);
  EXPECT_EQ(screenText(console.screen(), 1, 1, 3), "   ");
  // With no window left, the bare screen shows again in 0x07.
  EXPECT_EQ(console.screen().at(1, 1).attr, 0x07);
}

TEST_F(WindowTest, WriteWrapsAtTheRightEdgeAndScrollsOnTheLastRow) {
  console.openWindow(1, 0x0E, 0, "", 0, 0, 2, 4);
  console.writeText("abcdef");
  EXPECT_EQ(test_support::windowText(console, 0, 0, 4), "abcd");
  EXPECT_EQ(test_support::windowText(console, 1, 0, 4), "ef  ");
  // The cursor is on the last row, so the line feed scrolls: "abcd" is lost, "ef" moves up and
  // "xy" starts on the emptied row.
  console.writeText("\nxy");
  EXPECT_EQ(test_support::windowText(console, 0, 0, 4), "ef  ");
  EXPECT_EQ(test_support::windowText(console, 1, 0, 4), "xy  ");
}

TEST_F(WindowTest, NumbersAreWrittenAsIntegersAndAsRealsInGStyle) {
  console.openWindow(1, 0x0E, 0, "", 0, 0, 2, 40);
  console.writeText(42);
  console.writeText(" ");
  console.writeText(26.0);
  console.writeText(" ");
  // As with printf's %g, a real keeps six significant digits, and 26.0 loses its decimal point.
  console.writeText(1234567.0);
  EXPECT_EQ(test_support::windowText(console, 0, 0, 16), std::string("42 26 1.23457e+06").substr(0, 16));
}

TEST_F(WindowTest, PutFieldCutsOrPadsAndLeavesCursorAndAttributes) {
  console.openWindow(1, 0x70, 0, "", 0, 0, 2, 10);
  console.putAttrAt(0, 3, 0x07);
  // Six characters in a field of four: "abcd" is written. The cell at column 3 gets a new
  // character but keeps its 0x07.
  console.putFieldAt(0, 1, 4, "abcdef");
  console.putFieldAt(1, 1, 4, "ab");
  EXPECT_EQ(test_support::windowText(console, 0, 0, 6), " abcd ");
  EXPECT_EQ(test_support::windowText(console, 1, 0, 6), " ab   ");
  EXPECT_EQ(console.cellAt(0, 3).attr, 0x07);
  EXPECT_EQ(console.cursorRow(), 0);
  EXPECT_EQ(console.cursorCol(), 0);
}

// What each way of writing leaves as written: the rows down to the last one
// written, and of each row its cells up to the last one written.
TEST_F(WindowTest, WrittenCellsReachTheLastCellWrittenSinceTheClearing) {
  struct Case {
    const char* what;
    void (*write)(Console&);
    int rows;
    // One past the last column written, so 'x' at column 4 gives 5.
    std::vector<std::size_t> ends;  // of rows 0 to 3
  };
  // A field counts with its padding: "ab" in four cells from column 1 ends at 5. Twelve characters
  // wrap into 10 and 2. A write outside the window marks nothing, and a scroll marks every row
  // whole.
  const Case cases[] = {
      {"nothing", [](Console&) {}, 0, {0, 0, 0, 0}},
      {"a character", [](Console& c) { c.putCharAt(2, 4, 'x'); }, 3, {0, 0, 5, 0}},
      {"an attribute", [](Console& c) { c.putAttrAt(1, 7, 0x1F); }, 2, {0, 8, 0, 0}},
      {"outside the window", [](Console& c) { c.putCharAt(9, 40, 'x'); }, 0, {0, 0, 0, 0}},
      {"text that wraps", [](Console& c) { c.writeText("0123456789ab"); }, 2, {10, 2, 0, 0}},
      {"a field", [](Console& c) { c.putFieldAt(3, 1, 4, "ab"); }, 4, {0, 0, 0, 5}},
      {"a cleared window", [](Console& c) { c.putCharAt(2, 4, 'x'), c.clearWindow(); }, 0, {0, 0, 0, 0}},
      {"a scroll", [](Console& c) { c.setCursor(3, 9), c.writeText("\n"); }, 4, {10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    console.openWindow(7, 0x07, 0x1E, "", 0, 0, 6, 12);  // 4 rows of 10 cells
    c.write(console);
    EXPECT_EQ(console.writtenRows(), c.rows) << c.what;
    for (int row = 0; row < 4; ++row) {
      const auto written = console.writtenCells(row);
      EXPECT_EQ(written.size(), c.ends[row]) << c.what << ", row " << row;
      // The written cells must be the front part of the row itself, not a copy.
      EXPECT_EQ(written.data(), console.rowCells(row).data()) << c.what << ", row " << row;
    }
    // Row 4 lies just past the last row, and asking for it gives an empty range.
    EXPECT_TRUE(console.writtenCells(4).empty()) << c.what;
    console.closeWindow();
  }
}

TEST_F(WindowTest, ReadCharGivesExtendedKeysAsZeroThenScanCodeAndFailsOnCtrlZ) {
  terminal.press({'a', keys::kF10, keys::kCtrlZ});
  EXPECT_EQ(console.readChar(), 'a');
  // F10 is one key press but two reads, so the console must keep the scan code 68 for the next
  // call.
  EXPECT_EQ(console.readChar(), 0);
  EXPECT_EQ(console.readChar(), 68);
  EXPECT_EQ(console.readChar(), std::nullopt);
}

}  // namespace
}  // namespace querval
