/*
 * Drives the interactive sentence command with scripted keys and checks the text, colours, cursor,
 * bells and stored words it leaves behind. Keys are queued first; then the command runs either
 * until the script has no key left, which shows the screen at that wait, or to its own end. A
 * typed sentence goes through dialogs for unknown words, a word report that waits for a key, and
 * then either a tree that waits for another key or a rejection message directly above the next
 * prompt. Terminal, editor and vocabulary belong to the fixture, so a second run within a test
 * sees what the first left. The last two tests call the analysis pass and the tree drawing
 * directly.
 */
#include "shell/analysis_command.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory_resource>
#include <string>

#include "console/cp437.h"
#include "shell/school_view.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "support/small_vocabulary.h"
#include "syntax/expected_window.h"
#include "syntax/sentence_fixture.h"
#include "widgets/line_editor.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;
using W = WordCategory;

// 38 characters long, which is why the tests read 38 cells from screen column 21.
constexpr std::string_view kExample = " * EJEMPLO: mi abuelo coge el abrigo *";
// 78 is the 80 columns of window 1 less its two border columns, the same width that row() reads.
const std::string kBlankRow(78, ' ');

// The three windows of the program's screen; window 1's interior starts at
// screen row 1, column 1, so interior row r is screen row r + 1.
class AnalysisCommand : public ::testing::Test {
 protected:
  // Window 1 is opened first, not last, yet the first test expects it to be current once the
  // command waits.
  AnalysisCommand() {
    console.openWindow(1, 0x0E, 0x1E, "──── QUERVAL ────"_cp437, 0, 0, 25, 80);
    console.openWindow(2, 0x0E, 0x1E, "", 1, 1, 23, 78);
    console.openWindow(3, 0x1F, 0x1E, "", 6, 20, 10, 40);
  }
  // Not done in the constructor, because some tests need the vocabulary empty: one expects no
  // nouns after the command ends, another needs a dialog for each word.
  void storeExampleWords() { test_support::storeExampleSentenceWords(vocabulary); }
  void typeLine(std::string_view line) {
    terminal.type(line);
    terminal.press(keys::kEnter);
  }
  // Runs the command until the script runs out and gives the screen as it
  // stood while the command waited for the next key.
  const Screen& screenWhenKeysRunOut() {
    // The exception is the normal way out here: a command that returns by itself fails the
    // expectation. The screen comes from the terminal, not the console, and the reference is good
    // only as long as the fixture's terminal.
    EXPECT_THROW(analysisCommand(console, lineEditor, vocabulary, knowledge), ScriptExhausted);
    return terminal.lastShown();
  }
  // Runs the command to its end; no key may be left over or missing.
  void runToTheEnd() {
    // A missing key would let ScriptExhausted escape and fail the test; a key left over shows in
    // keysLeft().
    analysisCommand(console, lineEditor, vocabulary, knowledge);
    EXPECT_EQ(terminal.keysLeft(), 0u);
  }
  // Offsets into the result are interior columns, one less than screen columns: substr(5, 18)
  // starts at screen column 6. They count cells, one byte each, so expected text with accents
  // needs _cp437: "    mi  : artículo" is 18 bytes that way but 19 in UTF-8.
  std::string row(const Screen& screen, int interiorRow) { return screenText(screen, interiorRow + 1, 1, 78); }
  bool rowContains(const Screen& screen, int interiorRow, std::string_view text) {
    return row(screen, interiorRow).find(text) != std::string::npos;
  }

  // Must stay declared before console, which is constructed from it.
  ScriptedTerminal terminal;
  Console console{terminal};
  // Kept across runs of the command, which is what lets F8 recall a sentence typed in an earlier
  // run.
  LineEditor lineEditor;
  Vocabulary vocabulary;
  school::KnowledgeLoad knowledge = schoolKnowledgeNotLoaded();
};

TEST_F(AnalysisCommand, ShowsTheExampleAndThePrompt) {
  // With no keys queued, the command stops at its very first read.
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(console.currentWindow(), 1);
  EXPECT_EQ(screenText(screen, 2, 21, 38), kExample);
  EXPECT_TRUE(screenAttrIs(screen, 2, 21, 38, 0x1E));
  EXPECT_EQ(screenText(screen, 5, 6, 18), "ESCRIBE UNA FRASE:");
  EXPECT_TRUE(screenAttrIs(screen, 5, 6, 18, 0x02));
  EXPECT_EQ(screenText(screen, 7, 6, 1), "?");
  EXPECT_EQ(screen.at(7, 6).attr, 0x02);
  EXPECT_EQ(screen.cursorRow, 7);
  EXPECT_EQ(screen.cursorCol, 6);
  EXPECT_TRUE(screenAttrIs(screen, 12, 1, 78, 0x00));  // the rest of the window is black
  // Columns 1 to 20 lie left of the example, whose own colour begins at column 21.
  EXPECT_TRUE(screenAttrIs(screen, 2, 1, 20, 0x00));
}

