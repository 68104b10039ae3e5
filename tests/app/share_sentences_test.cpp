// The example sentences as files -f reads: the sentences marked "+ " in the
// marked list are the recognised file, those marked "- " the other, and the
// program gives status 0 and 1 on them with the starter vocabulary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::fileText;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t feed = text.find('\n', at);
    lines.push_back(text.substr(at, feed - at));
    at = feed == std::string::npos ? text.size() : feed + 1;
  }
  return lines;
}

std::string shareFile(const std::string& name) { return fileText(SOURCE_FOLDER "/share/" + name); }

TEST(ExampleSentenceFiles, HoldExactlyTheMarkedSentences) {
  std::vector<std::string> recognised, notRecognised;
  for (const std::string& line : linesOf(shareFile("frases-ejemplo.txt"))) {
    ASSERT_TRUE(line.starts_with("+ ") || line.starts_with("- ")) << line;
    (line[0] == '+' ? recognised : notRecognised).push_back(line.substr(2));
  }
  EXPECT_EQ(linesOf(shareFile("frases-reconocidas.txt")), recognised);
  EXPECT_EQ(linesOf(shareFile("frases-no-reconocidas.txt")), notRecognised);
  EXPECT_FALSE(recognised.empty());
  EXPECT_FALSE(notRecognised.empty());
}

TEST(ExampleSentenceFiles, AreReadByTheProgramWithTheirStatus) {
  test_support::TemporaryFolder scratch;
  const struct {
    const char* file;
    int status;
  } cases[] = {{"frases-reconocidas.txt", 0}, {"frases-no-reconocidas.txt", 1}};
  for (const auto& c : cases) {
    test_support::RunSetup setup;
    setup.folder = SOURCE_FOLDER "/share";
    const auto run = test_support::runProgram(QUERVAL_BINARY, {"-f", c.file}, scratch.path(), setup);
    EXPECT_EQ(run.status, c.status) << c.file;
    EXPECT_EQ(run.err, "") << c.file;
    EXPECT_EQ(linesOf(run.out).size() > 0, true);
  }
}

}  // namespace
}  // namespace querval
