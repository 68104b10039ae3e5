/*
 * Runs the commands that load the vocabulary and clear it, and checks the words stored, the
 * message window and the keys read. A test writes analisis.len when it needs one, scripts the keys
 * for a failure report, calls the command and then looks at the fixture's console and store. A
 * command that succeeds reads no key and leaves its wait message standing; a load that fails shows
 * a report and waits for a key. The last group looks at what reached the terminal, not at the
 * console's own copy of the screen.
 */
#include <sys/stat.h>

#include "console/cp437.h"
#include "shell/main_commands.h"
#include "shell/shell_fixture.h"
#include "system/files.h"

namespace querval {
namespace {

using test_support::PermissionsEnforced;
using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

class LoadCommandTest : public test_support::ShellFixture {
 protected:
  std::vector<std::string_view> words(WordCategory category) { return vocabulary.wordsOf(category); }
};

// No key is scripted, so a command that waited for one would run out of script and fail the test
// by the exception.
TEST_F(LoadCommandTest, LoadsTheFileAndLeavesTheWaitMessageWithoutWaiting) {
  writeFile("analisis.len", "sust(\"casa\")\r\nverb(\"ir\")\r\n");
  loadCommand(console, vocabulary, vocabularyFile);
  SCOPED_TRACE(screenDump(console.screen()));
  EXPECT_EQ(words(WordCategory::sust), (std::vector<std::string_view>{"casa"}));
  EXPECT_EQ(words(WordCategory::verb), (std::vector<std::string_view>{"ir"}));
  EXPECT_EQ(console.currentWindow(), 3);
  EXPECT_EQ(messageRow(0), padded(""));
  EXPECT_EQ(messageRow(1), padded(""));
  EXPECT_EQ(messageRow(2), padded("              ESPERE"));
  EXPECT_EQ(messageRow(3), padded("    Estoy cargando el vocabulario"));
  EXPECT_EQ(messageRow(4), padded(""));
  for (int row = 0; row < test_support::kMessageHeight; ++row) EXPECT_TRUE(messageAttrIs(row, 0, 38, 0x1E)) << row;
  EXPECT_EQ(terminal.bells(), 0);
}

// Loading adds to what is stored: it neither empties the store first nor drops a word already
// there.
TEST_F(LoadCommandTest, LoadingTwiceDoublesEveryWord) {
  writeFile("analisis.len", "sust(\"casa\")\r\nadj(\"gran\")\r\n");
  loadCommand(console, vocabulary, vocabularyFile);
  loadCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(words(WordCategory::sust), (std::vector<std::string_view>{"casa", "casa"}));
  EXPECT_EQ(words(WordCategory::adj), (std::vector<std::string_view>{"gran", "gran"}));
}

TEST_F(LoadCommandTest, AMissingFileIsReportedAndAnyKeyEndsTheCommand) {
  vocabulary.appendWord(WordCategory::sust, "perro");
  // Home ends the report, and the 'q' behind it is there to show, further down, that the command
  // took one key and no more.
  terminal.press({keys::kHome, 'q'});
  loadCommand(console, vocabulary, vocabularyFile);
  SCOPED_TRACE(screenDump(console.screen()));
  EXPECT_EQ(messageRow(1), padded(""));
  EXPECT_EQ(messageRow(2), padded("             NO CARGADO "));
  EXPECT_EQ(messageRow(3), padded("      NO ENCUENTRO ANALISIS.LEN  "));
  EXPECT_EQ(messageRow(4), padded("   Pulse return para volver al menú:"_cp437));
  for (int row = 0; row < test_support::kMessageHeight; ++row) EXPECT_TRUE(messageAttrIs(row, 0, 38, 0x1F)) << row;
  EXPECT_EQ(terminal.bells(), 1);
  // A load that finds no file leaves the store as it was.
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 1u);
  // The extended key was read whole: nothing of it is left for the menu.
  EXPECT_EQ(console.readChar(), 'q');
}

TEST_F(LoadCommandTest, AnUnreadableFileIsReported) {
  // Written first and made unreadable afterwards, since mode 0 would forbid the writing too.
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  ::chmod("analisis.len", 0);
  PermissionsEnforced enforced;
  // For some users, such as the superuser, mode 0 does not stop a reading. The failure cannot be
  // brought about there, so the test is skipped.
  if (readFileText("analisis.len")) GTEST_SKIP() << "file permissions are not enforced here";
  terminal.press('x');
  loadCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(messageRow(2), padded("             NO CARGADO "));
  EXPECT_EQ(messageRow(3), padded("      NO PUEDO LEER ANALISIS.LEN  "));
  EXPECT_EQ(messageRow(4), padded("   Pulse return para volver al menú:"_cp437));
  EXPECT_TRUE(messageAttrIs(3, 0, 38, 0x1F));
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 0u);
}

