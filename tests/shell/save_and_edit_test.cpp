#include <sys/stat.h>

#include <filesystem>

#include "console/cp437.h"
#include "shell/main_commands.h"
#include "shell/shell_fixture.h"

namespace querval {
namespace {

using test_support::PermissionsEnforced;
using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

class SaveCommandTest : public test_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    vocabulary.appendWord(WordCategory::verb, "ir");
    vocabulary.appendWord(WordCategory::sust, "casa");
  }
  // A folder in the way of the temporary file makes every write fail.
  static void blockWriting() { std::filesystem::create_directory("analisis.len.tmp"); }
  void expectNotSavedMessage() {
    SCOPED_TRACE(screenDump(console.screen()));
    EXPECT_EQ(messageRow(2), padded("             NO GRABADO "));
    EXPECT_EQ(messageRow(3), padded("    NO PUEDO ESCRIBIR ANALISIS.LEN "));
    EXPECT_EQ(messageRow(4), padded("   Pulse return para volver al menú:"_cp437));
    EXPECT_TRUE(messageAttrIs(0, 0, 38, 0x1F));
    EXPECT_TRUE(messageAttrIs(3, 0, 38, 0x1F));
    EXPECT_EQ(terminal.bells(), 1);
    EXPECT_EQ(terminal.keysLeft(), 0u);
  }
  const std::string kStoreText = "sust(\"casa\")\r\nverb(\"ir\")\r\n";
};

TEST_F(SaveCommandTest, TheOldFileBecomesTheBackupAndTheStoreTheNewFile) {
  writeFile("analisis.len", "sust(\"viejo\")\r\n");
  writeFile("analisis.bak", "sust(\"antiguo\")\r\n");
  const Screen before = console.screen();
  saveCommand(console, vocabulary);
  EXPECT_EQ(fileText("analisis.bak"), "sust(\"viejo\")\r\n");
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
  // No window, no message, no key.
  EXPECT_EQ(console.screen().cells, before.cells);
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_FALSE(exists("analisis.len.tmp"));
}

TEST_F(SaveCommandTest, WithoutABackupTheResultIsTheSame) {
  writeFile("analisis.len", "sust(\"viejo\")\r\n");
  saveCommand(console, vocabulary);
  EXPECT_EQ(fileText("analisis.bak"), "sust(\"viejo\")\r\n");
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
}

TEST_F(SaveCommandTest, WithoutAVocabularyFileTheNewOneIsJustWritten) {
  writeFile("analisis.bak", "sust(\"antiguo\")\r\n");
  saveCommand(console, vocabulary);
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
  EXPECT_FALSE(exists("analisis.bak"));  // the old backup is deleted first, as always
  EXPECT_EQ(terminal.bells(), 0);
}

TEST_F(SaveCommandTest, AnEmptyStoreGivesAnEmptyFile) {
  vocabulary.clearVocabulary();
  saveCommand(console, vocabulary);
  ASSERT_TRUE(exists("analisis.len"));
  EXPECT_EQ(fileText("analisis.len"), "");
}

TEST_F(SaveCommandTest, AFailedWriteIsReportedAndThePreviousFileKeepsItsName) {
  writeFile("analisis.len", "sust(\"viejo\")\r\n");
  writeFile("analisis.bak", "sust(\"antiguo\")\r\n");
  blockWriting();
  terminal.press('x');
  saveCommand(console, vocabulary);
  expectNotSavedMessage();
  EXPECT_EQ(fileText("analisis.len"), "sust(\"viejo\")\r\n");
  EXPECT_FALSE(exists("analisis.bak"));
}

TEST_F(SaveCommandTest, AFailedWriteWithoutAVocabularyFileLeavesNoFile) {
  blockWriting();
  terminal.press('x');
  saveCommand(console, vocabulary);
  expectNotSavedMessage();
  EXPECT_FALSE(exists("analisis.len"));
  EXPECT_FALSE(exists("analisis.bak"));
}

TEST_F(SaveCommandTest, ABackupThatCannotBeMadeStopsTheSaveBeforeAnythingIsWritten) {
  writeFile("analisis.len", "sust(\"viejo\")\r\n");
  // A folder that is not empty under the backup's name can be neither
  // deleted nor replaced by the vocabulary file.
  std::filesystem::create_directory("analisis.bak");
  writeFile("analisis.bak/otro", "x");
  terminal.press('x');
  saveCommand(console, vocabulary);
  expectNotSavedMessage();
  EXPECT_EQ(fileText("analisis.len"), "sust(\"viejo\")\r\n");
  EXPECT_EQ(fileText("analisis.bak/otro"), "x");
}

