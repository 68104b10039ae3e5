// The program on a real terminal: the fixed screen, the main menu and its
// highlight, choosing, the exit question and a clean exit.
#include <gtest/gtest.h>

#include <string>

#include "tmux_session.h"

namespace querval::e2e {
namespace {

// Starts the program afresh for each test and checks what it draws and how it answers keys. The
// fixture's constructor has already waited for the menu when a test body begins. After sending
// keys, tests poll the screen, since the program draws in its own time. The highlight exists only
// as cell attributes, so highlightOn() captures cells and has entryHas() judge each entry. No test
// writes a vocabulary file, and those that choose "  Cargar " rely on that.
const std::string kQuerval = QUERVAL_BINARY;
// Printed before the program starts, so that the last screen can show whether the terminal's
// earlier contents came back.
const std::string kBefore = "ANTES DE QUERVAL";

// The main menu's interior: screen rows 3 to 14, columns 3 to 17.
constexpr int kMenuTop = 3, kMenuLeft = 3, kMenuWidth = 15;
// The high digit is the background and the low one the foreground: black on light grey, and the
// reverse for the highlight.
constexpr Attr kMenuAttr = 0x70, kHighlightAttr = 0x07;

// Takes a string, not a char, because a line character such as "─" is several bytes in UTF-8.
std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class FoundationTest : public ::testing::Test {
 protected:
  // Uses EXPECT_TRUE because the ASSERT macros return from the function, which a constructor does
  // not allow.
  FoundationTest() : session("echo " + kBefore + "; " + kQuerval, inFolder()) {
    EXPECT_TRUE(session.waitForText("VOCABULARIO"));
  }
  TmuxSession::Options inFolder() const {
    TmuxSession::Options options;
    options.workingDirectory = folder.path();
    return options;
  }
  // Entries count from 1 and screen rows from 0: entry 1 is row 3, entry 12 is row 14. One cell
  // with another attribute is enough for false.
  bool entryHas(const PaneCells& cells, int entry, Attr attr) {
    for (int col = kMenuLeft; col < kMenuLeft + kMenuWidth; ++col)
      if (cells[kMenuTop + entry - 1][col].attr != attr) return false;
    return true;
  }
  // Waits until `entry` (1 to 12) is the highlighted one, and no other.
  ::testing::AssertionResult highlightOn(int entry) {
    return session.waitUntil(
        [&] {
          // All twelve entries are judged on one capture, so a highlight caught in mid-move cannot
          // be pieced together from two screens.
          const PaneCells cells = session.cells();
          for (int e = 1; e <= 12; ++e)
            if (!entryHas(cells, e, e == entry ? kHighlightAttr : kMenuAttr)) return false;
          return true;
        },
        "the highlight on entry " + std::to_string(entry));
  }
  // Must stay above the session: members are built in this order, and inFolder() reads the
  // folder's path while the session is being built.
  TemporaryFolder folder;
  TmuxSession session;
};

TEST_F(FoundationTest, TheTitleIsCentredInTheTopFrame) {
  const auto lines = session.lines();
  ASSERT_FALSE(lines.empty());
  // 1 + 30 + 17 + 31 + 1 makes 80 columns; the 61 cells left beside the title are odd in number,
  // so the right side gets the extra one.
  EXPECT_EQ(lines[0], "┌" + repeated("─", 30) + "──── QUERVAL ────" + repeated("─", 31) + "┐");
  const PaneCells cells = session.cells();
  for (int col = 0; col < 80; ++col) EXPECT_EQ(cells[0][col].attr, 0x1E) << "column " << col;
  EXPECT_EQ(lines[24], "└" + repeated("─", 78) + "┘");
}

TEST_F(FoundationTest, TheMainMenuShowsItsEntriesWithCargarHighlighted) {
  const auto lines = session.lines();
  const char* entries[] = {"  ANALIZAR     ", "  Cargar       ", "  Borrar       ", "  Mostrar      ",
                           "  Actualizar   ", "  Grabar       ", "  -----------  ", "  Editar       ",
                           "  -----------  ", "  Tutorial     ", "  Ayuda        ", "  SALIR        "};
  const PaneCells menu = session.cells();
  for (int i = 0; i < 12; ++i) {
    // The trailing blanks are compared too, since they are part of the 15 cells that the highlight
    // covers.
    EXPECT_EQ(cellText(menu, kMenuTop + i, kMenuLeft, kMenuWidth), entries[i]);
  }
  EXPECT_NE(lines[2].find("┌──VOCABULARIO──┐"), std::string::npos) << lines[2];
  EXPECT_TRUE(highlightOn(2));
  const PaneCells cells = session.cells();
  EXPECT_EQ(cells[2][2].attr, 0x4F);    // the menu's frame
  EXPECT_EQ(cells[10][40].attr, 0x00);  // the work window, cleared to black
}

TEST_F(FoundationTest, DownAndUpMoveTheHighlightWithoutWrapping) {
  session.sendKeys({"Down"});
  EXPECT_TRUE(highlightOn(3));
  // From entry 3 two Ups reach entry 1; the next Up has to stay there.
  session.sendKeys({"Up", "Up"});
  EXPECT_TRUE(highlightOn(1));
  session.sendKeys({"Up"});
  EXPECT_TRUE(highlightOn(1));
  session.sendKeys({"End"});
  EXPECT_TRUE(highlightOn(12));
  session.sendKeys({"Down"});
  EXPECT_TRUE(highlightOn(12));
  session.sendKeys({"Home"});
  EXPECT_TRUE(highlightOn(1));
}

TEST_F(FoundationTest, ChoosingCargarWithoutTheFileReportsItAndAKeyBringsTheMenuBack) {
  // Down and Up cancel out, so Enter chooses entry 2, "  Cargar ", in a folder without the file.
  session.sendKeys({"Down", "Up", "Enter"});
  ASSERT_TRUE(session.waitForText("NO ENCUENTRO ANALISIS.LEN"));
  EXPECT_TRUE(session.waitForText("Pulse return para volver al menú:"));
  session.sendKeys({"x"});
  ASSERT_TRUE(
      session.waitUntil([&] { return session.text().find("NO CARGADO") == std::string::npos; }, "the message to go"));
  EXPECT_TRUE(highlightOn(2));
}

TEST_F(FoundationTest, AHotLetterChoosesAtOnceAndTheHighlightStartsOnCargarAgain) {
  // Four Downs take the highlight from entry 2 to 6, yet "c" chooses "  Cargar ". Afterwards it
  // must be on 2, not back on 6.
  session.sendKeys({"Down", "Down", "Down", "Down", "c"});
  ASSERT_TRUE(session.waitForText("NO ENCUENTRO ANALISIS.LEN"));
  session.sendKeys({"Enter"});
  EXPECT_TRUE(highlightOn(2));
}

TEST_F(FoundationTest, EscAsksWhetherToLeaveAndAnUpperCaseSGoesBackToTheMenu) {
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("¿ Estás seguro (s/n): ?"));
  const PaneCells cells = session.cells();
  for (int col = 27; col < 53; ++col) EXPECT_EQ(cells[10][col].attr, 0x4F) << "column " << col;  // the red band
  session.sendKeys({"S"});
  ASSERT_TRUE(
      session.waitUntil([&] { return session.text().find("seguro") == std::string::npos; }, "the question to go"));
  EXPECT_TRUE(highlightOn(2));
  // No exit status means that the program is still running: only the lower-case letter leaves.
  EXPECT_FALSE(session.exitStatus().has_value());
}

TEST_F(FoundationTest, ALowerCaseSEndsTheProgramWithStatusZeroAndTheTerminalAsBefore) {
  session.sendKeys({"Escape"});
  ASSERT_TRUE(session.waitForText("¿ Estás seguro (s/n): ?"));
  session.sendKeys({"s"});
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 0);
  const std::string shown = session.text();
  EXPECT_NE(shown.find(kBefore), std::string::npos) << shown;
  // Searches for the title with its line character, because kBefore itself contains "QUERVAL" and
  // should be on the screen.
  EXPECT_EQ(shown.find("QUERVAL ─"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("VOCABULARIO"), std::string::npos) << shown;
}

TEST_F(FoundationTest, SalirInTheMenuAsksTheSameQuestion) {
  session.sendKeys({"End", "Enter"});
  ASSERT_TRUE(session.waitForText("¿ Estás seguro (s/n): ?"));
  session.sendKeys({"s"});
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 0);
}

TEST_F(FoundationTest, CtrlCAndCtrlZAreKeysThatDoNotStopTheProgram) {
  // In a terminal's usual modes these would interrupt, suspend, and halt and resume output. The
  // Down after them shows that the program still reads keys and draws: the highlight goes from 2
  // to 3.
  session.sendKeys({"C-c", "C-z", "C-s", "C-q", "Down"});
  EXPECT_TRUE(highlightOn(3));
  EXPECT_FALSE(session.exitStatus().has_value());
}

}  // namespace
}  // namespace querval::e2e
