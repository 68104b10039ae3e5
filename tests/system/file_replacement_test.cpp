// The one way files are replaced: the backup rule over its table, a failure
// at every step through the file operations' seam, modes, owners, links,
// leftovers, and output files that are no regular files.
#include "system/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/failing_file_operations.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"
#include "system/file_operations.h"
#include "system/files.h"
#include "system/save_lock.h"

namespace querval {
namespace {

using test_support::shellQuoted;
using test_support::shellStatus;
using test_support::TemporaryFolder;

const std::string kA = "sust(\"a\")\r\n", kB = "sust(\"b\")\r\n", kC = "sust(\"c\")\r\n";

// Works in a fresh folder, as the program works in its current folder.
class ReplacementTest : public ::testing::Test {
 protected:
  ReplacementTest() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder.path()); }
  ~ReplacementTest() override { std::filesystem::current_path(previous_); }

  static void write(const std::string& name, std::string_view text) { std::ofstream(name, std::ios::binary) << text; }
  static std::optional<std::string> text(const std::string& name) {
    const auto read = readFileText(name);
    return read ? std::optional<std::string>(*read) : std::nullopt;
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }
  static struct stat statusOf(const std::string& name) {
    struct stat info {};
    ::lstat(name.c_str(), &info);
    return info;
  }
  // The names in the folder, but for those listed.
  static std::vector<std::string> namesBut(std::vector<std::string> expected, const std::string& in = ".") {
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(in)) {
      const std::string name = entry.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
    }
    return others;
  }

  TemporaryFolder folder;

 private:
  std::filesystem::path previous_;
};

// Before and after a save with a backup, nothing standing for no file.
struct BackupRow {
  const char* name;
  std::optional<std::string> file, backup;
  std::string saved;
  std::optional<std::string> fileAfter, backupAfter;
  bool untouched;  // neither file is even rewritten
};

class BackupRuleTest : public ReplacementTest, public ::testing::WithParamInterface<BackupRow> {};

