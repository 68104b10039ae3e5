// The harness itself, on plain shell commands.
#include "tmux_session.h"

#include <gtest/gtest.h>

namespace querval::e2e {
namespace {

TEST(TmuxSessionTest, ShowsWhatACommandPrintsAndGivesItsExitStatus) {
  // The doubled backslashes leave \n for the shell's printf to interpret. The exit ends the inner
  // shell, and its 3 reaches the status file.
  TmuxSession session("printf 'uno\\ndos ñandú ┌─┐\\n'; exit 3");
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 3);
  const auto lines = session.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "uno");
  EXPECT_EQ(lines[1], "dos ñandú ┌─┐");
}

TEST(TmuxSessionTest, PaneIsEightyByTwentyFiveWithTheTerminalAsked) {
  TmuxSession session("tput cols; tput lines; echo $TERM; sleep 10");
  // TERM is printed last, so both sizes are on the pane once it shows. The 25 lines depend on the
  // status line being off.
  ASSERT_TRUE(session.waitForText("tmux-256color"));
  const auto lines = session.lines();
  EXPECT_EQ(lines[0], "80");
  EXPECT_EQ(lines[1], "25");
}

TEST(TmuxSessionTest, KeysReachTheProgram) {
  TmuxSession session("read line; echo \"got:$line\"; sleep 10");
  session.typeText("hola");
  session.sendKeys({"Enter"});
  EXPECT_TRUE(session.waitForText("got:hola"));
}

TEST(TmuxSessionTest, CellsCarryTheColoursAsPcAttributes) {
  // Red on blue, then bright yellow on black, then reverse video.
  TmuxSession session("printf '\\033[31;44mA\\033[0m\\033[93;40mB\\033[0m\\033[7mC\\033[0m\\n'; sleep 10");
  ASSERT_TRUE(session.waitForText("ABC"));
  const PaneCells cells = session.cells();
  EXPECT_EQ(cells[0][0].ch, U'A');
  // Red is PC colour 4 and blue 1, so 4 | 1 << 4 = 0x14. Code 93 gives 6 | 8 = 0x0E, and reverse
  // swaps the default 7 and 0 into 0x70.
  EXPECT_EQ(cells[0][0].attr, 0x14);
  EXPECT_EQ(cells[0][1].attr, 0x0E);
  EXPECT_EQ(cells[0][2].attr, 0x70);
}

TEST(TmuxSessionTest, WaitingForMissingTextFailsWithThePane) {
  TmuxSession session("echo presente; sleep 10");
  ASSERT_TRUE(session.waitForText("presente"));
  // The short timeout keeps this expected failure quick. Its message must quote the pane, which
  // holds the other word.
  const auto result = session.waitForText("ausente", std::chrono::milliseconds(200));
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("presente"), std::string::npos);
}

TEST(CapturedPaneTest, ParsesSgrSequencesIntoCells) {
  const PaneCells cells = parseCapturedPane("\033[1;34;47mé\033[m \033[38;5;12;48;5;4m─\033[5mZ\n\033[0mq", 4, 2);
  // Characters of several bytes must fill one cell, or the columns checked below would shift.
  EXPECT_EQ(cells[0][0].ch, U'é');
  EXPECT_EQ(cells[0][0].attr, 0x79);  // bold blue on light grey
  EXPECT_EQ(cells[0][1].attr, 0x07);
  EXPECT_EQ(cells[0][2].ch, U'─');
  EXPECT_EQ(cells[0][2].attr, 0x19);  // palette 12 is bright blue, on blue
  // Blink adds 0x80 to the 0x19 still in force from the cell before.
  EXPECT_EQ(cells[0][3].attr, 0x99);
  EXPECT_EQ(cells[1][0].ch, U'q');
  // Cells after the q were not in the captured text and read as blanks.
  EXPECT_EQ(rowText(cells, 1), "q   ");
  EXPECT_EQ(cellText(cells, 0, 1, 2), " ─");
}

}  // namespace
}  // namespace querval::e2e
