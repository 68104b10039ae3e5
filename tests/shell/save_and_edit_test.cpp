/*
 * Runs the save, edit and exit commands against real files in the current folder, with a terminal
 * whose keys are queued beforehand, and then compares the files' bytes, the store and the screen.
 * The keys must be queued before a command is called, because it reads them while it runs;
 * keysLeft() at 0 then shows that it asked for as many as expected. The console, the store and
 * vocabularyFile come from the fixture and carry over from one command to the next within a test,
 * which is how a load affects a later save. Failures are made on the real file system or by
 * renames made to fail.
 */
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "console/cp437.h"
#include "shell/main_commands.h"
#include "shell/shell_fixture.h"
#include "support/failing_file_operations.h"
#include "system/save_lock.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

using test_support::PermissionsEnforced;
using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

class SaveCommandTest : public test_support::ShellFixture {
 protected:
  // The verb goes in before the noun on purpose: kStoreText has "sust" first, so the tests also
  // see that a save writes the categories in its own order and not in the order of adding.
  void SetUp() override {
    ShellFixture::SetUp();
    vocabulary.appendWord(WordCategory::verb, "ir");
    vocabulary.appendWord(WordCategory::sust, "casa");
  }
  // Fits only a command that showed this message once and read every queued key: the bell count is
  // for the whole test, so an earlier bell would make it fail.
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
  // The names in the folder but those listed.
  static std::vector<std::string> namesBut(const std::vector<std::string>& expected) {
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      // Only the last part of the path is compared, since the iterator gives names with the folder
      // in front.
      const std::string name = entry.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
    }
    return others;
  }
  // No temporary file is left behind.
  void expectNoTemporaryFiles() {
    // "real" is the folder of the symbolic link test. It is allowed here and looked into below,
    // where exactly one entry, the link's target, may remain.
    EXPECT_EQ(namesBut({"analisis.len", "analisis.bak", "real"}), std::vector<std::string>{});
    if (exists("real")) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator("real"), std::filesystem::directory_iterator()), 1);
    }
  }
  // What a save of the two words from SetUp must write, byte for byte, with CR LF after each
  // record.
  const std::string kStoreText = "sust(\"casa\")\r\nverb(\"ir\")\r\n";
  const std::string kOld = "sust(\"viejo\")\r\n";
  const std::string kOlder = "sust(\"antiguo\")\r\n";
};

TEST_F(SaveCommandTest, TheOldFileBecomesTheBackupAndTheStoreTheNewFile) {
  writeFile("analisis.len", kOld);
  writeFile("analisis.bak", kOlder);
  // A copy taken before the command, so the comparison of cells below shows that a successful save
  // draws nothing.
  const Screen before = console.screen();
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.bak"), kOld);
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
  // No window, no message, no key.
  EXPECT_EQ(console.screen().cells, before.cells);
  EXPECT_EQ(terminal.bells(), 0);
  expectNoTemporaryFiles();
}

TEST_F(SaveCommandTest, WithoutABackupTheResultIsTheSame) {
  writeFile("analisis.len", kOld);
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.bak"), kOld);
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
}

TEST_F(SaveCommandTest, WithoutAVocabularyFileTheNewOneIsWrittenAndTheBackupStays) {
  writeFile("analisis.bak", kOlder);
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
  EXPECT_EQ(fileText("analisis.bak"), kOlder);  // only ever replaced by a vocabulary file
  EXPECT_EQ(terminal.bells(), 0);
  expectNoTemporaryFiles();
}

TEST_F(SaveCommandTest, AnEmptyStoreGivesAnEmptyFile) {
  vocabulary.clearVocabulary();
  saveCommand(console, vocabulary, vocabularyFile);
  // Existence is asserted first, so that the empty text below means an empty file and not a
  // missing one.
  ASSERT_TRUE(exists("analisis.len"));
  EXPECT_EQ(fileText("analisis.len"), "");
}

TEST_F(SaveCommandTest, AStoreTheFileAlreadyHoldsChangesNeitherFile) {
  writeFile("analisis.len", kStoreText);
  writeFile("analisis.bak", kOlder);
  // The inode number tells what the text cannot: replacing the file by renaming a new one onto its
  // name would give another inode even if the bytes were the same.
  struct stat before {};
  ::stat("analisis.len", &before);
  saveCommand(console, vocabulary, vocabularyFile);
  struct stat after {};
  ::stat("analisis.len", &after);
  EXPECT_EQ(after.st_ino, before.st_ino);  // not even rewritten
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
  EXPECT_EQ(fileText("analisis.bak"), kOlder);
  EXPECT_EQ(terminal.bells(), 0);
  expectNoTemporaryFiles();
}

TEST_F(SaveCommandTest, TwoSavesBeforeALoadKeepTheOldVocabularyInTheBackup) {
  vocabulary.clearVocabulary();  // as at start-up, before "  Cargar "
  writeFile("analisis.len", kOld);
  saveCommand(console, vocabulary, vocabularyFile);
  // The file already holds the empty store here, so this save must leave the backup alone. If it
  // moved the file to the backup again, the empty text would push out kOld and the old vocabulary
  // would be gone.
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.len"), "");
  EXPECT_EQ(fileText("analisis.bak"), kOld);
}

TEST_F(SaveCommandTest, StaleTemporaryFilesOfAKilledSaveDoNotStopASave) {
  writeFile("analisis.len", kOld);
  // Cut-off records, as an interrupted write would leave them. Neither may end up in the saved
  // files, and both names must be gone afterwards.
  writeFile("analisis.len.tmp", "sust(\"cor");
  writeFile("analisis.bak.tmp", "verb(\"a");
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
  EXPECT_EQ(fileText("analisis.bak"), kOld);
  EXPECT_EQ(terminal.bells(), 0);
  expectNoTemporaryFiles();
}