TEST_P(BackupRuleTest, GivesTheTablesFiles) {
  const BackupRow& row = GetParam();
  if (row.file) write("analisis.len", *row.file);
  if (row.backup) write("analisis.bak", *row.backup);
  const auto fileBefore = statusOf("analisis.len"), backupBefore = statusOf("analisis.bak");
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", row.saved));
  EXPECT_EQ(text("analisis.len"), row.fileAfter);
  EXPECT_EQ(text("analisis.bak"), row.backupAfter);
  if (row.untouched) {
    EXPECT_EQ(statusOf("analisis.len").st_ino, fileBefore.st_ino);
    EXPECT_EQ(statusOf("analisis.bak").st_ino, backupBefore.st_ino);
  }
  // A backup that is a copy of a file that stays is no link to it.
  if (row.fileAfter && row.fileAfter == row.backupAfter) {
    EXPECT_NE(statusOf("analisis.len").st_ino, statusOf("analisis.bak").st_ino);
  }
  EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, BackupRuleTest,
                         ::testing::Values(BackupRow{"NewTextWithABackup", kA, kB, kC, kC, kA, false},
                                           BackupRow{"NewTextWithoutABackup", kA, std::nullopt, kC, kC, kA, false},
                                           BackupRow{"UnchangedWithABackup", kA, kB, kA, kA, kB, true},
                                           BackupRow{"UnchangedWithoutABackup", kA, std::nullopt, kA, kA, kA, false},
                                           BackupRow{"NoFileWithABackup", std::nullopt, kB, kC, kC, kB, false},
                                           BackupRow{"NoFileNoBackup", std::nullopt, std::nullopt, kC, kC, std::nullopt,
                                                     false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct FailedStep {
  const char* name;
  std::string renameOnto;  // the rename that fails
  bool links;              // whether hard links can be made
};

class FailedStepTest : public ReplacementTest, public ::testing::WithParamInterface<FailedStep> {};

// Whatever step fails, both files are exactly as before and no temporary
// file stays; with or without a backup before.
TEST_P(FailedStepTest, LeavesBothFilesAsTheyWere) {
  for (const bool hadBackup : {true, false}) {
    SCOPED_TRACE(hadBackup ? "with a backup" : "without a backup");
    std::filesystem::remove("analisis.bak");
    write("analisis.len", kA);
    if (hadBackup) write("analisis.bak", kB);
    test_support::FailingFileOperations failing(GetParam().renameOnto, GetParam().links);
    {
      const InstalledFileOperations installed(failing);
      const auto saved = replaceKeepingBackup("analisis.len", "analisis.bak", kC);
      ASSERT_FALSE(saved);
      EXPECT_EQ(saved.error().path, GetParam().renameOnto);
    }
    EXPECT_EQ(text("analisis.len"), kA);
    EXPECT_EQ(text("analisis.bak"), hadBackup ? std::optional(kB) : std::nullopt);
    EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedStepTest,
                         ::testing::Values(FailedStep{"TheLastRename", "analisis.len", true},
                                           FailedStep{"TheLastRenameWithoutLinks", "analisis.len", false},
                                           FailedStep{"TheBackupsRename", "analisis.bak", true},
                                           FailedStep{"TheBackupsRenameWithoutLinks", "analisis.bak", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Running out of memory at the last rename: the exception leaves the save,
// and both files are as they were, with no temporary file left.
TEST_F(ReplacementTest, AnExceptionInTheLastStepLeavesBothFilesAsTheyWere) {
  struct OutOfMemoryAtTheLastRename : FileOperations {
    int link(const char* existing, const char* newName) override { return ::link(existing, newName); }
    int rename(const char* from, const char* to) override {
      if (std::string_view(to) == "analisis.len") throw std::bad_alloc();
      return ::rename(from, to);
    }
  } operations;
  write("analisis.len", kA);
  write("analisis.bak", kB);
  {
    const InstalledFileOperations installed(operations);
    EXPECT_THROW((void)replaceKeepingBackup("analisis.len", "analisis.bak", kC), std::bad_alloc);
  }
  EXPECT_EQ(text("analisis.len"), kA);
  EXPECT_EQ(text("analisis.bak"), kB);
  EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
}

TEST_F(ReplacementTest, WithoutHardLinksTheBackupIsAFlushedCopy) {
  write("analisis.len", kA);
  write("analisis.bak", kB);
  test_support::FailingFileOperations noLinks("", false);
  const InstalledFileOperations installed(noLinks);
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kC));
  EXPECT_EQ(text("analisis.len"), kC);
  EXPECT_EQ(text("analisis.bak"), kA);
  EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
}

TEST_F(ReplacementTest, KeepsTheModeOwnerAndGroupOfTheFileItReplaces) {
  write("analisis.len", kA);
  ::chmod("analisis.len", 0600);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown("analisis.len", 65534, 65534), 0);
  }
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kB));
  EXPECT_EQ(statusOf("analisis.len").st_mode & 07777, 0600u);
  EXPECT_EQ(statusOf("analisis.bak").st_mode & 07777, 0600u);
  ::chmod("analisis.len", 0640);
  ASSERT_TRUE(replaceFile("analisis.len", kC));
  EXPECT_EQ(statusOf("analisis.len").st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(statusOf("analisis.len").st_uid, 65534u);
    EXPECT_EQ(statusOf("analisis.len").st_gid, 65534u);
  }
}

TEST_F(ReplacementTest, NewFilesGetTheUsualModeOfTheUmask) {
  const mode_t previous = ::umask(027);
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kA));
  ASSERT_TRUE(writeWholeFile("arbol.svg", "<svg/>"));
  ::umask(previous);
  EXPECT_EQ(statusOf("analisis.len").st_mode & 07777, 0640u);
  EXPECT_EQ(statusOf("arbol.svg").st_mode & 07777, 0640u);
}