TEST_F(LoadCommandTest, AFaultyLineIsReportedAndTheEarlierWordsStay) {
  // The third line is faulty because of its capital letter. The words are stored line by line as
  // they are read, so the two before it stay and "ir", after it, is never reached.
  writeFile("analisis.len", "sust(\"casa\")\r\nadj(\"gran\")\r\nSust(\"x\")\r\nverb(\"ir\")\r\n");
  terminal.press('x');
  loadCommand(console, vocabulary, vocabularyFile);
  SCOPED_TRACE(screenDump(console.screen()));
  EXPECT_EQ(messageRow(0), padded("      VOCABULARIO NO CARGADO"));
  EXPECT_EQ(messageRow(1), padded("      Error/es al comprobarlo "));
  EXPECT_EQ(messageRow(2), padded(" En :  Sust(\"x\")"));
  // The figure does not count lines: the faulty line is the third, and 4 is the length of "Sust".
  // The next tests show 11 and 38 for a first line of that many bytes.
  EXPECT_EQ(messageRow(3), padded(" Línea : 4"_cp437));
  // Where the faulty line begins, with each line end counted as one: 12 + 1 for the first line and
  // 11 + 1 for the second make 25.
  EXPECT_EQ(messageRow(4), padded(" Posición en archivo : 25"_cp437));
  EXPECT_EQ(messageRow(5), padded(" Pulse cualquier tecla"));
  // The texts in bright white on blue, the rest cleared in the load message's yellow on blue.
  EXPECT_TRUE(messageAttrIs(0, 0, 28, 0x1F));
  // The first row's text is 28 columns long, so the colour changes there and the other 10 of the
  // 38 keep the yellow.
  EXPECT_TRUE(messageAttrIs(0, 28, 10, 0x1E));
  EXPECT_TRUE(messageAttrIs(2, 0, 16, 0x1F));
  EXPECT_TRUE(messageAttrIs(2, 16, 22, 0x1E));
  EXPECT_TRUE(messageAttrIs(6, 0, 38, 0x1E));
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(words(WordCategory::sust), (std::vector<std::string_view>{"casa"}));
  EXPECT_EQ(words(WordCategory::adj), (std::vector<std::string_view>{"gran"}));
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 0u);
}

TEST_F(LoadCommandTest, AFaultyFirstLineLoadsNothingAndIsAtPositionZero) {
  writeFile("analisis.len", "sust \"casa\"\r\nverb(\"ir\")\r\n");
  terminal.press('x');
  loadCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(messageRow(2), padded(" En :  sust \"casa\""));
  EXPECT_EQ(messageRow(3), padded(" Línea : 11"_cp437));
  EXPECT_EQ(messageRow(4), padded(" Posición en archivo : 0"_cp437));
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 0u);
}

TEST_F(LoadCommandTest, ALongFaultyLineWrapsAndMovesTheLaterRowsDown) {
  // The opening takes 6 bytes, the letters 30 and the closing quote with the wrong bracket 2.
  const std::string line = "sust(\"" + std::string(30, 'a') + "\"]";  // 38 bytes
  writeFile("analisis.len", line + "\r\n");
  terminal.press('x');
  loadCommand(console, vocabulary, vocabularyFile);
  SCOPED_TRACE(screenDump(console.screen()));
  // The 7 columns of " En :  " leave room for 31 bytes of the line, and the other 7 go on the next
  // row. What follows therefore stands one row lower than in the short reports: the prompt is on
  // row 6 and not on 5.
  EXPECT_EQ(messageRow(2), " En :  " + line.substr(0, 31));
  EXPECT_EQ(messageRow(3), padded(line.substr(31)));
  EXPECT_EQ(messageRow(4), padded(" Línea : 38"_cp437));
  EXPECT_EQ(messageRow(6), padded(" Pulse cualquier tecla"));
}