TEST_F(AnalysisCommand, TypingReplacesTheQuestionMarkInYellow) {
  terminal.type("hola");
  const Screen& screen = screenWhenKeysRunOut();
  // The fifth cell must be blank; the colour check below covers just the four typed cells.
  EXPECT_EQ(screenText(screen, 7, 6, 5), "hola ");
  EXPECT_TRUE(screenAttrIs(screen, 7, 6, 4, 0x0E));
}

// The list does not own its keys. Their arrays live as long as the cases array that is initialised
// from them in place, so a copy that outlives that array would dangle.
struct EndingCase {
  const char* name;
  std::initializer_list<ScriptedKey> keys;
};

TEST_F(AnalysisCommand, EscAnEmptyLineOrCtrlZEndTheCommand) {
  const EndingCase cases[] = {
      {"Esc", {keys::kEsc}},
      {"Esc after typing", {'a', 'b', keys::kEsc}},
      {"Enter", {keys::kEnter}},
      {"Ctrl-Z", {keys::kCtrlZ}},
  };
  // The cases share one console, so each run after the first starts on the screen the previous one
  // left.
  for (const EndingCase& c : cases) {
    terminal.press(c.keys);
    runToTheEnd();
    const Screen& screen = console.screen();
    for (int r = 0; r < 23; ++r) EXPECT_EQ(row(screen, r), kBlankRow) << c.name << " row " << r;
    EXPECT_TRUE(screenAttrIs(screen, 5, 1, 78, 0x0E)) << c.name;  // cleared in yellow on black
    EXPECT_EQ(console.cursorRow(), 0);
    EXPECT_EQ(console.cursorCol(), 0);
  }
  EXPECT_EQ(vocabulary.countOf(W::sust), 0u);
}

TEST_F(AnalysisCommand, ReportsTheWordsOfTheSentence) {
  storeExampleWords();
  typeLine("mi abuelo coge el abrigo");
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(terminal.bells(), 0);  // no dialog
  // The words follow from row 2, two rows apart, so the fifth stands on row 10 and the key prompt
  // on row 2 + 2 * 5 = 12.
  EXPECT_EQ(row(screen, 1).substr(32, 16), "...ANALIZANDO...");
  EXPECT_FALSE(rowContains(screen, 1, "EJEMPLO"));
  EXPECT_EQ(row(screen, 2).substr(0, 18), "    mi  : artículo"_cp437);
  EXPECT_EQ(row(screen, 4).substr(0, 24), "    abuelo  : sustantivo");
  EXPECT_EQ(row(screen, 6).substr(0, 17), "    coge  : verbo");
  EXPECT_EQ(row(screen, 8).substr(0, 18), "    el  : artículo"_cp437);
  EXPECT_EQ(row(screen, 10).substr(0, 24), "    abrigo  : sustantivo");
  EXPECT_EQ(row(screen, 12).substr(0, 12), "  Pulsa una ");
}

TEST_F(AnalysisCommand, DrawsTheTreeAndWaitsForAKey) {
  storeExampleWords();
  typeLine("mi abuelo coge el abrigo");
  terminal.type("x");  // after the report
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(terminal.bells(), 0) << screenDump(screen);  // no not-recognised message
  // The root shows the line between blanks; the words stand lower down.
  EXPECT_TRUE(rowContains(screen, 0, " mi abuelo coge el abrigo ")) << screenDump(screen);
  // Counting starts below row 0, since the root there repeats the whole sentence; the one
  // remaining row is the word's own place in the tree.
  int rowsWithAbrigo = 0;
  for (int r = 1; r < 23; ++r) rowsWithAbrigo += rowContains(screen, r, "abrigo");
  EXPECT_EQ(rowsWithAbrigo, 1) << screenDump(screen);
  EXPECT_FALSE(rowContains(screen, 1, "NO RECONOCIDA"));
}