// The backup rule after the text was loaded or edited: a save of the text
// the file holds makes the missing backup, and keeps one that is there.
TEST_F(SaveCommandTest, ASaveOfTheFilesOwnTextMakesOnlyAMissingBackup) {
  writeFile("analisis.len", kStoreText);
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.len"), kStoreText);
  EXPECT_EQ(fileText("analisis.bak"), kStoreText);
  writeFile("analisis.bak", kOlder);
  // The same save as above with the same file; only the backup differs. Now that one is there, its
  // older text must stay.
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.bak"), kOlder);
  EXPECT_EQ(terminal.bells(), 0);
  expectNoTemporaryFiles();
}

TEST_F(SaveCommandTest, EditThenSaveFollowsTheBackupRule) {
  for (const bool hadBackup : {false, true}) {
    SCOPED_TRACE(hadBackup ? "with a backup" : "without a backup");
    std::filesystem::remove("analisis.bak");
    writeFile("analisis.len", kOld);
    if (hadBackup) writeFile("analisis.bak", kOlder);
    // The second round would otherwise start with the store that the first one loaded and saved.
    vocabulary.clearVocabulary();
    terminal.type("verb(\"ir\")");
    terminal.press({keys::kEnter, keys::kF10, 's'});
    editCommand(console, vocabulary, vocabularyFile);  // no backup, and the store loaded from the edited text
    // The editor starts at the top of the text, so the typed record comes before the old one, and
    // Enter puts the CR LF between them.
    const std::string edited = "verb(\"ir\")\r\n" + kOld;
    EXPECT_EQ(fileText("analisis.len"), edited);
    EXPECT_EQ(exists("analisis.bak"), hadBackup);
    saveCommand(console, vocabulary, vocabularyFile);
    const std::string saved = "sust(\"viejo\")\r\nverb(\"ir\")\r\n";  // in declaration order: not the edited text
    EXPECT_EQ(fileText("analisis.len"), saved);
    // The backup is the text as edited, in both rounds: the edit left the backup alone, and the
    // save then turned the file it found into the backup, replacing kOlder where there was one.
    EXPECT_EQ(fileText("analisis.bak"), edited);
    expectNoTemporaryFiles();
  }
}

// A symbolic link analisis.len keeps receiving the saves and the edits; the
// backup is a file of the program's folder; a private file stays private.
TEST_F(SaveCommandTest, SavesAndEditsGoThroughALinkAndKeepTheMode) {
  std::filesystem::create_directory("real");
  // The target lies in another folder under another name, so a save that replaced analisis.len
  // itself would show at once: the link would be gone and this file unchanged.
  writeFile("real/vocabulario.len", kOld);
  ::chmod("real/vocabulario.len", 0600);
  std::filesystem::create_symlink("real/vocabulario.len", "analisis.len");
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_TRUE(std::filesystem::is_symlink("analisis.len"));
  EXPECT_EQ(fileText("real/vocabulario.len"), kStoreText);
  EXPECT_EQ(fileText("analisis.bak"), kOld);
  EXPECT_FALSE(std::filesystem::is_symlink("analisis.bak"));
  terminal.type("adj(\"gran\")");
  terminal.press({keys::kEnter, keys::kF10, 's'});
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("real/vocabulario.len"), "adj(\"gran\")\r\n" + kStoreText);
  EXPECT_TRUE(std::filesystem::is_symlink("analisis.len"));
  struct stat info {};
  ::stat("real/vocabulario.len", &info);
  // The mask drops the file type bits that st_mode also carries. The target has been saved and
  // edited by now, and both must have kept 0600.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(terminal.bells(), 0);
  expectNoTemporaryFiles();
}

// Ways in which a save cannot be completed. Each leaves both files exactly
// as they were, no temporary file, and the message.
class FailedSaveTest : public SaveCommandTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Undoes what a test did to its surroundings before the base class cleans up: the folder must be
  // writable again and the mounted file system gone. MNT_DETACH is needed because the process
  // still has its current folder inside the mount, which would make a plain unmount fail as busy.
  void TearDown() override {
    ::chmod(".", 0755);
    if (!mountPoint_.empty()) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    if (limited_) ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
    SaveCommandTest::TearDown();
  }
  // Every write of more than a few bytes fails with EFBIG, as under
  // "ulimit -f"; SIGXFSZ is ignored, as the program ignores it.
  void limitFileSize() {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &savedLimit_);
    // Only the soft limit is lowered, in a copy. The hard limit stays, so TearDown can raise the
    // soft one again without special rights. Eight bytes are less than a single record such as
    // sust("casa"), so the store cannot be written whole.
    rlimit low = savedLimit_;
    low.rlim_cur = 8;
    limited_ = ::setrlimit(RLIMIT_FSIZE, &low) == 0;
  }
  // The folder becomes a small file system of its own, filled up. False
  // where no file system can be mounted.
  bool fillTheDisk() {
    const std::string folder = std::filesystem::current_path().string();
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
    mountPoint_ = folder;
    // Until the path is entered again, the process stays in the folder underneath the mount, and
    // relative names would still reach the old files. The two files are then written anew, because
    // the mount hides those the test had made.
    std::filesystem::current_path(folder);  // into the new file system
    writeFile("analisis.len", kOld);
    writeFile("analisis.bak", kOlder);
    std::ofstream filler("filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Writes blocks until the stream fails. With 64 KiB there is room for at most sixteen blocks
    // of 4096 bytes, so the loop ends soon and leaves no block free for a new file.
    while (filler.write(block.data(), block.size())) {
    }
    return true;
  }

 private:
  // Empty while nothing is mounted; TearDown unmounts only when fillTheDisk has set it.
  std::string mountPoint_;
  rlimit savedLimit_{};
  // True only if the limit was really lowered, so that TearDown never sets a savedLimit_ that was
  // not read.
  bool limited_ = false;
};