// A symbolic link is followed: its target gets the new text, written beside
// it, and the backup stays in the folder of the link.
TEST_F(ReplacementTest, ASymbolicLinkIsFollowedToItsTarget) {
  std::filesystem::create_directories("otra/sitio");
  write("otra/sitio/real.len", kA);
  std::filesystem::create_symlink("sitio/real.len", "otra/enlace");
  std::filesystem::create_symlink("otra/enlace", "analisis.len");
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kB));
  EXPECT_TRUE(std::filesystem::is_symlink("analisis.len"));
  EXPECT_EQ(text("otra/sitio/real.len"), kB);
  EXPECT_EQ(text("analisis.bak"), kA);
  EXPECT_FALSE(std::filesystem::is_symlink("analisis.bak"));
  ASSERT_TRUE(replaceFile("analisis.len", kC));
  EXPECT_EQ(text("otra/sitio/real.len"), kC);
  EXPECT_EQ(namesBut({"real.len"}, "otra/sitio"), std::vector<std::string>{});
  EXPECT_EQ(namesBut({"analisis.len", "analisis.bak", "otra"}), std::vector<std::string>{});
}

TEST_F(ReplacementTest, AFileWithOtherHardLinksIsRefusedAndLeftAsItIs) {
  write("analisis.len", kA);
  write("analisis.bak", kB);
  std::filesystem::create_hard_link("analisis.len", "otro-nombre");
  for (const bool backup : {true, false}) {
    const auto saved =
        backup ? replaceKeepingBackup("analisis.len", "analisis.bak", kC) : replaceFile("analisis.len", kC);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().reasonText(), kOtherHardLinks);
    EXPECT_EQ(text("otro-nombre"), kA);
    EXPECT_EQ(text("analisis.bak"), kB);
    EXPECT_EQ(statusOf("analisis.len").st_nlink, 2u);
  }
}

// The backup is always a file of the program's folder: a symbolic link
// there is replaced by the file, and put back when the save fails.
TEST_F(ReplacementTest, ABackupThatIsASymbolicLinkBecomesAFile) {
  write("otra.bak", kB);
  for (const bool lastRenameFails : {true, false}) {
    write("analisis.len", kA);
    std::filesystem::remove("analisis.bak");
    std::filesystem::create_symlink("otra.bak", "analisis.bak");
    test_support::FailingFileOperations failing(lastRenameFails ? "analisis.len" : "", true);
    const InstalledFileOperations installed(failing);
    EXPECT_EQ(static_cast<bool>(replaceKeepingBackup("analisis.len", "analisis.bak", kC)), !lastRenameFails);
    EXPECT_EQ(std::filesystem::is_symlink("analisis.bak"), lastRenameFails);
    EXPECT_EQ(text("analisis.bak"), lastRenameFails ? kB : kA);
    EXPECT_EQ(text("otra.bak"), kB);
    EXPECT_EQ(namesBut({"analisis.len", "analisis.bak", "otra.bak"}), std::vector<std::string>{});
  }
}

// An unchanged file needs no replacement: its other links are no reason to
// refuse, and a missing backup is made all the same.
TEST_F(ReplacementTest, AnUnchangedFileWithOtherLinksIsNoFault) {
  write("analisis.len", kA);
  std::filesystem::create_hard_link("analisis.len", "otro-nombre");
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kA));
  EXPECT_EQ(text("analisis.bak"), kA);
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kA));
  EXPECT_EQ(statusOf("analisis.len").st_nlink, 2u);
}

// After a save killed between its two renames, the backup and a leftover
// temporary name are links to the file: they are the program's own.
TEST_F(ReplacementTest, LinksOfItsOwnDoNotCountAsOtherLinks) {
  write("analisis.len", kA);
  std::filesystem::create_hard_link("analisis.len", "analisis.bak");
  std::filesystem::create_hard_link("analisis.len", "analisis.len.tmp-Ab12Cd");
  std::filesystem::create_hard_link("analisis.len", "analisis.bak.tmp-Xy34Zw");
  write("analisis.len.tmp", "sust(\"cor");  // as earlier versions named it
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kC));
  EXPECT_EQ(text("analisis.len"), kC);
  EXPECT_EQ(text("analisis.bak"), kA);
  EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
}