TEST_F(AnalysisCommand, AfterTheTreeTheNextPromptComesWithoutTheExample) {
  storeExampleWords();
  typeLine("mi abuelo coge el abrigo");
  terminal.type("xy");  // the report's key, the tree's key
  const Screen& screen = screenWhenKeysRunOut();
  // Rows 4 and 6 are left out because they hold the prompt and its question mark; row 1 is where
  // the example would be.
  for (int r : {0, 1, 2, 3, 5, 7, 10, 20}) EXPECT_EQ(row(screen, r), kBlankRow) << r << screenDump(screen);
  EXPECT_EQ(row(screen, 4).substr(5, 18), "ESCRIBE UNA FRASE:");
  EXPECT_EQ(row(screen, 6).substr(5, 1), "?");
}

TEST_F(AnalysisCommand, TheExampleComesBackWithTheNextCommand) {
  storeExampleWords();
  typeLine("mi abuelo coge el abrigo");
  terminal.type("xy");
  terminal.press(keys::kEsc);
  runToTheEnd();
  // The first run used up all the keys, so this second one stops at its opening prompt. The
  // example is thus dropped per run, not for good.
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(screenText(screen, 2, 21, 38), kExample);
}

TEST_F(AnalysisCommand, CtrlZAfterTheTreeEndsTheCommand) {
  storeExampleWords();
  typeLine("mi abuelo coge el abrigo");
  // Ctrl-Z takes the place of the tree's key, so no further prompt has to be answered before the
  // command ends.
  terminal.press({'x', keys::kCtrlZ});
  runToTheEnd();
  for (int r = 0; r < 23; ++r) EXPECT_EQ(row(console.screen(), r), kBlankRow) << r;
  EXPECT_TRUE(screenAttrIs(console.screen(), 10, 1, 78, 0x0E));
}

TEST_F(AnalysisCommand, AsksOnlyAboutTheUnknownWord) {
  storeExampleWords();
  typeLine("mi abuelo coge el sombrero");
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(row(screen, 1).substr(0, 40), " >> Palabra no reconocida :  sombrero  <");
  EXPECT_TRUE(rowContains(screen, 3, "(s/n)"));
}

TEST_F(AnalysisCommand, AWordStoredAsANounIsReportedAsOne) {
  storeExampleWords();
  typeLine("mi abuelo coge el sombrero");
  terminal.press({'s', keys::kDown, keys::kEnter});  // " ¿ Es un sustantivo ? "
  const Screen& screen = screenWhenKeysRunOut();
  // The three nouns are abuelo, abrigo and the newly stored sombrero.
  EXPECT_EQ(vocabulary.countOf(W::sust), 3u);
  EXPECT_EQ(terminal.bells(), 1);
  // The dialog cleared the window; the splitting went on in its attribute.
  EXPECT_EQ(row(screen, 1).substr(32, 16), "...ANALIZANDO...");
  EXPECT_EQ(screen.at(2, 33).attr, 0x0F);
  EXPECT_EQ(row(screen, 10).substr(0, 26), "    sombrero  : sustantivo") << screenDump(screen);
}

TEST_F(AnalysisCommand, CtrlZAtTheDialogCutsTheSentenceBeforeTheWord) {
  // No words are stored, so each word reached rings the bell once: uno and dos are refused with n,
  // tres gets Ctrl-Z, and cuatro and cinco are never asked about.
  typeLine("uno dos tres cuatro cinco");
  terminal.press({'n', 'n', keys::kCtrlZ});
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(terminal.bells(), 3);
  // The dialog's text stays, and the report of the two words stands below it.
  EXPECT_EQ(row(screen, 1).substr(0, 36), " >> Palabra no reconocida :  tres  <");
  EXPECT_TRUE(rowContains(screen, 3, "(s/n)"));
  // The report starts on row 4 instead of 2, which puts the key prompt after two words on row 4 +
  // 2 * 2 = 8.
  EXPECT_EQ(row(screen, 4).substr(0, 30), "    uno  : palabra desconocida");
  EXPECT_EQ(row(screen, 6).substr(0, 30), "    dos  : palabra desconocida");
  EXPECT_EQ(row(screen, 8).substr(0, 12), "  Pulsa una ") << screenDump(screen);
  EXPECT_EQ(row(screen, 10), kBlankRow);
}