TEST_P(FailedSaveTest, LeavesBothFilesAsTheyWereAndSaysSo) {
  writeFile("analisis.len", kOld);
  writeFile("analisis.bak", kOlder);
  const std::string_view way = GetParam();
  // Held as optionals so that only the chosen way is set up and so that it can be ended before the
  // files are looked at.
  std::optional<PermissionsEnforced> enforced;
  std::optional<test_support::FailingRenamesOnto> failing;
  if (way == "theLastRename") failing.emplace("analisis.len");
  if (way == "theBackupsRename") failing.emplace("analisis.bak");
  // A second name that a save does not make itself stops it. The links an interrupted save leaves,
  // under the backup's names, do not: see AnEditSavesAfterASaveWasKilledHalfWay.
  if (way == "aFileWithOtherHardLinks") std::filesystem::create_hard_link("analisis.len", "otro-nombre");
  if (way == "aFolderWhereTheBackupGoes") {
    std::filesystem::remove("analisis.bak");
    std::filesystem::create_directory("analisis.bak");
  }
  // Set only after both files are written above, because the limit holds for the whole process and
  // would cut the test's own writes too.
  if (way == "aFileSizeLimit") limitFileSize();
  // The && keeps fillTheDisk from mounting something for the other ways.
  if (way == "aFullDisk" && !fillTheDisk()) GTEST_SKIP() << "no file system can be mounted here";
  if (way == "aFolderThatCannotBeWritten") {
    ::chmod(".", 0555);
    enforced.emplace();
    // Opening the stream tries to create a file. Where that succeeds in a folder of mode 0555, the
    // save would succeed as well and the case would show nothing.
    if (std::ofstream("probe")) GTEST_SKIP() << "file permissions are not enforced here";
  }
  // The key for the failure message; expectNotSavedMessage checks that it was read.
  terminal.press('x');
  saveCommand(console, vocabulary, vocabularyFile);
  enforced.reset();
  failing.reset();
  expectNotSavedMessage();
  EXPECT_EQ(fileText("analisis.len"), kOld);
  // In that case the name is a folder and has no text to compare.
  if (way != "aFolderWhereTheBackupGoes") {
    EXPECT_EQ(fileText("analisis.bak"), kOlder);
  }
  // "filler" and "otro-nombre" are made by the test itself; every other name would be something
  // the save left behind.
  EXPECT_EQ(namesBut({"analisis.len", "analisis.bak", "filler", "otro-nombre"}), std::vector<std::string>{});
}

// The strings serve twice, to choose the way in the test body and as the end of the test's name,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, FailedSaveTest,
                         ::testing::Values("theLastRename", "theBackupsRename", "aFileWithOtherHardLinks",
                                           "aFolderWhereTheBackupGoes", "aFileSizeLimit", "aFullDisk",
                                           "aFolderThatCannotBeWritten"),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(SaveCommandTest, AFailedWriteWithoutAVocabularyFileLeavesNoFile) {
  // Lives to the end of the test, so the rename onto analisis.len fails throughout. With no file
  // to begin with, there must be neither a half-made one nor a backup afterwards.
  const test_support::FailingRenamesOnto failing("analisis.len");
  terminal.press('x');
  saveCommand(console, vocabulary, vocabularyFile);
  expectNotSavedMessage();
  EXPECT_FALSE(exists("analisis.len"));
  EXPECT_FALSE(exists("analisis.bak"));
}

