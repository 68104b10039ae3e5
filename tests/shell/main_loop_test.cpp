/*
 * Drives the program from its start screen through the main menu, and the dispatch behind that
 * menu by the number of the choice. The loop's tests call startUp on a console of their own; it
 * leaves by an exception, either ScriptExhausted when the scripted keys run out or ProgramExit
 * when the user confirms the end. The dispatch tests call runMainCommand on the fixture's console,
 * whose windows are already open. Store, vocabulary file state and school knowledge pass from one
 * command to the next, so the order of the calls within a test matters.
 */
#include "shell/main_loop.h"

#include <cerrno>
#include <cstring>

#include "console/cp437.h"
#include "shell/main_menu.h"
#include "shell/shell_fixture.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

// The menu window on the start screen: 14 rows by 17 columns at row 2, column 2.
constexpr int kMenuTop = 2, kMenuLeft = 2, kMenuBottom = 15, kMenuRight = 18;

// Keys for these tests go to freshTerminal; the `terminal` of the base class belongs to the other
// console. The vocabulary is the fixture's, so a test can fill it before the start and look at it
// afterwards.
class MainLoopTest : public test_support::ShellFixture {
 protected:
  // startUp opens the fixed windows itself, so it gets a console of its own.
  // Runs the program from its start until the key script runs out.
  void runUntilTheKeysRunOut() { EXPECT_THROW(startUp(fresh, vocabulary), ScriptExhausted); }

  // Declared before `fresh`, which is built on it: members are initialised in the order of their
  // declaration and destroyed in reverse.
  ScriptedTerminal freshTerminal;
  Console fresh{freshTerminal};
};

// The start screen as a model: what each cell must hold.
Cell startScreenCell(int row, int col) {
  // Goes through the layers from what lies on top to what lies beneath and returns at the first
  // that covers the cell: a title before the frame it interrupts, the frames before the inside of
  // the menu, and black where nothing is drawn.
  constexpr Attr kFrame = 0x1E;
  const std::string_view title = "──── QUERVAL ────"_cp437;
  // Gives the code page 437 byte of a single-line frame at the cell, or nothing when the cell is
  // outside the frame or within it, so that the caller can try the next layer.
  auto frameCell = [](int r, int c, int top, int left, int bottom, int right) -> std::optional<unsigned char> {
    const bool onRow = r == top || r == bottom, onCol = c == left || c == right;
    if (r < top || r > bottom || c < left || c > right || (!onRow && !onCol)) return std::nullopt;
    // On two edges at once is a corner: 0xDA and 0xBF at the top, 0xC0 and 0xD9 at the bottom.
    // Otherwise it is 0xC4 along a row and 0xB3 down a column.
    if (onRow && onCol) return r == top ? (c == left ? 0xDA : 0xBF) : (c == left ? 0xC0 : 0xD9);
    return onRow ? 0xC4 : 0xB3;
  };
  // The title has one byte per cell once converted, 17 in all, and covers columns 31 to 47 of the
  // top edge. It has to be tried before the outer frame, which would claim the same cells.
  if (row == 0 && col >= 31 && col < 31 + static_cast<int>(title.size()))
    return {static_cast<unsigned char>(title[col - 31]), kFrame};
  if (auto ch = frameCell(row, col, 0, 0, 24, 79)) return {*ch, kFrame};
  if (auto ch = frameCell(row, col, 1, 1, 23, 78)) return {*ch, kFrame};
  // Eleven letters in columns 5 to 15; two cells of line remain on each side before the corners at
  // columns 2 and 18.
  if (row == kMenuTop && col >= 5 && col < 16) return {static_cast<unsigned char>("VOCABULARIO"[col - 5]), 0x4F};
  if (auto ch = frameCell(row, col, kMenuTop, kMenuLeft, kMenuBottom, kMenuRight)) return {*ch, 0x4F};
  // Inside the frame are rows 3 to 14, one for each of the twelve choices, so row 3 shows the
  // entry at index 0.
  if (row > kMenuTop && row < kMenuBottom && col > kMenuLeft && col < kMenuRight) {
    const std::string_view entry = kMainMenuEntries[row - kMenuTop - 1];
    const int at = col - kMenuLeft - 1;
    // An entry shorter than the 15 columns inside the frame is filled up with blanks, which take
    // the entry's colour too.
    const unsigned char ch = at < static_cast<int>(entry.size()) ? entry[at] : ' ';
    // The highlight is on the second entry, screen row 4, which is choice 2.
    return {ch, static_cast<Attr>(row == kMenuTop + 2 ? 0x07 : 0x70)};
  }
  return {' ', 0x00};
}