TEST_F(ReplacementTest, ALeftoverThatCannotBeRemovedDoesNotStandInTheWay) {
  write("analisis.len", kA);
  for (const char* name : {"analisis.len.tmp", "analisis.bak.tmp", "analisis.len.tmp-Ab12Cd"}) {
    std::filesystem::create_directories(std::string(name) + "/lleno");  // unlink cannot remove a folder
  }
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kB));
  ASSERT_TRUE(replaceFile("analisis.len", kC));
  EXPECT_EQ(text("analisis.len"), kC);
  EXPECT_EQ(text("analisis.bak"), kA);
}

// After a save killed between its backup link and its last rename, the
// backup or a leftover of its temporary names is a link to the file. An
// edit (no backup) does not count them as other links; every save, also one
// that changes nothing, removes the leftovers.
TEST_F(ReplacementTest, AnyOwnSaveTakesTheLeftoversOfAKilledOneAway) {
  struct Save {
    const char* name;
    FileResult<void> (*save)(const std::string&, const std::string&, std::string_view,
                             const std::optional<FileVersion>&);
    std::string text;
  };
  for (const Save& save : {Save{"edit", replaceBesideBackup, kC}, Save{"save", replaceKeepingBackup, kC},
                           Save{"unchanged save", replaceKeepingBackup, kA}}) {
    for (const char* leftover : {"analisis.bak", "analisis.bak.tmp-Xy34Zw"}) {
      SCOPED_TRACE(std::string(save.name) + " after " + leftover);
      for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry);
      write("analisis.len", kA);
      std::filesystem::create_hard_link("analisis.len", leftover);
      std::filesystem::create_hard_link("analisis.len", "analisis.len.tmp-Ab12Cd");
      const auto saved = save.save("analisis.len", "analisis.bak", save.text, std::nullopt);
      ASSERT_TRUE(saved) << saved.error().reasonText();
      EXPECT_EQ(text("analisis.len"), save.text);
      if (exists("analisis.bak")) {
        EXPECT_EQ(text("analisis.bak"), kA);
      }
      EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
    }
  }
}

// A save that holds to the version of the file it read replaces only that
// version; one that finds anything else refuses and touches nothing.
struct ChangeRow {
  const char* name;
  std::optional<std::string> read;  // what the program read; nothing for no file
  std::optional<std::string> now;   // what the file holds when saved
  bool saved;
};

class ChangedFileTest : public ReplacementTest, public ::testing::WithParamInterface<ChangeRow> {};

TEST_P(ChangedFileTest, OnlyTheVersionReadIsReplaced) {
  const ChangeRow& row = GetParam();
  const FileVersion readAs = row.read ? FileVersion::holding(*row.read) : FileVersion();
  write("analisis.bak", kB);
  if (row.now) write("analisis.len", *row.now);
  for (const auto save : {replaceKeepingBackup, replaceBesideBackup}) {
    const auto done = save("analisis.len", "analisis.bak", kC, readAs);
    ASSERT_EQ(static_cast<bool>(done), row.saved);
    if (row.saved) break;
    EXPECT_EQ(done.error().ownReason, kChangedSinceRead);
    EXPECT_EQ(text("analisis.len"), row.now);
    EXPECT_EQ(text("analisis.bak"), kB);
    EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
  }
  if (row.saved) {
    EXPECT_EQ(text("analisis.len"), kC);
  }
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kC));  // without a version: whatever it holds
  EXPECT_EQ(text("analisis.len"), kC);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChangedFileTest,
                         ::testing::Values(ChangeRow{"AsRead", kA, kA, true},
                                           ChangeRow{"StillNoFile", std::nullopt, std::nullopt, true},
                                           ChangeRow{"ChangedBySomeoneElse", kA, "sust(\"x\")\r\n", false},
                                           ChangeRow{"SameSizeOtherBytes", kA, "sust(\"z\")\r\n", false},
                                           ChangeRow{"RemovedSince", kA, std::nullopt, false},
                                           ChangeRow{"MadeSince", std::nullopt, kA, false},
                                           ChangeRow{"ChangedToTheTextSaved", kA, kC, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReplacementTest, AFileWrittenAgainWithTheSameBytesIsNotChanged) {
  write("analisis.len", kA);
  const timespec longAgo[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "analisis.len", longAgo, 0), 0);
  ASSERT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kC, FileVersion::holding(kA)));
  EXPECT_EQ(text("analisis.len"), kC);
  EXPECT_EQ(text("analisis.bak"), kA);
}

