/*
 * Draws connectors, clipped text and word blocks into the analysis window and compares the result
 * with a hand-written picture of it. Each drawing test calls the primitives on the console, sets
 * the same cells in the expected window, and lets it compare the whole interior, so a stray
 * character or a changed attribute fails as well as a missing one. Rows and columns are those of
 * the interior, counted from 0.
 */
#include "syntax/drawing_primitives.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/cp437.h"
#include "expected_window.h"
#include "support/scripted_terminal.h"

namespace querval {
namespace {

using test_support::ExpectedWindow;

class DrawingPrimitivesTest : public ::testing::Test {
 protected:
  DrawingPrimitivesTest() { test_support::openAnalysisWindow(console); }
  ScriptedTerminal terminal;
  Console console{terminal};
  ExpectedWindow expected;
};

TEST_F(DrawingPrimitivesTest, ConnectorFromRootDownToTheLeft) {
  // The upper end's row is drawn and the lower end's is not. The bend lies halfway, on row (0 + 4)
  // / 2 = 2, which leaves rows 0 and 1 for the upper bar and row 3 for the lower one.
  drawConnector(console, 0, 19, 4, 9);
  expected.bar(0, 19).bar(1, 19).lines(2, 9, "+---------+").bar(3, 9);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, ConnectorFromChildUpToTheRight) {
  drawConnector(console, 8, 5, 4, 9);
  expected.bar(4, 9).bar(5, 9).lines(6, 5, "+---+").bar(7, 5);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, ConnectorInOneColumnIsABarWithoutCorners) {
  drawConnector(console, 6, 14, 4, 14);
  expected.bar(4, 14).bar(5, 14);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, LinesKeepTheAttributeOfTheirCells) {
  // Gives one cell another attribute first, to show that the bar replaces the character alone.
  console.putAttrAt(4, 14, 0x1E);
  drawVerticalBar(console, 4, 5, 14);
  drawHorizontalBar(console, 3, 3, 10);  // equal ends: nothing
  drawVerticalBar(console, 7, 7, 10);
  expected.text(4, 14, "|", 0x1E);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, CentringsDifferOnlyForEvenLengths) {
  // Four characters around column 10 start at 10 - 3 / 2 = 9 when centred and at 10 - 4 / 2 = 8
  // when leaning left. With three characters both give 9.
  writeCentered(console, 1, 10, "abcd", 0x1E);
  writeCenteredLeft(console, 2, 10, "abcd", 0x1E);
  writeCentered(console, 3, 10, "abc", 0x1E);
  writeCenteredLeft(console, 4, 10, "abc", 0x1E);
  writeCentered(console, 5, 10, "", 0x1E);
  writeCenteredLeft(console, 6, 10, "", 0x1E);
  expected.text(1, 9, "abcd", 0x1E).text(2, 8, "abcd", 0x1E).text(3, 9, "abc", 0x1E).text(4, 9, "abc", 0x1E);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, TextIsCutAtTheLastColumnOfTheArea) {
  // The drawing area ends at column 75, short of the window's last column 77, so six of the ten
  // digits fit.
  putClippedText(console, 3, 70, "0123456789", 0x70);
  putClippedText(console, 5, 74, "ab", 0x70);
  putClippedText(console, 6, 76, "ab", 0x70);
  putClippedChar(console, 7, 76, 'x');
  putClippedChar(console, 7, 77, 'x');
  expected.text(3, 70, "012345", 0x70).text(5, 74, "ab", 0x70);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, TextStartingLeftOfTheAreaIsNotWrittenAtAll) {
  writeCentered(console, 2, 0, "abcd", 0x70);       // starts at -1
  writeCenteredLeft(console, 3, 1, "abcde", 0x70);  // starts at -1
  // Clipping on the left is all or nothing: "def" would fit from column 0 on, yet the text is
  // dropped whole.
  putClippedText(console, 4, -3, "abcdef", 0x70);
  putClippedChar(console, 5, -1, 'x');
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, NothingIsWrittenBelowRow22) {
  // A copy, since the drawing below changes the console's own screen.
  const Screen before = console.screen();
  drawVerticalBar(console, 20, 30, 5);
  putClippedText(console, 23, 0, "abc", 0x70);
  putClippedText(console, -1, 0, "abc", 0x70);
  // The block takes three rows, 21 to 23: label and dashes fit, the word is dropped.
  drawWordBlock(console, 21, 40, " SUST "_cp437, "perro");
  expected.bar(20, 5).bar(21, 5).bar(22, 5);
  expected.text(21, 38, " SUST ", 0x21).text(22, 38, "------", 0x07);
  EXPECT_TRUE(expected.matches(console));
  // The frame below the window is untouched as well.
  const Screen& after = console.screen();
  for (int c = 0; c < kScreenCols; ++c) EXPECT_EQ(after.at(24, c), before.at(24, c)) << c;
}

TEST_F(DrawingPrimitivesTest, DashesHaveOneDashPerByte) {
  // In code page 437 the accented letter is one byte, so the dashes match the label's width on the
  // screen.
  EXPECT_EQ(dashesFor(" NúCL "_cp437), "------");
  EXPECT_EQ(dashesFor(""), "");
}

TEST_F(DrawingPrimitivesTest, WordBlockWithWordShorterThanLabel) {
  drawWordBlock(console, 8, 5, " MODIF "_cp437, "mi");
  drawWordBlock(console, 12, 20, " SUST "_cp437, "el");  // even label: centred; word leans left
  expected.text(8, 2, " MODIF ", 0x21).text(9, 2, "-------", 0x07).text(10, 4, "mi", 0x70);
  expected.text(12, 18, " SUST ", 0x21).text(13, 18, "------", 0x07).text(14, 19, "el", 0x70);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, WordBlockWithWordAsLongAsLabel) {
  drawWordBlock(console, 8, 14, " NúCL "_cp437, "abuelo");
  expected.text(8, 12, " NúCL "_cp437, 0x21).text(9, 12, "------", 0x07).text(10, 12, "abuelo", 0x70);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, WordBlockWithWordLongerThanLabel) {
  // A word at least as long as its label sets the left edge for the whole block: 8 characters
  // around 40 start at 40 - 7 / 2 = 37, and the label moves there from its own 38.
  drawWordBlock(console, 4, 40, " SUST "_cp437, "despacio");
  expected.text(4, 37, " SUST ", 0x21).text(5, 37, "------", 0x07).text(6, 37, "despacio", 0x70);
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(DrawingPrimitivesTest, DrawingLeavesTheCursorWhereItWas) {
  console.setCursor(3, 7);
  drawConnector(console, 0, 19, 4, 9);
  drawWordBlock(console, 8, 5, " MODIF "_cp437, "mi");
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorCol(), 7);
}

}  // namespace
}  // namespace querval