// A save killed at any moment: the files on disk are always whole, the
// vocabulary file the old text or the new one, and the backup the older
// backup or, once the backup has been replaced, the old vocabulary file.
TEST_F(SaveCommandTest, KilledAtAnyMomentItLeavesWholeFiles) {
  vocabulary.clearVocabulary();
  // So many words make the save last long enough for a kill to fall in the middle of it. The new,
  // old and older texts use different categories and lengths, so a file's content tells which one
  // it is.
  for (int i = 0; i < 60000; ++i) vocabulary.appendWord(WordCategory::sust, "palabra" + std::to_string(i));
  const std::string newText = vocabularyText(vocabulary);
  std::string oldText, olderText;
  for (int i = 0; i < 40000; ++i) oldText += "verb(\"v" + std::to_string(i) + "\")\r\n";
  for (int i = 0; i < 30000; ++i) olderText += "adj(\"a" + std::to_string(i) + "\")\r\n";
  // The save runs in a child process, killed after a random time up to a
  // little more than a whole save takes.
  auto saveInAChild = [&](std::optional<std::chrono::microseconds> killAfter) {
    // New files each time: after a kill the two names may be links to one.
    std::filesystem::remove("analisis.len");
    std::filesystem::remove("analisis.bak");
    writeFile("analisis.len", oldText);
    writeFile("analisis.bak", olderText);
    const auto start = std::chrono::steady_clock::now();
    // The child saves from its own copy of the memory. The store and vocabularyFile in this
    // process stay as they were, so every round starts from the same state.
    const pid_t child = ::fork();
    if (child == 0) {
      saveCommand(console, vocabulary, vocabularyFile);
      ::_exit(0);
    }
    // Without a time the save runs to its end; waitpid below then gives the length of a whole
    // save, and in every case collects the child before the files are read.
    if (killAfter) {
      std::this_thread::sleep_for(*killAfter);
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  };
  const auto wholeSave = saveInAChild(std::nullopt);
  // Compared with == rather than ASSERT_EQ, here and below, so that a failure does not print texts
  // of tens of thousands of records.
  ASSERT_TRUE(fileText("analisis.len") == newText);
  std::mt19937 random(5);
  // Up to one and a half times a whole save: if that took 60 ms, the kills fall between 0 and 90
  // ms, about a third of them after the end. The seed is fixed, but the moments still scale with
  // the time measured.
  std::uniform_int_distribution<long> moment(0, wholeSave.count() * 3 / 2);
  int sawNew = 0, sawOld = 0;
  for (int round = 0; round < 40; ++round) {
    saveInAChild(std::chrono::microseconds(moment(random)));
    const std::string len = fileText("analisis.len"), bak = fileText("analisis.bak");
    ASSERT_TRUE(len == oldText || len == newText)
        << "round " << round << ": analisis.len holds " << len.size() << " bytes";
    if (len == newText) {
      ++sawNew;
      // The new file implies a finished backup, so the order in the save matters: if analisis.len
      // were replaced first, a kill between the two steps would leave the new text beside the
      // older backup.
      ASSERT_TRUE(bak == oldText) << "round " << round << ": analisis.bak holds " << bak.size() << " bytes";
    } else {
      ++sawOld;
      // Both are right while the file is still the old one: the kill came before the backup was
      // replaced, or between that and the last rename.
      ASSERT_TRUE(bak == olderText || bak == oldText)
          << "round " << round << ": analisis.bak holds " << bak.size() << " bytes";
    }
  }
  // The kills fell both before and after the end of a save.
  EXPECT_GT(sawNew, 0);
  // If one of the two never happened, the rounds would have checked only one side and proved
  // little.
  EXPECT_GT(sawOld, 0);
}

// The saves that could lose words ask first, in the message window.
class AskingSaveTest : public SaveCommandTest {
 protected:
  void SetUp() override {
    SaveCommandTest::SetUp();
    // Drops the two words of the base class, so the store holds only what a test loads or adds.
    vocabulary.clearVocabulary();
  }
  // The question as shown when its answer was read.
  void expectQuestion(const Screen& shown, std::string_view first, std::string_view second) {
    SCOPED_TRACE(screenDump(shown));
    // The rows below count from the top of the message window and the columns from its left edge,
    // 38 characters wide.
    const int top = test_support::kMessageTop, left = test_support::kMessageLeft;
    EXPECT_EQ(screenText(shown, top + 1, left, 38), padded(""));
    EXPECT_EQ(screenText(shown, top + 2, left, 38), padded(first));
    EXPECT_EQ(screenText(shown, top + 3, left, 38), padded(second));
    EXPECT_EQ(screenText(shown, top + 4, left, 38), padded("   ¿GRABAR? (S/N) "_cp437));
    for (int row = 0; row < test_support::kMessageHeight; ++row)
      EXPECT_TRUE(screenAttrIs(shown, top + row, left, 38, 0x1F)) << row;
    EXPECT_EQ(shown.cursorRow, top + 4);
    // Just after the question: three spaces, "¿GRABAR?", a space, "(S/N)" and a space are 3 + 8 +
    // 1 + 5 + 1 = 18 characters, with ¿ a single byte in code page 437.
    EXPECT_EQ(shown.cursorCol, left + 18);
  }
  void expectPartialLoadQuestion() {
    expectQuestion(terminal.lastShown(), "   EL VOCABULARIO SE CARGó SOLO"_cp437, "   EN PARTE.");
  }
  // Takes the screen as an argument, because in the editor test the question is no longer the last
  // thing shown when the command returns.
  void expectChangedFileQuestion(const Screen& shown) {
    expectQuestion(shown, "   OTRO PROGRAMA HA CAMBIADO", "   ANALISIS.LEN.");
  }
  // A faulty line after the first records: "Cargar" keeps only those.
  const std::string kWhole = "sust(\"casa\")\r\nsust(\"perro\")\r\n\r\nverb(\"ir\")\r\nadj(\"gran\")\r\n";
  // The two records before the empty line. The verb and the adjective after it are the words a
  // save without a question would lose.
  const std::string kLoadedPart = "sust(\"casa\")\r\nsust(\"perro\")\r\n";
};

TEST_F(AskingSaveTest, AfterAPartialLoadOnlyAYesReplacesTheWholeFile) {
  writeFile("analisis.len", kWhole);
  writeFile("analisis.bak", kOlder);
  terminal.press('k');  // the load-error report
  loadCommand(console, vocabulary, vocabularyFile);
  ASSERT_EQ(vocabulary.countOf(WordCategory::sust), 2u);
  vocabulary.appendWord(WordCategory::adj, "rojo");
  // After each refusal the store still counts as loaded in part, so the next round must ask again;
  // the key is queued anew each time because every question reads one.
  for (const ScriptedKey refusal : {ScriptedKey('n'), ScriptedKey(keys::kEsc), ScriptedKey(keys::kCtrlZ)}) {
    terminal.press(refusal);
    saveCommand(console, vocabulary, vocabularyFile);
    expectPartialLoadQuestion();
    EXPECT_EQ(fileText("analisis.len"), kWhole);
    EXPECT_EQ(fileText("analisis.bak"), kOlder);
  }
  // A yes saves; the next save asks again, so the whole file stays the backup.
  terminal.press('S');
  saveCommand(console, vocabulary, vocabularyFile);
  // The file now lacks the verb and "gran", which were never loaded; they survive only in the
  // backup checked next.
  EXPECT_EQ(fileText("analisis.len"), kLoadedPart + "adj(\"rojo\")\r\n");
  EXPECT_EQ(fileText("analisis.bak"), kWhole);
  vocabulary.appendWord(WordCategory::adj, "azul");
  terminal.press('n');
  // Had this save gone through unasked, the shortened file would have become the backup and the
  // last whole copy would be lost.
  saveCommand(console, vocabulary, vocabularyFile);
  expectPartialLoadQuestion();
  EXPECT_EQ(fileText("analisis.bak"), kWhole);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  expectNoTemporaryFiles();
}

// The state ends with a "Cargar" of the whole file, with "Borrar" and with
// the reload after "Editar".
TEST_F(AskingSaveTest, ThePartialLoadEndsWithAWholeLoadAClearOrAnEdit) {
  // Each ending is a function run on a freshly made partial load, so the three cannot help one
  // another. The order inside each matters: files and keys first, then the command.
  const std::vector<std::pair<const char*, std::function<void()>>> endings = {
      {"whole load",
       [&] {
         writeFile("analisis.len", kLoadedPart);
         loadCommand(console, vocabulary, vocabularyFile);
       }},
      {"clear", [&] { clearCommand(console, vocabulary, vocabularyFile); }},
      {"edit",
       [&] {
         // Two steps down reach the third line, the empty one that stopped the load, and Backspace
         // joins it to the line above. The text is then without a fault and the reload after the
         // edit is a whole one.
         terminal.press({keys::kDown, keys::kDown, keys::kBackspace, keys::kF10, 's'});  // the empty line goes
         editCommand(console, vocabulary, vocabularyFile);
       }},
  };
  for (const auto& [name, ending] : endings) {
    SCOPED_TRACE(name);
    writeFile("analisis.len", kWhole);
    vocabulary.clearVocabulary();
    terminal.press('k');
    loadCommand(console, vocabulary, vocabularyFile);
    ASSERT_TRUE(vocabularyFile.loadedInPart);
    ending();
    // A key left over here could answer a question in the save below and hide it.
    ASSERT_EQ(terminal.keysLeft(), 0u);
    EXPECT_FALSE(vocabularyFile.loadedInPart);
    // The partial load may have rung already, so only the difference counts: a question would add
    // a bell.
    const int bells = terminal.bells();
    saveCommand(console, vocabulary, vocabularyFile);  // no key: no question
    EXPECT_EQ(terminal.bells(), bells);
    EXPECT_EQ(fileText("analisis.len"), vocabularyText(vocabulary));
  }
}

TEST_F(AskingSaveTest, AFileChangedByAnotherProgramIsReplacedOnlyAfterAYes) {
  writeFile("analisis.len", kOld);
  loadCommand(console, vocabulary, vocabularyFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  const std::string theirs = "sust(\"suyo\")\r\n";
  writeFile("analisis.len", theirs);  // another program saves meanwhile
  terminal.press('n');
  saveCommand(console, vocabulary, vocabularyFile);
  expectChangedFileQuestion(terminal.lastShown());
  EXPECT_EQ(fileText("analisis.len"), theirs);
  // A no must not touch the backup either, not even to make a missing one.
  EXPECT_FALSE(exists("analisis.bak"));
  terminal.press('s');
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.len"), "sust(\"viejo\")\r\nverb(\"ir\")\r\n");
  // The text the other program wrote is kept as the backup, so a yes does not destroy it.
  EXPECT_EQ(fileText("analisis.bak"), theirs);
  // The file is now what this program wrote: the next save asks nothing.
  vocabulary.appendWord(WordCategory::adj, "gran");
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // One bell for each of the two questions; the third save rang none.
  EXPECT_EQ(terminal.bells(), 2);
  EXPECT_EQ(fileText("analisis.bak"), "sust(\"viejo\")\r\nverb(\"ir\")\r\n");
  expectNoTemporaryFiles();
}

// A yes answers for the version the file held when asked: one saved while
// the question was shown is asked about again.
TEST_F(AskingSaveTest, AFileChangedAgainWhileAskedIsAskedAboutAgain) {
  writeFile("analisis.len", kOld);
  loadCommand(console, vocabulary, vocabularyFile);
  writeFile("analisis.len", "sust(\"suyo\")\r\n");
  test_support::ActingTerminal& acting = terminal;
  acting.press({'s', 's'});
  const std::string later = "sust(\"suyo\")\r\nsust(\"otro\")\r\n";
  // The number counts the keys still queued, including the one about to be read. With two queued,
  // the action runs when the first question waits for its answer, after the save has already
  // looked at the file.
  acting.when(2, [&] { writeFile("analisis.len", later); });  // while the first question is shown
  saveCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(acting.keysLeft(), 0u);
  EXPECT_EQ(acting.bells(), 2);
  EXPECT_EQ(fileText("analisis.len"), kOld);
  // The version written during the first question, not the one first asked about, so the second
  // yes was given for the text that was really replaced.
  EXPECT_EQ(fileText("analisis.bak"), later);
}

TEST_F(AskingSaveTest, AnEditOfAFileChangedMeanwhileAsksAndANoReopensTheEditor) {
  writeFile("analisis.len", kOld);
  test_support::ActingTerminal& acting = terminal;
  const std::string theirs = "sust(\"suyo\")\r\n";
  acting.type("adj(\"gran\")");
  // In order: Enter and F10 leave the editor, 's' wants to save, 'n' refuses to replace the other
  // program's file, then F10 and 's' leave the reopened editor and the last 's' agrees.
  acting.press({keys::kEnter, keys::kF10, 's', 'n', keys::kF10, 's', 's'});
  // Another program saves while the editor is open; then the question and
  // the editor opened again, as shown at the keys read there.
  Screen question, reopened;
  // Counted in keys left: 6 is the first F10, with the editor still open; 4 is the 'n' at the
  // question; 3 is the F10 in the reopened editor. Each action sets the next one, so they run in
  // that order.
  acting.when(6, [&] {
    writeFile("analisis.len", theirs);
    acting.when(4, [&] {
      question = acting.lastShown();
      acting.when(3, [&] { reopened = acting.lastShown(); });
    });
  });
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(acting.keysLeft(), 0u);
  expectChangedFileQuestion(question);
  EXPECT_EQ(screenText(reopened, test_support::kWorkTop, test_support::kWorkLeft, 11), "adj(\"gran\")");
  EXPECT_EQ(fileText("analisis.len"), "adj(\"gran\")\r\n" + kOld);
  // The edit replaces the other program's text without making a backup, as other edits do, so
  // after this yes that text is in neither file.
  EXPECT_FALSE(exists("analisis.bak"));
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::adj), (std::vector<std::string_view>{"gran"}));
}