TEST_F(MainLoopTest, TheStartScreenCellByCell) {
  runUntilTheKeysRunOut();
  const Screen& screen = freshTerminal.lastShown();
  SCOPED_TRACE(screenDump(screen));
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) {
      const Cell expected = startScreenCell(row, col);
      // An ASSERT, so that the test stops at the first wrong cell and a shifted window does not
      // report hundreds.
      ASSERT_EQ(screen.at(row, col), expected)
          << "row " << row << " col " << col << ": got char " << int(screen.at(row, col).ch) << " attr "
          << int(screen.at(row, col).attr);
    }
  // The cursor rests at the start of the highlighted entry.
  EXPECT_EQ(screen.cursorRow, 4);
  EXPECT_EQ(screen.cursorCol, 3);
  // The hidden windows keep their own attributes.
  fresh.closeWindow(81);
  // The menu, window 81, was still open when the keys ran out and has just been closed. Selecting
  // a window makes its own attribute and cells readable even though the start screen showed none
  // of it.
  fresh.selectWindow(1);
  EXPECT_EQ(fresh.attribute(), 0x0E);
  EXPECT_EQ(fresh.cellAt(0, 0).attr, 0x0E);
  fresh.selectWindow(3);
  EXPECT_EQ(fresh.attribute(), 0x1F);
  EXPECT_EQ(fresh.cellAt(7, 37).attr, 0x1F);
}

TEST_F(MainLoopTest, NothingIsLoadedAtStartUp) {
  // The file is there to be found, so an empty store means that starting up does not read it.
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  runUntilTheKeysRunOut();
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 0u);
}

// After every command the menu comes back with "  Cargar " highlighted.
void expectMenuOnCargar(const Screen& screen) {
  SCOPED_TRACE(screenDump(screen));
  EXPECT_EQ(screenText(screen, kMenuTop, kMenuLeft, 17), "┌──VOCABULARIO──┐"_cp437);
  // With the frame on kMenuTop, choice n stands on row kMenuTop + n. Choice 2 has the highlight,
  // and 1 and 8 are looked at to see that they have not.
  EXPECT_TRUE(screenAttrIs(screen, kMenuTop + 2, kMenuLeft + 1, 15, 0x07));
  EXPECT_TRUE(screenAttrIs(screen, kMenuTop + 1, kMenuLeft + 1, 15, 0x70));
  EXPECT_TRUE(screenAttrIs(screen, kMenuTop + 8, kMenuLeft + 1, 15, 0x70));
  // The work window is clear: nothing a command left in the message window shows.
  EXPECT_TRUE(screenAttrIs(screen, test_support::kMessageTop + 2, test_support::kMessageLeft, 38, 0x00));
  EXPECT_EQ(screenText(screen, test_support::kMessageTop + 2, test_support::kMessageLeft, 38), std::string(38, ' '));
}

TEST_F(MainLoopTest, ASeparatorDoesNothingAndTheMenuComesBack) {
  // Five Downs from choice 2 end on choice 7, a separator, and Enter chooses it.
  freshTerminal.press({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter});
  runUntilTheKeysRunOut();
  expectMenuOnCargar(freshTerminal.lastShown());
  // Six keys read make six screens, and the menu drawn again for a seventh key, which the script
  // lacks, is one more.
  EXPECT_EQ(freshTerminal.shows(), 7);  // one screen per key read, and the next menu
}

TEST_F(MainLoopTest, AfterACommandTheHighlightIsOnCargarAgain) {
  vocabulary.appendWord(WordCategory::sust, "casa");
  // The letter alone runs the clearing; the empty store below shows that the command was reached
  // before the menu came back.
  freshTerminal.press('b');
  runUntilTheKeysRunOut();
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 0u);
  expectMenuOnCargar(freshTerminal.lastShown());
}