// Files that nobody may write are not replaced by a save, nor by an edit,
// for the superuser either; a save that would not change them is no fault.
TEST_F(ReplacementTest, AReadOnlyFileIsNotReplaced) {
  for (const mode_t mode : {0444, 0400}) {
    SCOPED_TRACE(mode);
    write("analisis.len", kA);
    write("analisis.bak", kB);
    ::chmod("analisis.len", mode);
    for (const auto save : {replaceKeepingBackup, replaceBesideBackup}) {
      const auto done = save("analisis.len", "analisis.bak", kC, std::nullopt);
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().ownReason, kReadOnlyFile);
      EXPECT_EQ(text("analisis.len"), kA);
      EXPECT_EQ(text("analisis.bak"), kB);
      EXPECT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
      EXPECT_TRUE(save("analisis.len", "analisis.bak", kA, std::nullopt));
    }
    EXPECT_EQ(statusOf("analisis.len").st_mode & 07777, mode);
    ::chmod("analisis.len", 0644);
  }
}

TEST_F(ReplacementTest, ASaveWaitsForTheOneInProgressAndGivesUpInTime) {
  write("analisis.len", kA);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const auto lock = SaveLock::take("analisis.len");
    (void)!::write(ready[1], "x", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::_exit(lock ? 0 : 1);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const auto start = std::chrono::steady_clock::now();
  const auto refused = SaveLock::take("analisis.len", std::chrono::milliseconds(50));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().ownReason, kSaveInProgress);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  // A save waits while the other holds the lock, and goes on once it ends.
  EXPECT_TRUE(replaceKeepingBackup("analisis.len", "analisis.bak", kC));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  int status = 0;
  ::waitpid(holder, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(text("analisis.len"), kC);
  EXPECT_EQ(text("analisis.bak"), kA);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Two programs saving at once, started at any moment of each other's save,
// over and over. The saves take turns: each finds the file as the other
// left it, and whatever it replaces goes to the backup.
TEST_F(ReplacementTest, TwoProgramsSavingAtOnceNeverLoseAVersion) {
  auto records = [](char letter, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "sust(\"" + std::string(1, letter) + std::to_string(i) + "\")\r\n";
    return text;
  };
  const std::string a = records('a', 30000), first = records('p', 40000), second = records('q', 35000);
  enum End { saved = 0, refusedAsChanged = 1, failed = 2 };
  auto saveInAChild = [](const std::string& text, std::optional<FileVersion> readAs, std::chrono::microseconds after) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::this_thread::sleep_for(after);
      const auto done = replaceKeepingBackup("analisis.len", "analisis.bak", text, readAs);
      ::_exit(done ? saved : done.error().ownReason == kChangedSinceRead ? refusedAsChanged : failed);
    }
    return child;
  };
  auto endOf = [](pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  write("analisis.len", a);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(endOf(saveInAChild(first, std::nullopt, {})), saved);
  const auto wholeSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(11);
  std::uniform_int_distribution<long> moment(0, wholeSave.count() * 2);
  for (int trial = 0; trial < 100; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const bool holdToTheVersionRead = trial % 2 == 0;
    const auto readAs = holdToTheVersionRead ? std::optional(FileVersion::holding(a)) : std::nullopt;
    std::filesystem::remove("analisis.bak");
    write("analisis.len", a);
    const pid_t one = saveInAChild(first, readAs, std::chrono::microseconds(moment(random)));
    const pid_t other = saveInAChild(second, readAs, std::chrono::microseconds(moment(random)));
    const int oneEnd = endOf(one), otherEnd = endOf(other);
    const auto len = text("analisis.len"), bak = text("analisis.bak");
    ASSERT_TRUE(len && bak);
    if (holdToTheVersionRead) {
      // The second to save finds the first one's text and leaves it.
      ASSERT_EQ(std::min(oneEnd, otherEnd), saved);
      ASSERT_EQ(std::max(oneEnd, otherEnd), refusedAsChanged);
      ASSERT_TRUE(*len == (oneEnd == saved ? first : second)) << len->size() << " bytes";
      ASSERT_TRUE(*bak == a) << bak->size() << " bytes";
    } else {
      ASSERT_EQ(oneEnd, saved);
      ASSERT_EQ(otherEnd, saved);
      ASSERT_TRUE((*len == first && *bak == second) || (*len == second && *bak == first))
          << len->size() << " and " << bak->size() << " bytes";
    }
    ASSERT_EQ(namesBut({"analisis.len", "analisis.bak"}), std::vector<std::string>{});
  }
}

// Cases for a user without the superuser's rights, who cannot remove
// another user's files from a sticky folder nor give a file away.
class UnprivilegedReplacementTest : public ReplacementTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to act as another user";
    ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
    ASSERT_EQ(::chown(folder.path().c_str(), 0, 0), 0);
  }
  // Runs the helper as the user nobody; its status and messages.
  int replaceAsNobody(const std::vector<std::string>& arguments) {
    std::string command = "cd ";
    command += shellQuoted(folder.path());
    command += " && setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    command += shellQuoted(REPLACE_AS_USER);
    for (const std::string& argument : arguments) {
      command += ' ';
      command += shellQuoted(argument);
    }
    command += " 2>helper.err";
    return shellStatus(command);
  }
  static void giveToNobody(const std::string& name) { ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0); }
};

