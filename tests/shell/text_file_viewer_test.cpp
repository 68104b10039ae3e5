/*
 * Runs the help and tutorial commands, and the viewer beneath them, against scripted keys and
 * checks the cells they paint. Keys are queued before the call, because the code under test waits
 * for one before it returns. What stood on the screen during that wait is read from
 * terminal.lastShown(); what the call leaves behind is read from console.screen(). The fixture
 * makes an empty temporary folder the current directory, so a file is missing unless the test
 * writes it first.
 */
#include "shell/text_file_viewer.h"

#include "console/cp437.h"
#include "shell/main_commands.h"
#include "shell/shell_fixture.h"

namespace querval {
namespace {

using test_support::kWorkLeft;
using test_support::kWorkTop;
using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

class TextFileViewerTest : public test_support::ShellFixture {
 protected:
  // A run of the work window's interior as shown at the last key read.
  std::string shownText(int row, int col, int length) {
    // Interior positions become screen positions by adding 2 to each: row 6, column 16 is read at
    // screen row 8, column 18.
    return screenText(terminal.lastShown(), kWorkTop + row, kWorkLeft + col, length);
  }
  bool shownAttrIs(int row, int col, int length, Attr attr) {
    return screenAttrIs(terminal.lastShown(), kWorkTop + row, kWorkLeft + col, length, attr);
  }
};

TEST_F(TextFileViewerTest, AMissingHelpFileShowsTheNotFoundPage) {
  terminal.press('x');
  helpCommand(console);
  SCOPED_TRACE(screenDump(terminal.lastShown()));
  const std::string_view title = "            NO   PUEDO   AYUDARTE "_cp437;
  const std::string_view because = "         Porque no encuentro el archivo:"_cp437;
  const std::string_view goOn = "      Pulsa una tecla para continuar... "_cp437;
  EXPECT_TRUE(shownAttrIs(0, 0, 76, 0x1F));
  EXPECT_TRUE(shownAttrIs(1, 0, 76, 0x1F));
  EXPECT_EQ(shownText(2, 0, 76), padded(title, 76));
  EXPECT_TRUE(shownAttrIs(2, 0, 76, 0x1F));
  EXPECT_EQ(shownText(4, 0, 76), padded(because, 76));
  // In code page 437 a character is one byte, so size() counts cells: 40 in 0x07 here and the
  // remaining 36 in 0x1F.
  EXPECT_TRUE(shownAttrIs(4, 0, because.size(), 0x07));
  EXPECT_TRUE(shownAttrIs(4, because.size(), 76 - because.size(), 0x1F));
  // Row 6: one grey blank, then 15 blanks, the name and 5 blanks in green.
  EXPECT_EQ(shownText(6, 0, 76), padded(std::string(16, ' ') + "analisis.hlp", 76));
  EXPECT_TRUE(shownAttrIs(6, 0, 1, 0x07));
  EXPECT_TRUE(shownAttrIs(6, 1, 32, 0x02));
  EXPECT_TRUE(shownAttrIs(6, 33, 43, 0x1F));
  EXPECT_TRUE(shownAttrIs(8, 0, 9, 0x07));
  EXPECT_TRUE(shownAttrIs(8, 9, 67, 0x1F));
  EXPECT_EQ(shownText(10, 0, 76), padded(goOn, 76));
  EXPECT_TRUE(shownAttrIs(10, 0, 76, 0x1F));
  for (int row : {3, 5, 7, 9, 11, 20}) EXPECT_TRUE(shownAttrIs(row, 0, 76, 0x1F)) << row;
  EXPECT_EQ(terminal.bells(), 0);
  // Afterwards the work window is current and clear.
  EXPECT_EQ(console.currentWindow(), 2);
  // Row 2 held the title while the page was up, so blanks here mean it was erased on the way out.
  EXPECT_EQ(screenText(console.screen(), kWorkTop + 2, kWorkLeft, 76), std::string(76, ' '));
}

TEST_F(TextFileViewerTest, TheTutorialPageNamesTheTutorialFile) {
  // The 'q' is a marker behind the extended key: if part of Down were left unread, readChar below
  // would return that instead.
  terminal.press({keys::kDown, 'q'});
  tutorialCommand(console);
  EXPECT_EQ(shownText(6, 16, 12), "analisis.tut");
  EXPECT_EQ(console.readChar(), 'q');  // the extended key was read whole
}

TEST_F(TextFileViewerTest, AnExistingFileOpensInTheViewerUntilF10) {
  writeFile("analisis.hlp", "Primera línea\r\nSegunda"_cp437);
  terminal.press(keys::kF10);
  helpCommand(console);
  EXPECT_EQ(shownText(0, 0, 14), "Primera línea "_cp437);
  EXPECT_EQ(shownText(1, 0, 8), "Segunda ");
  EXPECT_TRUE(shownAttrIs(0, 0, 14, 0x1F));
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(console.currentWindow(), 2);
  EXPECT_EQ(screenText(console.screen(), kWorkTop, kWorkLeft, 76), std::string(76, ' '));
}

TEST_F(TextFileViewerTest, AnEmptyTutorialOpensAnEmptyViewer) {
  writeFile("analisis.tut", "");
  terminal.press(keys::kF10);
  EXPECT_TRUE(showTextFile(console, "analisis.tut"));
  EXPECT_EQ(shownText(0, 0, 76), std::string(76, ' '));
  // The not-found page puts its title on row 2, so a blank row tells an empty file from a missing
  // one.
  EXPECT_EQ(shownText(2, 0, 76), std::string(76, ' '));
}

TEST_F(TextFileViewerTest, CtrlZOnTheNotFoundPageFailsAndLeavesThePage) {
  terminal.press(keys::kCtrlZ);
  EXPECT_FALSE(showTextFile(console, "analisis.hlp"));
  EXPECT_EQ(console.currentWindow(), 2);
  EXPECT_EQ(screenText(console.screen(), kWorkTop + 6, kWorkLeft + 16, 12), "analisis.hlp");
}

}  // namespace
}  // namespace querval