// A file nobody may write is not replaced, by "Grabar" nor by "Editar", and
// the message says why.
TEST_F(SaveCommandTest, AReadOnlyFileIsNotSavedAndTheMessageSaysWhy) {
  // Renaming a new file onto a name needs write permission for the folder and not for the file, so
  // the file's mode has to be looked at separately. The mode is put back to 0644 at the end of
  // each round, or the next writeFile could not open the file.
  for (const mode_t mode : {0444, 0400}) {
    SCOPED_TRACE(mode);
    writeFile("analisis.len", kOld);
    ::chmod("analisis.len", mode);
    terminal.press('k');
    saveCommand(console, vocabulary, vocabularyFile);
    EXPECT_EQ(messageRow(2), padded("             NO GRABADO "));
    EXPECT_EQ(messageRow(3), padded("   ANALISIS.LEN ES DE SOLO LECTURA"));
    EXPECT_EQ(messageRow(4), padded("   Pulse return para volver al menú:"_cp437));
    // 'x' changes the text, F10 and 's' try to write it, 'k' answers the message; the editor is
    // then open again, and F10 and 'n' drop the text.
    terminal.press({'x', keys::kF10, 's', 'k', keys::kF10, 'n'});  // the message, then the editor again
    editCommand(console, vocabulary, vocabularyFile);
    EXPECT_EQ(terminal.keysLeft(), 0u);
    EXPECT_EQ(fileText("analisis.len"), kOld);
    EXPECT_FALSE(exists("analisis.bak"));
    ::chmod("analisis.len", 0644);
  }
  expectNoTemporaryFiles();
}