TEST_F(LoadCommandTest, CtrlZAtTheReportEndsTheCommand) {
  writeFile("analisis.len", "x\r\n");
  // Ctrl-Z counts as a key like the others here: the command returns, and neither waits for a
  // second key nor throws.
  terminal.press(keys::kCtrlZ);
  loadCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(messageRow(5), padded(" Pulse cualquier tecla"));
}

TEST_F(LoadCommandTest, ClearEmptiesTheStoreWithoutAQuestionOrAFile) {
  // The file and the store hold different words, so the checks below can tell that the store alone
  // was emptied.
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  vocabulary.appendWord(WordCategory::sust, "perro");
  vocabulary.appendWord(WordCategory::verb, "ir");
  vocabulary.appendWord(WordCategory::prepos, "de");
  clearCommand(console, vocabulary, vocabularyFile);
  for (WordCategory category : kDeclarationOrder) EXPECT_EQ(vocabulary.countOf(category), 0u);
  EXPECT_EQ(messageRow(2), padded("              ESPERE"));
  EXPECT_EQ(messageRow(3), padded("    Estoy borrando el vocabulario"));
  EXPECT_EQ(messageRow(4), padded("           de mi memoria."));
  EXPECT_TRUE(messageAttrIs(4, 0, 38, 0x1E));
  EXPECT_EQ(fileText("analisis.len"), "sust(\"casa\")\r\n");
  EXPECT_EQ(terminal.bells(), 0);
}

// The wait messages reach the terminal before the work they announce: the
// screen is not otherwise shown until a key is awaited, and these commands
// await none when they succeed.
struct WaitMessageCase {
  // Becomes the end of the test's name, where GoogleTest takes letters, digits and underscores; it
  // must differ from case to case.
  const char* name;
  // The two commands have the same parameters, so a plain function pointer lets one test body run
  // both.
  void (*command)(Console&, Vocabulary&, VocabularyFileState&);
  std::vector<std::string> rows;  // from row 2 of the message window
};

class WaitMessageTest : public test_support::ShellFixture, public ::testing::WithParamInterface<WaitMessageCase> {};

TEST_P(WaitMessageTest, IsOnTheTerminalWithoutAKey) {
  writeFile("analisis.len", "sust(\"casa\")\r\n");
  GetParam().command(console, vocabulary, vocabularyFile);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // An ASSERT, because the checks after it read the last screen shown and there has to be one.
  ASSERT_GE(terminal.shows(), 1);
  // The terminal's screen, not the console's: text written to the console and never shown would
  // pass the other tests but not this one.
  const Screen& shown = terminal.lastShown();
  SCOPED_TRACE(screenDump(shown));
  for (std::size_t i = 0; i < GetParam().rows.size(); ++i) {
    const int row = test_support::kMessageTop + 2 + static_cast<int>(i);
    EXPECT_EQ(screenText(shown, row, test_support::kMessageLeft, test_support::kMessageWidth),
              padded(GetParam().rows[i]));
    EXPECT_TRUE(screenAttrIs(shown, row, test_support::kMessageLeft, test_support::kMessageWidth, 0x1E));
  }
}

// The clear message has a third row; the test goes by the number of rows given, so cases may
// differ in length.
INSTANTIATE_TEST_SUITE_P(
    Commands, WaitMessageTest,
    ::testing::Values(
        WaitMessageCase{"load", loadCommand, {"              ESPERE", "    Estoy cargando el vocabulario"}},
        WaitMessageCase{"clear",
                        clearCommand,
                        {"              ESPERE", "    Estoy borrando el vocabulario", "           de mi memoria."}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace querval