TEST_F(MainLoopTest, EscLeadsToTheExitQuestionAndAnyOtherAnswerBackToTheMenu) {
  // Down first, so that Esc is seen to work away from the entry first highlighted. No answer
  // follows, and the script runs out with the question on the screen.
  freshTerminal.press({keys::kDown, keys::kEsc});
  runUntilTheKeysRunOut();
  const Screen& question = freshTerminal.lastShown();
  EXPECT_EQ(screenText(question, test_support::kMessageTop + 3, test_support::kMessageLeft + 6, 26),
            " ¿ Estás seguro (s/n): ?  "_cp437);
}

// Takes the console and the helpers from MainLoopTest and adds the answer as the parameter.
class ExitRefusalInTheLoopTest : public MainLoopTest, public ::testing::WithParamInterface<ScriptedKey> {};

TEST_P(ExitRefusalInTheLoopTest, AnAnswerOtherThanSRedrawsTheMenu) {
  freshTerminal.press({keys::kEsc, GetParam()});
  runUntilTheKeysRunOut();
  expectMenuOnCargar(freshTerminal.lastShown());
  // A refusal must leave the fixed windows open, since the loop goes on to draw over them.
  EXPECT_TRUE(fresh.isOpen(1) && fresh.isOpen(2) && fresh.isOpen(3));
}

// The capital 'S' is among the refusals: the question tells it from the small 's' that ends the
// program.
INSTANTIATE_TEST_SUITE_P(Answers, ExitRefusalInTheLoopTest, ::testing::Values('S', 'n', keys::kEnter));

TEST_F(MainLoopTest, CtrlZInTheMenuStartsTheNextPass) {
  // Unlike Esc, Ctrl-Z asks nothing: the menu is simply drawn anew with its first highlight.
  freshTerminal.press(keys::kCtrlZ);
  runUntilTheKeysRunOut();
  expectMenuOnCargar(freshTerminal.lastShown());
  EXPECT_TRUE(fresh.isOpen(1) && fresh.isOpen(2) && fresh.isOpen(3));
}

TEST_F(MainLoopTest, SalirThenSEndsTheProgramWithTheScreenRestored) {
  ScriptedTerminal otherTerminal;
  // A console on which the program never ran serves as the model of the restored screen.
  const Screen untouched = Console{otherTerminal}.screen();
  // The first 's' picks Salir in the menu, the second answers the question.
  freshTerminal.press({'s', 's'});
  try {
    startUp(fresh, vocabulary);
    // Reached if startUp returns normally; the end has to come as the ProgramExit caught below,
    // with its status.
    FAIL() << "the program did not end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_FALSE(fresh.isOpen(1) || fresh.isOpen(2) || fresh.isOpen(3) || fresh.isOpen(81));
  // Compared on the terminal's side, so the restored screen must have been sent out before the
  // exception left startUp.
  EXPECT_EQ(freshTerminal.lastShown().cells, untouched.cells);
}

TEST_F(MainLoopTest, LoadingFromTheMenuFillsTheStore) {
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  // 'c' loads at once. The menu then comes back on the same entry, so Enter loads a second time,
  // and as loading adds to the store the single word is there twice.
  freshTerminal.press({'c', keys::kEnter});  // the highlight starts on "  Cargar "
  runUntilTheKeysRunOut();
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 2u);
}

// The dispatch of runMainCommand, on the fixture's console with the fixed windows.
class RunMainCommandTest : public test_support::ShellFixture {};

TEST_F(RunMainCommandTest, SeparatorsDoNothing) {
  for (int choice : {7, 9}) {
    const Screen before = console.screen();
    runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, choice);
    EXPECT_EQ(console.screen().cells, before.cells);
    EXPECT_EQ(console.currentWindow(), 3);
    // A separator does not even send the screen out again.
    EXPECT_EQ(terminal.shows(), 0);
  }
}