class EditCommandTest : public test_support::ShellFixture {
 protected:
  const std::string kFile = "sust(\"casa\")\r\n";
  // The row of the work window's interior as shown at the last key read.
  std::string shownWorkRow(int row) {
    // Reads the screen kept by the terminal and not the console's, which the command may have
    // cleared by the time it returns.
    return screenText(terminal.lastShown(), test_support::kWorkTop + row, test_support::kWorkLeft,
                      test_support::kWorkWidth);
  }
  // Only queues keys; the test adds the answer to the question and then runs the command. The new
  // record lands before the first one, since the editor starts at the top.
  void addLineAndLeave() {
    terminal.type("adj(\"gran\")");
    terminal.press({keys::kEnter, keys::kF10});
  }
};

TEST_F(EditCommandTest, LeavingWithoutAChangeAsksAndWritesNothing) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  // Moving the cursor is not a change, so F10 ends the command at once and no answer is queued.
  terminal.press({keys::kDown, keys::kF10});
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(fileText("analisis.len"), kFile);
  // The store still has the verb that is not in the file and lacks the noun that is, so it was not
  // reloaded.
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 1u);
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 0u);
  EXPECT_EQ(console.currentWindow(), 2);
  EXPECT_TRUE(screenAttrIs(console.screen(), test_support::kWorkTop, test_support::kWorkLeft, 76, 0x0E));
  EXPECT_EQ(screenText(console.screen(), test_support::kWorkTop + 20, test_support::kWorkLeft, 76),
            std::string(76, ' '));
}

TEST_F(EditCommandTest, TheEditorShowsTheFileInTheWorkWindow) {
  writeFile("analisis.len", kFile);
  terminal.press(keys::kF10);
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(shownWorkRow(0).substr(0, 12), "sust(\"casa\")");
  EXPECT_TRUE(screenAttrIs(terminal.lastShown(), test_support::kWorkTop, test_support::kWorkLeft, 12, 0x0E));
}

class EditConfirmationTest : public EditCommandTest, public ::testing::WithParamInterface<char> {};

TEST_P(EditConfirmationTest, YesWritesTheTextAndReloadsTheStoreFromIt) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  addLineAndLeave();
  terminal.press(GetParam());
  Screen atTheAnswer;
  // Runs when one key is left, which is the answer, so it catches the question while it is on the
  // screen.
  terminal.when(1, [&] { atTheAnswer = terminal.lastShown(); });
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(screenText(atTheAnswer, test_support::kWorkTop + 1, test_support::kWorkLeft, 76),
            padded("  Deseas grabar las modificaciones? (s/n) ", 76));
  EXPECT_TRUE(screenAttrIs(atTheAnswer, test_support::kWorkTop + 1, test_support::kWorkLeft, 76, 0x0E));
  EXPECT_EQ(fileText("analisis.len"), "adj(\"gran\")\r\nsust(\"casa\")\r\n");
  EXPECT_FALSE(exists("analisis.bak"));
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::adj), (std::vector<std::string_view>{"gran"}));
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::sust), (std::vector<std::string_view>{"casa"}));
  // The verb existed only in the store; the reload replaces the store instead of adding to it.
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 0u);
  // The load command's wait message is left in the message window.
  EXPECT_EQ(console.currentWindow(), 3);
  EXPECT_EQ(messageRow(2), padded("              ESPERE"));
}