TEST_F(UnprivilegedReplacementTest, AStrayTemporaryFileOfAnotherUserDoesNotBlockASave) {
  write("analisis.len", kA);
  ::chmod("analisis.len", 0600);
  giveToNobody("analisis.len");
  // Links to a file of root's that nobody may remove from the sticky folder.
  write("de-root", kB);
  for (const char* name : {"analisis.bak.tmp", "analisis.len.tmp", "analisis.len.tmp-Ab12Cd"})
    std::filesystem::create_hard_link("de-root", name);
  ASSERT_EQ(replaceAsNobody({"analisis.len", kC, "analisis.bak"}), 0) << folder.read("helper.err");
  EXPECT_EQ(text("analisis.len"), kC);
  EXPECT_EQ(text("analisis.bak"), kA);
  EXPECT_EQ(statusOf("analisis.len").st_mode & 07777, 0600u);
  EXPECT_EQ(statusOf("analisis.len").st_uid, 65534u);
  EXPECT_EQ(text("analisis.len.tmp"), kB);  // still there, and never in the way
}

TEST_F(UnprivilegedReplacementTest, AFileOfAnotherOwnerBecomesTheSaversWhereItCannotBeGiven) {
  ::chmod(folder.path().c_str(), 0777);  // not sticky: nobody may replace root's file
  write("analisis.len", kA);
  ::chmod("analisis.len", 0644);
  ASSERT_EQ(replaceAsNobody({"analisis.len", kC}), 0) << folder.read("helper.err");
  EXPECT_EQ(text("analisis.len"), kC);
  EXPECT_EQ(statusOf("analisis.len").st_uid, 65534u);
  EXPECT_EQ(statusOf("analisis.len").st_mode & 07777, 0644u);
}

