// A sentence file of 50 MB: analysed one line at a time, so the first
// analysis appears long before the file is read through and the memory the
// program takes does not grow with the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::ProgramRun;
using test_support::RunSetup;
using test_support::TemporaryFolder;

// A sentence and then a long line of blanks, which is skipped: many bytes,
// few analyses.
const std::string kBlock = "mi abuelo coge el abrigo\n" + std::string(15000, ' ') + "\n";
constexpr std::size_t kLargeFileBytes = 50u << 20;

class LargeSentenceFile : public ::testing::Test {
 protected:
  LargeSentenceFile() {
    folder.write("analisis.len", test_support::smallVocabularyFile());
    writeBlocks("grande.txt", kLargeFileBytes / kBlock.size());
    writeBlocks("pequeno.txt", 20);
  }
  void writeBlocks(const std::string& name, std::size_t count) const {
    std::ofstream out(folder.file(name), std::ios::binary);
    for (std::size_t i = 0; i < count; ++i) out << kBlock;
  }
  // Sanitized builds keep freed memory aside for a while; a small
  // quarantine keeps that from looking like growth.
  ProgramRun analyse(const std::string& name) {
    RunSetup setup;
    setup.folder = folder.path();
    setup.output = "/dev/null";
    setup.environment.push_back("ASAN_OPTIONS=quarantine_size_mb=1:detect_leaks=0");
    return test_support::runProgram(QUERVAL_BINARY, {"-f", name}, folder.path(), setup);
  }

  TemporaryFolder folder;
};

TEST_F(LargeSentenceFile, MemoryDoesNotGrowWithTheFile) {
  const ProgramRun small = analyse("pequeno.txt");
  const ProgramRun large = analyse("grande.txt");
  EXPECT_EQ(small.status, 0);
  EXPECT_EQ(large.status, 0);
  EXPECT_EQ(large.err, "");
  // A program that held the file would be 50 MB larger.
  EXPECT_LT(large.peakKilobytes, small.peakKilobytes + 8 * 1024)
      << "small file: " << small.peakKilobytes << " kB, large file: " << large.peakKilobytes << " kB";
}

// A vocabulary larger than the memory the program may take: whatever the
// limit, the program ends with a message and status 2, or has enough and
// analyses; it never dies of an exception it did not catch.
TEST(LargeVocabulary, RunningOutOfMemoryIsAMessageAndStatusTwo) {
  // g++ says it has AddressSanitizer with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer maps more memory than any of these limits";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer maps more memory than any of these limits";
#endif
#endif
  TemporaryFolder folder;
  {
    std::ofstream out(folder.file("grande.len"), std::ios::binary);
    for (int i = 0; i < 400000; ++i) out << "sust(\"palabra" << i << "\")\r\n";
  }
  int outOfMemory = 0;
  for (rlim_t megabytes = 20; megabytes <= 70; megabytes += 2) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    RunSetup setup;
    setup.folder = folder.path();
    setup.output = "/dev/null";
    setup.addressSpace = megabytes << 20;
    const ProgramRun run =
        test_support::runProgram(QUERVAL_BINARY, {"-l", "grande.len", "el perro come"}, folder.path(), setup);
    EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    if (run.status == 2) {
      EXPECT_EQ(run.err, "querval: no hay memoria bastante\n");
      ++outOfMemory;
    } else {
      EXPECT_EQ(run.status, 1) << run.err;  // loaded; the sentence is not one of the file's words
    }
  }
  EXPECT_GT(outOfMemory, 0);
}

// How far the process has read the file, from what the system says of its
// open descriptors; -1 when it does not have the file open.
long long readPosition(pid_t process, const std::string& file) {
  const std::string descriptors = "/proc/" + std::to_string(process) + "/fd";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
    if (std::filesystem::read_symlink(entry.path(), error) != std::filesystem::path(file)) continue;
    std::ifstream info("/proc/" + std::to_string(process) + "/fdinfo/" + entry.path().filename().string());
    for (std::string key; info >> key;) {
      long long value = 0;
      info >> value;
      if (key == "pos:") return value;
    }
  }
  return -1;
}

TEST_F(LargeSentenceFile, FirstAnalysisAppearsBeforeTheFileIsReadThrough) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const std::string file = std::filesystem::canonical(folder.file("grande.txt")).string();
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (chdir(folder.path().c_str()) != 0) _exit(127);
    execl(QUERVAL_BINARY, QUERVAL_BINARY, "-f", file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  // Read up to the end of the first analysis, its bracket line. The program
  // then fills the pipe, which nobody reads, and waits.
  std::string output;
  char chunk[4096];
  while (output.find("]]]]\n") == std::string::npos) {
    const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
    if (got <= 0) break;
    output.append(chunk, static_cast<std::size_t>(got));
  }
  const long long position = readPosition(child, file);
  kill(child, SIGKILL);
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);

  EXPECT_TRUE(output.starts_with("Frase: mi abuelo coge el abrigo\n")) << output.substr(0, 200);
  EXPECT_GT(position, 0);
  EXPECT_LT(position, static_cast<long long>(kLargeFileBytes / 10));
}

}  // namespace
}  // namespace querval