TEST_F(AnalysisCommand, ARejectedSentenceLeavesTheMessageAboveTheNextPrompt) {
  storeExampleWords();
  // Both words are known, so no dialog takes a key; two verbs alone make no sentence.
  typeLine("coge coge");
  terminal.type("x");  // after the report
  const Screen& screen = screenWhenKeysRunOut();
  // The á stays lower-case among the capitals: code page 437 has no Á.
  EXPECT_EQ(row(screen, 1).substr(0, 45), "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437) << screenDump(screen);
  EXPECT_EQ(row(screen, 2).substr(0, 42), "      (F8 para editar la antigua frase) <<");
  EXPECT_EQ(row(screen, 4).substr(5, 18), "ESCRIBE UNA FRASE:");
  EXPECT_EQ(screen.cursorRow, 7);
  EXPECT_EQ(screen.cursorCol, 6);
}

TEST_F(AnalysisCommand, F8BringsBackTheRejectedSentence) {
  storeExampleWords();
  typeLine("coge coge");
  terminal.press({'x', keys::kF8});
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(row(screen, 6).substr(5, 10), "coge coge ");
}

TEST_F(AnalysisCommand, F8AtTheFirstPromptRecallsTheLastSentenceOfTheCommandBefore) {
  storeExampleWords();
  typeLine("coge coge");
  // Esc at the second prompt ends the run without replacing the sentence that F8 recalls; the next
  // test shows that an empty line does replace it.
  terminal.press({'x', keys::kEsc});
  runToTheEnd();
  terminal.press(keys::kF8);
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(row(screen, 6).substr(5, 10), "coge coge ");
}

TEST_F(AnalysisCommand, AfterAnEmptyLineF8RecallsNothing) {
  storeExampleWords();
  typeLine("coge coge");
  terminal.press({'x', keys::kEnter});
  runToTheEnd();
  terminal.press(keys::kF8);
  const Screen& screen = screenWhenKeysRunOut();
  // The question mark is still there because F8 put nothing in the line.
  EXPECT_EQ(row(screen, 6).substr(5, 13), "?            ");
}

TEST_F(AnalysisCommand, ALineOfBlanksStartsAPassWithNoWords) {
  // Blanks are not an empty line: the command goes on to a report with no words, whose key prompt
  // moves up to row 1.
  typeLine("   ");
  const Screen& screen = screenWhenKeysRunOut();
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_EQ(row(screen, 1).substr(0, 12), "  Pulsa una ");
  EXPECT_EQ(row(screen, 0), kBlankRow);
}

// Everything a pass builds comes from the pass's arena: with no default
// memory resource to fall back on, the pass still runs.
TEST_F(AnalysisCommand, APassAllocatesFromItsArena) {
  // Counts the blocks requested and passes them on to plain new and delete. As the arena's
  // upstream it sees whole blocks, not single objects.
  struct CountingResource : std::pmr::memory_resource {
    std::size_t allocations = 0;
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
      ++allocations;
      return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
      std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  } counting;

  storeExampleWords();
  // The pass is called directly here, so the test selects the window itself.
  console.selectWindow(1);
  terminal.type("x");  // after the report
  terminal.type("y");  // after the tree
  // The null resource throws std::bad_alloc on any request, so a pmr container built without the
  // arena would make the pass fail. Ordinary new is not affected. The words are stored before the
  // switch.
  std::pmr::memory_resource* previous = std::pmr::set_default_resource(std::pmr::null_memory_resource());
  PassEnd end;
  {
    // The arena has no initial buffer, so its first allocation must reach counting. The inner
    // scope returns its blocks before the default resource is put back.
    std::pmr::monotonic_buffer_resource arena{&counting};
    end = analyseSentence(console, vocabulary, knowledge, "mi abuelo coge el abrigo", arena);
  }
  std::pmr::set_default_resource(previous);
  EXPECT_EQ(end, PassEnd::drawn);
  EXPECT_GT(counting.allocations, 0u);
}

// A sentence with no parse at all: the message stands at the cursor.
TEST(DrawSentenceTreeTest, WritesTheMessageWhenNoParseIsDrawn) {
  ScriptedTerminal terminal;
  Console console{terminal};
  test_support::openAnalysisWindow(console);
  test_support::TestSentence s{test_support::verbForm("come"), test_support::verbForm("come")};
  // Differs from the 0x07 expected at the end, so that check shows the drawing itself changed the
  // attribute.
  console.setAttribute(0x0E);
  const DrawnParse drawn = drawSentenceTree(console, s.words(), s.rootText(), s.arena());
  EXPECT_FALSE(drawn);
  EXPECT_EQ(drawn.end, SearchEnd::exhausted);
  test_support::ExpectedWindow expected;
  expected.text(1, 0, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437, 0x07)
      .text(2, 0, "      (F8 para editar la antigua frase) <<"_cp437, 0x07);
  EXPECT_TRUE(expected.matches(console));
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(console.attribute(), 0x07);
  // The message fills rows 1 and 2 and leaves the cursor at the start of the row below.
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorCol(), 0);
}

}  // namespace
}  // namespace querval