TEST_F(RunMainCommandTest, ZeroAndTwelveAskTheExitQuestion) {
  for (int choice : {0, 12}) {
    // The 'n' makes the command return, so that the second number can be tried; 's' would throw
    // ProgramExit. Twelve is the last row of the menu, and 0 is no row at all.
    terminal.press('n');
    runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, choice);
    EXPECT_EQ(screenText(terminal.lastShown(), test_support::kMessageTop + 3, test_support::kMessageLeft + 6, 26),
              " ¿ Estás seguro (s/n): ?  "_cp437)
        << choice;
  }
}

TEST_F(RunMainCommandTest, CargarReadsTheSchoolKnowledgeWithTheVocabularyAndSaysNothingOfIt) {
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 2);
  // A copy and not a reference, since the second load shows new screens on the same terminal.
  const Screen withoutKnowledge = terminal.lastShown();
  EXPECT_FALSE(knowledge.knowledge);
  // The reason is kept in `problem` and not shown, as the comparison of the two screens below
  // proves.
  EXPECT_EQ(knowledge.problem, std::string("El análisis escolar no está disponible: no se puede leer analisis.esc: ") +
                                   std::strerror(ENOENT));

  writeFile("analisis.esc", "% nada\r\n");
  // Loading adds to the store, so without this the count after the second load would be 2.
  vocabulary.clearVocabulary();
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 2);
  EXPECT_TRUE(knowledge.knowledge);
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 1u);
  EXPECT_EQ(terminal.lastShown().cells, withoutKnowledge.cells);  // the same screens either way
}

TEST_F(RunMainCommandTest, CargarReadsTheTermsBesideTheKnowledgeWhenTheyAreThere) {
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  writeFile("analisis.esc", "% nada\r\n");
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 2);
  ASSERT_TRUE(knowledge.knowledge);
  // Without analisis.ter the knowledge is usable all the same, and a label is shown unchanged.
  EXPECT_EQ(knowledge.terms.shownLabel("CD:SN"), "CD:SN");  // none there: the conventions' own
  const Screen withoutTerms = terminal.lastShown();

  // The record replaces CD by its short form OD. SN has no record and stays, so "CD:SN" is shown
  // as "OD:SN".
  writeFile("analisis.ter", "termino(\"CD\",\"OD\",\"objeto directo\")\r\n");
  vocabulary.clearVocabulary();
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 2);
  ASSERT_TRUE(knowledge.knowledge);
  EXPECT_EQ(knowledge.terms.shownLabel("CD:SN"), "OD:SN");
  EXPECT_EQ(terminal.lastShown().cells, withoutTerms.cells);  // the same screens either way

  // With its third field gone the record is refused, and the knowledge goes with it although
  // analisis.esc has not changed: what the earlier load had made usable does not survive.
  writeFile("analisis.ter", "termino(\"CD\",\"OD\")\r\n");
  vocabulary.clearVocabulary();
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 2);
  EXPECT_FALSE(knowledge.knowledge);
  EXPECT_EQ(knowledge.problem,
            "Los términos del análisis escolar no se pueden usar: analisis.ter: línea 1: no es un registro "
            "termino(\"etiqueta\",\"corto\",\"nombre\"): termino(\"CD\",\"OD\")");
}