INSTANTIATE_TEST_SUITE_P(BothCases, EditConfirmationTest, ::testing::Values('s', 'S'));

class EditRefusalTest : public EditCommandTest, public ::testing::WithParamInterface<ScriptedKey> {};

TEST_P(EditRefusalTest, AnyOtherAnswerDropsTheEditedText) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  addLineAndLeave();
  terminal.press(GetParam());
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // The file and the store are both as before: the typed adjective is in neither, and the verb,
  // absent from the file, was not cleared.
  EXPECT_EQ(fileText("analisis.len"), kFile);
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 1u);
  EXPECT_EQ(vocabulary.countOf(WordCategory::adj), 0u);
  EXPECT_EQ(console.currentWindow(), 2);
  EXPECT_EQ(screenText(console.screen(), test_support::kWorkTop + 1, test_support::kWorkLeft, 76),
            std::string(76, ' '));
}

INSTANTIATE_TEST_SUITE_P(Answers, EditRefusalTest,
                         ::testing::Values('n', 'N', 'x', ' ', keys::kEnter, keys::kEsc, keys::kDown));

TEST_F(EditCommandTest, CtrlZAtTheQuestionEndsTheCommandAndLeavesTheQuestion) {
  writeFile("analisis.len", kFile);
  addLineAndLeave();
  terminal.press(keys::kCtrlZ);
  editCommand(console, vocabulary, vocabularyFile);
  // Nothing is written, as with the other refusals, but here the question stays in the work
  // window, while those wipe its row.
  EXPECT_EQ(fileText("analisis.len"), kFile);
  EXPECT_EQ(screenText(console.screen(), test_support::kWorkTop + 1, test_support::kWorkLeft, 42),
            "  Deseas grabar las modificaciones? (s/n) ");
}

TEST_F(EditCommandTest, WithoutAFileTheEditorStartsEmptyAndYesCreatesTheFile) {
  terminal.press(keys::kF10);  // an unchanged empty text asks nothing
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_FALSE(exists("analisis.len"));
  terminal.type("sust(\"a\")");
  terminal.press({keys::kF10, 's'});
  editCommand(console, vocabulary, vocabularyFile);
  // No CR LF at the end: the text is written just as typed, and no Enter was pressed.
  EXPECT_EQ(fileText("analisis.len"), "sust(\"a\")");
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::sust), (std::vector<std::string_view>{"a"}));
}

TEST_F(EditCommandTest, AFaultyEditedTextIsWrittenAndReported) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  // 'x' goes in front of the first record and spoils it, 's' writes the text all the same, and 'k'
  // is for the report of the failed load.
  terminal.press({'x', keys::kF10, 's', 'k'});
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(fileText("analisis.len"), "xsust(\"casa\")\r\n");
  EXPECT_EQ(messageRow(0), padded("      VOCABULARIO NO CARGADO"));
  EXPECT_EQ(messageRow(2), padded(" En :  xsust(\"casa\")"));
  // The fault is in the first record, so nothing comes before it to keep, and the verb from the
  // old store is gone too.
  for (WordCategory category : kDeclarationOrder) EXPECT_EQ(vocabulary.countOf(category), 0u);
}

TEST_F(EditCommandTest, AFailedWriteSaysSoAndReopensTheEditorWithTheEditedText) {
  test_support::ActingTerminal& acting = terminal;
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  // An optional, so that the fault can be ended in the middle of the command, from the action set
  // below.
  std::optional<test_support::FailingRenamesOnto> failing(std::in_place, "analisis.len");  // the write fails
  acting.type("adj(\"gran\")");
  acting.press({keys::kEnter, keys::kF10, 's', 'k', keys::kF10, 's'});
  // At the key for the failure message, then at the first key of the
  // reopened editor, after which the write works.
  Screen failure, reopened;
  // Of the queued keys three are left at the 'k' for the failure message and two at the F10 in the
  // reopened editor. Resetting there lets the second 's' write the text that the first could not.
  acting.when(3, [&] {
    failure = acting.lastShown();
    acting.when(2, [&] {
      reopened = acting.lastShown();
      failing.reset();
    });
  });
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(acting.keysLeft(), 0u);
  const int top = test_support::kMessageTop, left = test_support::kMessageLeft;
  EXPECT_EQ(screenText(failure, top + 2, left, 38), padded("             NO GRABADO "));
  EXPECT_EQ(screenText(failure, top + 3, left, 38), padded("    NO PUEDO ESCRIBIR ANALISIS.LEN "));
  EXPECT_EQ(acting.bells(), 1);
  SCOPED_TRACE(screenDump(reopened));
  EXPECT_EQ(screenText(reopened, test_support::kWorkTop, test_support::kWorkLeft, 11), "adj(\"gran\")");
  EXPECT_EQ(screenText(reopened, test_support::kWorkTop + 1, test_support::kWorkLeft, 12), "sust(\"casa\")");
  EXPECT_EQ(fileText("analisis.len"), "adj(\"gran\")\r\nsust(\"casa\")\r\n");
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::adj), (std::vector<std::string_view>{"gran"}));
  // The reload came only after the write that worked; it took the store from the file, where there
  // is no verb.
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 0u);
}

TEST_F(EditCommandTest, CtrlZAtTheFailureMessageEndsTheCommandAndChangesNothing) {
  writeFile("analisis.len", kFile);
  vocabulary.appendWord(WordCategory::verb, "ir");
  const test_support::FailingRenamesOnto failing("analisis.len");
  addLineAndLeave();
  // Ctrl-Z where the other test has 'k': the command ends at the message instead of opening the
  // editor again, and no more keys are needed.
  terminal.press({'s', keys::kCtrlZ});
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(messageRow(2), padded("             NO GRABADO "));
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(fileText("analisis.len"), kFile);
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 1u);
}

