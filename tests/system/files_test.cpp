#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "system/files.h"

namespace querval {
namespace {

// Each test works in a folder of its own, as the program works in its current folder.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("querval-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_, previous_;
};

TEST_F(FilesTest, WholeFilesAreWrittenAndReadBackByteForByte) {
  const std::string text("a\r\nb\0c\xFF", 7);
  ASSERT_TRUE(writeFileText("f.txt", text));
  EXPECT_TRUE(fileExists("f.txt"));
  EXPECT_EQ(readFileText("f.txt"), text);
  EXPECT_FALSE(fileExists("f.txt.tmp"));
  ASSERT_TRUE(writeFileText("f.txt", ""));
  EXPECT_EQ(readFileText("f.txt"), "");
}

TEST_F(FilesTest, AFailedWriteLeavesTheFileAsItWas) {
  ASSERT_TRUE(writeFileText("f.txt", "old"));
  std::filesystem::create_directory("f.txt.tmp");  // the temporary file cannot be made
  EXPECT_FALSE(writeFileText("f.txt", "new"));
  EXPECT_EQ(readFileText("f.txt"), "old");
}

TEST_F(FilesTest, MissingFilesAndFoldersAreNotFilesToRead) {
  std::filesystem::create_directory("folder");
  EXPECT_FALSE(fileExists("missing"));
  EXPECT_FALSE(fileExists("folder"));
  EXPECT_EQ(readFileText("missing"), std::nullopt);
  EXPECT_EQ(readFileText("folder"), std::nullopt);
}

}  // namespace
}  // namespace querval