TEST_F(RunMainCommandTest, TheShellsOwnCommands) {
  // One story in which each command works on what the last one left: load, clear, save a new word,
  // then look at the file saved.
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 2);
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 1u);
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 3);
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 0u);
  vocabulary.appendWord(WordCategory::verb, "ir");
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 6);
  EXPECT_EQ(fileText("analisis.len"), "verb(\"ir\")\r\n");
  // Saving keeps the former file under this name, so the word cleared from the store is still on
  // the disk.
  EXPECT_EQ(fileText("analisis.bak"), "sust(\"casa\")\r\n");
  // F10 leaves what choice 8 opens; the record just saved stands in the top left corner of the
  // work window.
  terminal.press(keys::kF10);
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 8);
  EXPECT_EQ(screenText(terminal.lastShown(), test_support::kWorkTop, test_support::kWorkLeft, 10), "verb(\"ir\")");
  // This test writes neither file. The screen for each choice names its own file, which tells the
  // two apart, and one key ends it.
  for (auto [choice, name] : {std::pair{10, "analisis.tut"}, std::pair{11, "analisis.hlp"}}) {
    terminal.press('x');
    runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, choice);
    EXPECT_EQ(screenText(terminal.lastShown(), test_support::kWorkTop + 6, test_support::kWorkLeft + 16, 12), name);
  }
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(RunMainCommandTest, TheAnalysisCommandPromptsInTheTitleWindow) {
  terminal.press(keys::kEsc);  // leaves the sentence prompt
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, 1);
  const Screen& prompt = terminal.lastShown();
  SCOPED_TRACE(screenDump(prompt));
  // Window 1's interior starts at row 1, column 1 of the screen.
  EXPECT_EQ(screenText(prompt, 2, 21, 38), " * EJEMPLO: mi abuelo coge el abrigo *");
  EXPECT_TRUE(screenAttrIs(prompt, 2, 21, 38, 0x1E));
  EXPECT_EQ(screenText(prompt, 5, 6, 18), "ESCRIBE UNA FRASE:");
  EXPECT_TRUE(screenAttrIs(prompt, 5, 6, 18, 0x02));
  EXPECT_EQ(prompt.at(7, 6).ch, '?');
  // The cursor stands on the '?' itself, where the sentence is to be typed.
  EXPECT_EQ(prompt.cursorRow, 7);
  EXPECT_EQ(prompt.cursorCol, 6);
  // The work window's frame is hidden behind window 1.
  EXPECT_TRUE(screenAttrIs(prompt, 1, 1, 78, 0x00));
  // Afterwards window 1 is left cleared and in front.
  EXPECT_EQ(console.currentWindow(), 1);
  EXPECT_EQ(screenText(console.screen(), 5, 6, 18), std::string(18, ' '));
}

struct CategoryMenuCommand {
  // The number passed to runMainCommand, which also settles the test's name below.
  int choice;
  std::string_view title;  // as the frame shows it
};

class CategoryMenuCommandTest : public RunMainCommandTest, public ::testing::WithParamInterface<CategoryMenuCommand> {};

TEST_P(CategoryMenuCommandTest, OpensItsCategoryMenuOverTheWorkWindow) {
  terminal.press(keys::kEsc);  // leaves the menu
  runMainCommand(console, lineEditor, vocabulary, vocabularyFile, knowledge, GetParam().choice);
  const Screen& menu = terminal.lastShown();
  SCOPED_TRACE(screenDump(menu));
  // The menu's frame at row 2, column 2, yellow on magenta, with its title.
  EXPECT_EQ(menu.at(2, 2), (Cell{0xDA, 0x5E}));
  // Looked for within the top edge and not at a fixed column, because the two titles differ in
  // length and so in where they begin.
  EXPECT_NE(screenText(menu, 2, 2, 20).find(GetParam().title), std::string::npos);
  // The first entry highlighted in reverse video, the next in red on grey.
  EXPECT_EQ(screenText(menu, 3, 3, 7), " Verbos");
  // The two digits of the attribute are swapped between the highlighted entry and the others: 0x47
  // against 0x74.
  EXPECT_TRUE(screenAttrIs(menu, 3, 3, 7, 0x47));
  EXPECT_EQ(screenText(menu, 4, 3, 12), " Sustantivos");
  EXPECT_TRUE(screenAttrIs(menu, 4, 3, 12, 0x74));
  // Esc closes the menu; the three fixed windows stay open.
  EXPECT_FALSE(console.isOpen(81));
  EXPECT_TRUE(console.isOpen(1) && console.isOpen(2) && console.isOpen(3));
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

// The names come from the choice, since GoogleTest does not take the blanks and the Ñ of the
// titles in a test's name.
INSTANTIATE_TEST_SUITE_P(ListingAndAdding, CategoryMenuCommandTest,
                         ::testing::Values(CategoryMenuCommand{4, " MOSTRAR "_cp437},
                                           CategoryMenuCommand{5, " AÑADIR "_cp437}),
                         [](const auto& test) { return test.param.choice == 4 ? "Listing" : "Adding"; });

}  // namespace
}  // namespace querval