TEST_F(EditCommandTest, AnUnreadableFileIsNotEdited) {
  writeFile("analisis.len", kFile);
  ::chmod("analisis.len", 0);
  PermissionsEnforced enforced;
  // Where the file can be read in spite of mode 0, the editor would simply open, so the test is
  // skipped.
  if (std::ifstream("analisis.len")) GTEST_SKIP() << "file permissions are not enforced here";
  terminal.press('k');
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(messageRow(2), padded("             NO EDITADO "));
  EXPECT_EQ(messageRow(3), padded("      NO PUEDO LEER ANALISIS.LEN  "));
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

// Another program that goes on saving past the save's patience: this one
// gives up, says so, and leaves both files.
TEST_F(SaveCommandTest, ASaveThatCannotWaitLongerSaysAnotherProgramIsSaving) {
  writeFile("analisis.len", kOld);
  writeFile("analisis.bak", kOlder);
  // The pipe carries one byte from the child when it has tried for the lock. The read below waits
  // for it, so the save cannot start before the other process has had its turn.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    // Kept in a variable so that the lock lasts while the child sleeps in pause(); it is held
    // until the child is killed after the save has given up.
    const auto lock = SaveLock::take("analisis.len");
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(lock ? 0 : 1);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  terminal.press('k');
  saveCommand(console, vocabulary, vocabularyFile);
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(messageRow(2), padded("             NO GRABADO "));
  EXPECT_EQ(messageRow(3), padded("  OTRO PROGRAMA GRABA ANALISIS.LEN"));
  EXPECT_EQ(fileText("analisis.len"), kOld);
  EXPECT_EQ(fileText("analisis.bak"), kOlder);
  expectNoTemporaryFiles();
}

// After a save killed between its backup link and its last rename, the
// backup is a link to the file: an edit saves all the same.
TEST_F(EditCommandTest, AnEditSavesAfterASaveWasKilledHalfWay) {
  writeFile("analisis.len", kFile);
  // Three names now belong to one file: the vocabulary file, its backup and a leftover temporary
  // name with a random ending.
  std::filesystem::create_hard_link("analisis.len", "analisis.bak");
  std::filesystem::create_hard_link("analisis.len", "analisis.bak.tmp-Xy34Zw");
  addLineAndLeave();
  terminal.press('s');
  editCommand(console, vocabulary, vocabularyFile);
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_EQ(fileText("analisis.len"), "adj(\"gran\")\r\n" + kFile);
  // Still the old text, though it shared its file with analisis.len. The edit therefore put a new
  // file under the name; writing into the shared one would have changed the backup as well.
  EXPECT_EQ(fileText("analisis.bak"), kFile);
  EXPECT_FALSE(exists("analisis.bak.tmp-Xy34Zw"));
}

class ExitCommandTest : public test_support::ShellFixture {};

TEST_F(ExitCommandTest, AsksInARedBandWithTheCursorOnTheQuestionMark) {
  // A capital S counts as a refusal, so the command returns and the question can be examined as it
  // was when the key was read.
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
    // The red band is 26 columns wide with 6 of the window's own colour on either side, which
    // makes up the 38 of the window.
    EXPECT_TRUE(screenAttrIs(shown, top + row, left, 6, 0x1F)) << row;
    EXPECT_TRUE(screenAttrIs(shown, top + row, left + 32, 6, 0x1F)) << row;
  }
  EXPECT_TRUE(screenAttrIs(shown, top + 1, left, 38, 0x1F));
  EXPECT_EQ(shown.cursorRow, top + 3);
  // The question starts at column 6 of the window and its last '?' is 23 characters further on, so
  // 6 + 23 = 29.
  EXPECT_EQ(shown.cursorCol, left + 29);
  EXPECT_EQ(shown.at(top + 3, left + 29).ch, '?');
}

class ExitRefusalTest : public ExitCommandTest, public ::testing::WithParamInterface<ScriptedKey> {};

TEST_P(ExitRefusalTest, AnythingButLowerCaseSReturnsToTheMenu) {
  terminal.press(GetParam());
  exitCommand(console);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  // A refusal returns normally and leaves the three windows open, unlike the exit, which closes
  // them and throws.
  EXPECT_TRUE(console.isOpen(1));
  EXPECT_TRUE(console.isOpen(2));
  EXPECT_TRUE(console.isOpen(3));
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitRefusalTest,
                         ::testing::Values('S', 'n', keys::kEnter, keys::kEsc, keys::kCtrlZ, keys::kF10,
                                           keys::function(1)));

TEST_F(ExitCommandTest, LowerCaseSClosesTheWindowsRestoresTheScreenAndExitsWithZero) {
  ScriptedTerminal otherTerminal;
  // The screen of a console that has opened nothing, as the measure for what the exit must
  // restore.
  const Screen untouched = Console{otherTerminal}.screen();
  terminal.press('s');
  try {
    // The command ends the program by throwing ProgramExit, so going on to FAIL means that it
    // returned. The windows and the screen can be checked afterwards because the test catches the
    // exception.
    exitCommand(console);
    FAIL() << "the program did not end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_FALSE(console.isOpen(1));
  EXPECT_FALSE(console.isOpen(2));
  EXPECT_FALSE(console.isOpen(3));
  EXPECT_EQ(console.screen().cells, untouched.cells);
  // The terminal must have been given the restored screen too; the check above covers only the
  // console's own copy.
  EXPECT_EQ(terminal.lastShown().cells, untouched.cells);
}

}  // namespace
}  // namespace querval
