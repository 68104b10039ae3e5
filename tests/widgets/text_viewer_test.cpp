/*
 * Runs the text viewer on scripted keys and checks which part of the text the window shows. Most
 * tests let the keys run out, so that viewText stops with an exception at its next read and leaves
 * the page on the screen for checking. Each call starts at the top left of the text again, so the
 * calls within a test do not build on one another.
 */
#include "widgets/text_viewer.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"

namespace querval {
namespace {

using test_support::windowText;

// A window of 5 interior rows (4 of text and the status line) and 20 columns.
class TextViewerTest : public ::testing::Test {
 protected:
  TextViewerTest() {
    console.openWindow(2, 0x1F, 0x1E, "", 1, 1, 7, 22);
    for (int i = 1; i <= 10; ++i) text += "linea " + std::to_string(i) + "\r\n";
  }
  // Row `row` as it shows when the viewer waits for the key after `keys`.
  std::string rowShownAfter(std::initializer_list<ScriptedKey> keys, int row) {
    terminal.press(keys);
    EXPECT_THROW(viewText(console, text), ScriptExhausted);
    // Eight columns are enough to tell linea 1 from linea 10, since the blank after the 1 is
    // compared too.
    return windowText(console, row, 0, 8);
  }
  ScriptedTerminal terminal;
  Console console{terminal};
  std::string text;
};

TEST_F(TextViewerTest, ShowsTheFirstLinesWithoutCarriageReturns) {
  EXPECT_EQ(rowShownAfter({}, 0), "linea 1 ");
  EXPECT_EQ(rowShownAfter({}, 3), "linea 4 ");
  EXPECT_EQ(console.cellAt(0, 0).attr, 0x1F);
}

TEST_F(TextViewerTest, ScrollsByRowsAndPagesWithinTheText) {
  EXPECT_EQ(rowShownAfter({keys::kDown, keys::kDown}, 0), "linea 3 ");
  EXPECT_EQ(rowShownAfter({keys::kDown, keys::kUp, keys::kUp}, 0), "linea 1 ");
  EXPECT_EQ(rowShownAfter({keys::kPgDn}, 0), "linea 5 ");
  // With 10 lines and 4 text rows the top line can be at most 10 - 4 + 1 = 7. The pages therefore
  // go 1, 5, 7 and stay there, and the line end after linea 10 adds no empty line.
  EXPECT_EQ(rowShownAfter({keys::kPgDn, keys::kPgDn, keys::kPgDn}, 0), "linea 7 ");  // the last page
  EXPECT_EQ(rowShownAfter({keys::kPgDn, keys::kPgDn, keys::kPgDn}, 3), "linea 10");
  EXPECT_EQ(rowShownAfter({keys::kEnd}, 0), "linea 7 ");
  EXPECT_EQ(rowShownAfter({keys::kEnd, keys::kPgUp}, 0), "linea 3 ");
  EXPECT_EQ(rowShownAfter({keys::kEnd, keys::kHome}, 0), "linea 1 ");
}

TEST_F(TextViewerTest, ScrollsSidewaysUpToTheWidestLine) {
  text = "0123456789abcdefghijklmnopqrstuvwxyz\ncorta\n";
  EXPECT_EQ(rowShownAfter({keys::kRight}, 0), "12345678");
  for (int i = 0; i < 30; ++i) terminal.press(keys::kRight);
  EXPECT_THROW(viewText(console, text), ScriptExhausted);
  // The line has 36 characters and the window 20 columns, so the view can move 16 to the right,
  // where the g stands. The other 14 presses change nothing.
  EXPECT_EQ(windowText(console, 0, 0, 20), "ghijklmnopqrstuvwxyz");
  EXPECT_EQ(rowShownAfter({keys::kEnd, keys::kRight, keys::kRight, keys::kLeft}, 0),
            "123456789abcdefghijk"_cp437.substr(0, 8));
}

TEST_F(TextViewerTest, StatusLineInReverseTellsHowToLeave) {
  rowShownAfter({keys::kDown}, 0);
  // The window is narrower than the status line, which is cut after 20 columns, in the middle of
  // the word Líneas.
  EXPECT_EQ(windowText(console, 4, 0, 20), " F10/Esc: salir   L\xA1");
  for (int col = 0; col < 20; ++col) EXPECT_EQ(console.cellAt(4, col).attr, 0x70);
}

TEST_F(TextViewerTest, StatusLineCountsTheShownLines) {
  console.openWindow(2, 0x1F, 0x1E, "", 1, 1, 7, 60);
  terminal.press(keys::kDown);
  EXPECT_THROW(viewText(console, text), ScriptExhausted);
  EXPECT_EQ(windowText(console, 4, 0, 33), " F10/Esc: salir   Líneas 2-5 de 10"_cp437.substr(0, 33));
}

TEST_F(TextViewerTest, OnlyF10AndEscEndItAndThePageStaysShown) {
  for (const Key key : {keys::kF10, keys::kEsc}) {
    // The x, Ctrl-Z, Enter and F9 neither end the viewer nor move the page, so the single Down
    // still decides what is shown.
    terminal.press({keys::kDown, 'x', keys::kCtrlZ, keys::kEnter, keys::function(9), key, 'y'});
    viewText(console, text);
    // The key after the one that ended it is still there to read.
    EXPECT_EQ(terminal.keysLeft(), 1u);
    EXPECT_EQ(console.readChar(), 'y');
    // The page as the last key left it: scrolled down by one row.
    EXPECT_EQ(windowText(console, 0, 0, 8), "linea 2 ");
    EXPECT_EQ(windowText(console, 3, 0, 8), "linea 5 ");
    EXPECT_EQ(console.cellAt(0, 0).attr, 0x1F);
  }
}

}  // namespace
}  // namespace querval