class EditCommandTest : public test_support::ShellFixture {
 protected:
  const std::string kFile = "sust(\"casa\")\r\n";
  // The row of the work window's interior as shown at the last key read.
  std::string shownWorkRow(int row) {
    return screenText(terminal.lastShown(), test_support::kWorkTop + row, test_support::kWorkLeft, test_support::kWorkWidth);
  }
  void addLineAndLeave() {
    terminal.type("adj(\"gran\")");
    terminal.press({keys::kEnter, keys::kF10});
  }
};

TEST_F(EditCommandTest, LeavingWithoutAChangeAsksAndWritesNothing) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  terminal.press({keys::kDown, keys::kF10});
  editCommand(console, vocabulary);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(fileText("analisis.len"), kFile);
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 1u);
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 0u);
  EXPECT_EQ(console.currentWindow(), 2);
  EXPECT_TRUE(screenAttrIs(console.screen(), test_support::kWorkTop, test_support::kWorkLeft, 76, 0x0E));
  EXPECT_EQ(screenText(console.screen(), test_support::kWorkTop + 20, test_support::kWorkLeft, 76), std::string(76, ' '));
}

TEST_F(EditCommandTest, TheEditorShowsTheFileInTheWorkWindow) {
  writeFile("analisis.len", kFile);
  terminal.press(keys::kF10);
  editCommand(console, vocabulary);
  EXPECT_EQ(shownWorkRow(0).substr(0, 12), "sust(\"casa\")");
  EXPECT_TRUE(screenAttrIs(terminal.lastShown(), test_support::kWorkTop, test_support::kWorkLeft, 12, 0x0E));
}

class EditConfirmationTest : public EditCommandTest, public ::testing::WithParamInterface<char> {};

TEST_P(EditConfirmationTest, YesWritesTheTextAndReloadsTheStoreFromIt) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  addLineAndLeave();
  terminal.press(GetParam());
  editCommand(console, vocabulary);
  EXPECT_EQ(shownWorkRow(1), padded("  Deseas grabar las modificaciones? (s/n) ", 76));
  EXPECT_TRUE(screenAttrIs(terminal.lastShown(), test_support::kWorkTop + 1, test_support::kWorkLeft, 76, 0x0E));
  EXPECT_EQ(fileText("analisis.len"), "adj(\"gran\")\r\nsust(\"casa\")\r\n");
  EXPECT_FALSE(exists("analisis.bak"));
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::adj), (std::vector<std::string_view>{"gran"}));
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::sust), (std::vector<std::string_view>{"casa"}));
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 0u);
  // The load command's wait message is left in the message window.
  EXPECT_EQ(console.currentWindow(), 3);
  EXPECT_EQ(messageRow(2), padded("              ESPERE"));
}

INSTANTIATE_TEST_SUITE_P(BothCases, EditConfirmationTest, ::testing::Values('s', 'S'));

class EditRefusalTest : public EditCommandTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditRefusalTest, AnyOtherAnswerDropsTheEditedText) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  addLineAndLeave();
  terminal.press(GetParam());
  editCommand(console, vocabulary);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(fileText("analisis.len"), kFile);
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 1u);
  EXPECT_EQ(vocabulary.countOf(WordCategory::adj), 0u);
  EXPECT_EQ(console.currentWindow(), 2);
  EXPECT_EQ(screenText(console.screen(), test_support::kWorkTop + 1, test_support::kWorkLeft, 76), std::string(76, ' '));
}

INSTANTIATE_TEST_SUITE_P(Answers, EditRefusalTest,
                         ::testing::Values('n', 'N', 'x', ' ', keys::kEnter, keys::kEsc, keys::kDown));

TEST_F(EditCommandTest, CtrlZAtTheQuestionEndsTheCommandAndLeavesTheQuestion) {
  writeFile("analisis.len", kFile);
  addLineAndLeave();
  terminal.press(keys::kCtrlZ);
  editCommand(console, vocabulary);
  EXPECT_EQ(fileText("analisis.len"), kFile);
  EXPECT_EQ(screenText(console.screen(), test_support::kWorkTop + 1, test_support::kWorkLeft, 42),
            "  Deseas grabar las modificaciones? (s/n) ");
}

TEST_F(EditCommandTest, WithoutAFileTheEditorStartsEmptyAndYesCreatesTheFile) {
  terminal.press(keys::kF10);  // an unchanged empty text asks nothing
  editCommand(console, vocabulary);
  EXPECT_FALSE(exists("analisis.len"));
  terminal.type("sust(\"a\")");
  terminal.press({keys::kF10, 's'});
  editCommand(console, vocabulary);
  EXPECT_EQ(fileText("analisis.len"), "sust(\"a\")");
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::sust), (std::vector<std::string_view>{"a"}));
}

