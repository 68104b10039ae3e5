/*
 * Checks that reading a whole file returns its exact bytes, and that a missing path, a folder, a
 * FIFO or a device is refused with a reason and without waiting.
 */
#include "system/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

TEST(ReadFileText, GivesAWholeFileByteForByte) {
  TemporaryFolder folder;
  // The length is given because the text holds a NUL byte: without it the string would end after
  // "a\r\nb", four bytes instead of seven.
  const std::string text("a\r\nb\0c\xFF", 7);
  folder.write("f.txt", text);
  EXPECT_TRUE(fileExists(folder.file("f.txt")));
  EXPECT_EQ(*readFileText(folder.file("f.txt")), text);
  folder.write("empty", "");
  EXPECT_EQ(*readFileText(folder.file("empty")), "");
}

// Every refusal says what was refused and why.
TEST(ReadFileText, RefusesWhatIsNoRegularFileWithTheReason) {
  TemporaryFolder folder;
  folder.makeFolder("folder");
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(fileExists(folder.file("missing")));
  EXPECT_FALSE(fileExists(folder.file("folder")));
  const auto missing = readFileText(folder.file("missing"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().reasonText(), "No such file or directory");
  EXPECT_EQ(missing.error().path, folder.file("missing"));
  // A folder is reported with the system's own error code, unlike the FIFO and the devices below,
  // which share one fixed text.
  EXPECT_EQ(readFileText(folder.file("folder")).error().reason, EISDIR);
  // Neither a FIFO without a writer nor an endless device is waited for or read.
  const auto start = std::chrono::steady_clock::now();
  // /dev/null would read as empty, just like the empty file accepted above, so only its kind can
  // get it refused.
  for (const std::string& name : {folder.file("fifo"), std::string("/dev/zero"), std::string("/dev/null")}) {
    const auto refused = readFileText(name);
    ASSERT_FALSE(refused) << name;
    EXPECT_EQ(refused.error().reasonText(), kNotARegularFile) << name;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace querval