TEST_F(UnprivilegedReplacementTest, AFolderThatCannotBeWrittenLeavesBothFiles) {
  write("analisis.len", kA);
  write("analisis.bak", kB);
  ::chmod(folder.path().c_str(), 0755);
  ASSERT_EQ(replaceAsNobody({"analisis.len", kC, "analisis.bak"}), 1);
  EXPECT_EQ(folder.read("helper.err"), "analisis.len: Permission denied\n");
  EXPECT_EQ(text("analisis.len"), kA);
  EXPECT_EQ(text("analisis.bak"), kB);
}

// The owner of a read-only file may write the folder and could replace it,
// as editors could when forced: a save refuses.
TEST_F(UnprivilegedReplacementTest, ItsOwnReadOnlyFileIsNotReplaced) {
  for (const mode_t mode : {0444, 0400}) {
    SCOPED_TRACE(mode);
    write("analisis.len", kA);
    write("analisis.bak", kB);
    giveToNobody("analisis.len");
    giveToNobody("analisis.bak");
    ::chmod("analisis.len", mode);
    ASSERT_EQ(replaceAsNobody({"analisis.len", kC, "analisis.bak"}), 1);
    EXPECT_EQ(folder.read("helper.err"), "analisis.len: es de solo lectura\n");
    EXPECT_EQ(text("analisis.len"), kA);
    EXPECT_EQ(text("analisis.bak"), kB);
    EXPECT_EQ(statusOf("analisis.len").st_mode & 07777, mode);
    std::filesystem::remove("analisis.len");
  }
}

// Output files: what is no regular file is written straight and stays what
// it is; a regular file is written whole or not at all.
TEST_F(ReplacementTest, DevicesAndFifosAreWrittenStraight) {
  std::filesystem::create_symlink("/dev/null", "nada");
  ASSERT_TRUE(writeWholeFile("/dev/null", "<svg/>"));
  ASSERT_TRUE(writeWholeFile("nada", "<svg/>"));
  EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink("nada"));
  // A descriptor's own name, however reached, is written, not replaced.
  const int output = ::open("salida", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(output, 0);
  const auto inode = statusOf("salida").st_ino;
  ASSERT_TRUE(writeWholeFile("/proc/self/fd/" + std::to_string(output), "<svg/>"));
  ASSERT_TRUE(writeWholeFile("/dev/fd/" + std::to_string(output), "<svg/>"));
  ::close(output);
  EXPECT_EQ(statusOf("salida").st_ino, inode);
  EXPECT_EQ(text("salida"), "<svg/>");
  std::filesystem::remove("salida");
  const auto full = writeWholeFile("/dev/full", "<svg/>");
  ASSERT_FALSE(full);
  EXPECT_EQ(full.error().reason, ENOSPC);
  ASSERT_EQ(::mkfifo("tubo", 0600), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    char buffer[64] = {};
    const int fd = ::open("tubo", O_RDONLY);
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::_exit(got == 6 && std::string_view(buffer, 6) == "<svg/>" ? 0 : 1);
  }
  ASSERT_TRUE(writeWholeFile("tubo", "<svg/>"));
  int status = 0;
  ::waitpid(reader, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(S_ISFIFO(statusOf("tubo").st_mode));
}

TEST_F(ReplacementTest, AnOutputFileThatCannotBeWrittenWholeIsNotLeftBehind) {
  write("viejo.svg", "<svg/>");
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(4096, 'x');
    const bool refused = !writeWholeFile("arbol.svg", big) && !writeWholeFile("viejo.svg", big);
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(text("viejo.svg"), "<svg/>");
  EXPECT_EQ(namesBut({"viejo.svg"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace querval