TEST_F(EditCommandTest, AFaultyEditedTextIsWrittenAndReported) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  terminal.press({'x', keys::kF10, 's', 'k'});
  editCommand(console, vocabulary);
  EXPECT_EQ(fileText("analisis.len"), "xsust(\"casa\")\r\n");
  EXPECT_EQ(messageRow(0), padded("      VOCABULARIO NO CARGADO"));
  EXPECT_EQ(messageRow(2), padded(" En :  xsust(\"casa\")"));
  for (WordCategory category : kDeclarationOrder) EXPECT_EQ(vocabulary.countOf(category), 0u);
}

TEST_F(EditCommandTest, AFailedWriteIsReportedAndChangesNothing) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  std::filesystem::create_directory("analisis.len.tmp");
  addLineAndLeave();
  terminal.press({'s', 'k'});
  editCommand(console, vocabulary);
  EXPECT_EQ(messageRow(2), padded("             NO GRABADO "));
  EXPECT_EQ(messageRow(3), padded("    NO PUEDO ESCRIBIR ANALISIS.LEN "));
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(fileText("analisis.len"), kFile);
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 1u);
}

TEST_F(EditCommandTest, AnUnreadableFileIsNotEdited) {
  writeFile("analisis.len", kFile);
  ::chmod("analisis.len", 0);
  PermissionsEnforced enforced;
  if (std::ifstream("analisis.len")) GTEST_SKIP() << "file permissions are not enforced here";
  terminal.press('k');
  editCommand(console, vocabulary);
  EXPECT_EQ(messageRow(2), padded("             NO EDITADO "));
  EXPECT_EQ(messageRow(3), padded("      NO PUEDO LEER ANALISIS.LEN  "));
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

class ExitCommandTest : public test_support::ShellFixture {};

TEST_F(ExitCommandTest, AsksInARedBandWithTheCursorOnTheQuestionMark) {
  terminal.press('S');
  exitCommand(console);
  const Screen& shown = terminal.lastShown();
  SCOPED_TRACE(screenDump(shown));
  const int top = test_support::kMessageTop, left = test_support::kMessageLeft;
  EXPECT_EQ(screenText(shown, top + 2, left + 6, 26), std::string(26, ' '));
  EXPECT_EQ(screenText(shown, top + 3, left + 6, 26), " ¿ Estás seguro (s/n): ?  "_cp437);
  EXPECT_EQ(screenText(shown, top + 4, left + 6, 26), std::string(26, ' '));
  for (int row = 2; row <= 4; ++row) {
    EXPECT_TRUE(screenAttrIs(shown, top + row, left + 6, 26, 0x4F)) << row;
    EXPECT_TRUE(screenAttrIs(shown, top + row, left, 6, 0x1F)) << row;
    EXPECT_TRUE(screenAttrIs(shown, top + row, left + 32, 6, 0x1F)) << row;
  }
  EXPECT_TRUE(screenAttrIs(shown, top + 1, left, 38, 0x1F));
  EXPECT_EQ(shown.cursorRow, top + 3);
  EXPECT_EQ(shown.cursorCol, left + 29);
  EXPECT_EQ(shown.at(top + 3, left + 29).ch, '?');
}

class ExitRefusalTest : public ExitCommandTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExitRefusalTest, AnythingButLowerCaseSReturnsToTheMenu) {
  terminal.press(GetParam());
  exitCommand(console);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_TRUE(console.isOpen(1));
  EXPECT_TRUE(console.isOpen(2));
  EXPECT_TRUE(console.isOpen(3));
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitRefusalTest,
                         ::testing::Values('S', 'n', keys::kEnter, keys::kEsc, keys::kCtrlZ, keys::kF10,
                                           keys::function(1)));

TEST_F(ExitCommandTest, LowerCaseSClosesTheWindowsRestoresTheScreenAndExitsWithZero) {
  ScriptedTerminal otherTerminal;
  const Screen untouched = Console{otherTerminal}.screen();
  terminal.press('s');
  try {
    exitCommand(console);
    FAIL() << "the program did not end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_FALSE(console.isOpen(1));
  EXPECT_FALSE(console.isOpen(2));
  EXPECT_FALSE(console.isOpen(3));
  EXPECT_EQ(console.screen().cells, untouched.cells);
  EXPECT_EQ(terminal.lastShown().cells, untouched.cells);
}

}  // namespace
}  // namespace querval
