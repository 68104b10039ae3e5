// The school analysis measured on the conventions' dev.tsv and on the
// team's own sentences: the exact share may not fall below its floor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "school_scoring.h"

namespace querval::school {
namespace {

// A file that cannot be opened gives an empty text, hence a score of 0 sentences, which the
// minimum counts in the tests turn into a failure.
std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Score scoreOf(const std::string& name) {
  StarterFiles starter;
  loadStarterFiles(starter, QUERVAL_SHARE_DIR);
  EXPECT_TRUE(starter.knowledge) << starter.problem;
  // EXPECT_TRUE does not stop the function, so this return keeps the empty optional from being
  // dereferenced below.
  if (!starter.knowledge) return {};
  std::vector<ScoredLine> lines;
  const auto score = scoreLines(fileText(name), starter.vocabulary, *starter.knowledge, &lines);
  for (const auto& line : lines)
    if (!line.exact) std::cout << line.sentence << "\n  want " << line.expected << "\n  got  " << line.answer << "\n";
  return score;
}

TEST(SchoolScore, DevSentencesStayAboveTheFloor) {
  const std::string dev = std::string(QUERVAL_SCHOOL_DATA) + "/dev.tsv";
  if (!std::filesystem::exists(dev)) {
    const char* ci = std::getenv("CI");
    // A missing dev.tsv fails only where CI is exactly "true"; elsewhere the test is skipped.
    if (ci && std::string(ci) == "true") FAIL() << dev << " is missing (set QUERVAL_SCHOOL_DATA)";
    GTEST_SKIP() << dev << " is missing: the conventions' folder is not beside the project (set QUERVAL_SCHOOL_DATA)";
  }
  const auto score = scoreOf(dev);
  // precision() and recall() are 1 when no brackets were counted, so the minimum count matters. At
  // 100 sentences a share of 0.98 allows two misses.
  EXPECT_GE(score.sentences, 100);
  EXPECT_GE(score.exactShare(), 0.98);
  EXPECT_GE(score.precision(), 0.98);
  EXPECT_GE(score.recall(), 0.98);
}

TEST(SchoolScore, OwnSentencesStayAboveTheFloor) {
  const auto score = scoreOf(std::string(QUERVAL_SCHOOL_TESTS) + "/own.tsv");
  EXPECT_GE(score.sentences, 50);
  EXPECT_GE(score.exactShare(), 0.98);
}

TEST(SchoolScore, HeldOutSentencesStayAboveTheFloor) {
  for (const char* name : {"/heldout.tsv", "/heldout2.tsv"}) {
    const auto score = scoreOf(std::string(QUERVAL_SCHOOL_TESTS) + name);
    EXPECT_GE(score.sentences, 40) << name;
    // Each file is held to the floor by itself: with 40 sentences, 38 exact ones give 0.95 and
    // pass, 37 give 0.925 and fail.
    EXPECT_GE(score.exactShare(), 0.95) << name;
  }
}

}  // namespace
}  // namespace querval::school
