// The checker's files read together: the shipped ones, and the message for
// the first one missing or faulty, naming it.
#include "checker/checker_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temporary_folder.h"

namespace querval::checker {
namespace {

// Reads in binary so that the bytes are passed on unchanged. A file that cannot be opened gives an
// empty string, not an exception.
std::string shipped(std::string_view name) {
  std::ifstream in(std::string(QUERVAL_SHARE_DIR "/") + std::string(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CheckerFiles, ReadsBothOrNamesTheFirstMissingOrFaultyOne) {
  struct Case {
    // A false leaves the file out of the folder altogether, so the content given for it is not
    // used.
    bool withTests, withMark;
    std::string tests, mark;
    std::string problem;  // empty: read
  };
  const std::string tests = shipped(kTestKnowledgeFile), mark = shipped(kMarkCriteriaFile);
  // With both files missing the message must name analisis.pru, which fixes the order in which
  // problems are reported.
  const Case cases[] = {
      {true, true, tests, mark, ""},
      {false, true, "", mark, "analisis.pru: No such file or directory"},
      {true, false, tests, "", "analisis.nota: No such file or directory"},
      {false, false, "", "", "analisis.pru: No such file or directory"},
      {true, true, "nada\n", mark, "analisis.pru: línea 1: no es un registro"},
      {true, true, tests, "nada\n", "analisis.nota: línea 1: no es un registro"},
  };
  for (const Case& c : cases) {
    // A folder for each case, so that a file written for one is not found by the next, which may
    // need it missing.
    const test_support::TemporaryFolder folder;
    if (c.withTests) folder.write(std::string(kTestKnowledgeFile), c.tests);
    if (c.withMark) folder.write(std::string(kMarkCriteriaFile), c.mark);
    const auto files = loadCheckerFiles(folder.file(""));
    if (c.problem.empty()) {
      ASSERT_TRUE(std::holds_alternative<CheckerFiles>(files)) << std::get<std::string>(files);
      // Holding the right alternative is not enough: one list from each file must have entries,
      // which shows that both contents arrived.
      EXPECT_FALSE(std::get<CheckerFiles>(files).criteria.parts.empty());
      EXPECT_FALSE(std::get<CheckerFiles>(files).tests.determiners.empty());
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(files)) << c.problem;
    const std::string& problem = std::get<std::string>(files);
    // Only the end is compared, so the case need not know what stands before the file's name, such
    // as the path of the temporary folder.
    EXPECT_TRUE(problem.ends_with(c.problem)) << problem;
  }
}

}  // namespace
}  // namespace querval::checker
