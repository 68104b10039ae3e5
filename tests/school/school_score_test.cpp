// The school analysis measured on the conventions' dev.tsv and on the
// team's own sentences, and its classification on classification-dev.tsv
// and on the team's own: the exact share may not fall below its floor.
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

// A file of the conventions' folder; empty, after a skip or a failure, when it is missing.
std::string conventionsFile(const char* name) {
  const std::string file = std::string(QUERVAL_SCHOOL_DATA) + "/" + name;
  if (std::filesystem::exists(file)) return file;
  const char* ci = std::getenv("CI");
  if (ci && std::string(ci) == "true") ADD_FAILURE() << file << " is missing (set QUERVAL_SCHOOL_DATA)";
  return {};
}

TEST(SchoolScore, DevSentencesStayAboveTheFloor) {
  const std::string dev = conventionsFile("dev.tsv");
  if (dev.empty()) GTEST_SKIP() << "dev.tsv is missing: the conventions' folder is not beside the project";
  const auto score = scoreOf(dev);
  EXPECT_GE(score.sentences, 100);
  EXPECT_GE(score.exactShare(), 0.98);
  EXPECT_GE(score.precision(), 0.98);
  EXPECT_GE(score.recall(), 0.98);
}

// The team's sets key their compound and complex lines too, which the
// analysis still refuses: the floors are what it reaches on the rest.
TEST(SchoolScore, OwnSentencesStayAboveTheFloor) {
  const auto score = scoreOf(std::string(QUERVAL_SCHOOL_TESTS) + "/own.tsv");
  EXPECT_GE(score.sentences, 50);
  EXPECT_GE(score.exactShare(), 0.872);
}

TEST(SchoolScore, HeldOutSentencesStayAboveTheFloor) {
  const std::pair<const char*, double> floors[] = {{"/heldout.tsv", 0.73}, {"/heldout2.tsv", 0.76}};
  for (const auto& [name, floor] : floors) {
    const auto score = scoreOf(std::string(QUERVAL_SCHOOL_TESTS) + name);
    EXPECT_GE(score.sentences, 40) << name;
    EXPECT_GE(score.exactShare(), floor) << name;
  }
}

// The floors are what the classification reaches on the trees the analysis
// gives today: the sentences it refuses or analyses wrongly are misses.
TEST(SchoolScore, ClassifiedSentencesStayAboveTheFloor) {
  const std::string dev = conventionsFile("classification-dev.tsv");
  if (dev.empty())
    GTEST_SKIP() << "classification-dev.tsv is missing: the conventions' folder is not beside the project";
  const auto score = scoreOf(dev);
  EXPECT_EQ(score.form, ScoredForm::classification);
  EXPECT_GE(score.sentences, 100);
  EXPECT_GE(score.exactShare(), 0.42);
  EXPECT_GE(score.agreement(0), 0.48);
  EXPECT_GE(score.precision(), 0.90);
  const auto own = scoreOf(std::string(QUERVAL_SCHOOL_TESTS) + "/classification-own.tsv");
  EXPECT_GE(own.sentences, 30);
  EXPECT_GE(own.exactShare(), 0.73);
}

// A file's form is told by its first line that is not "-".
TEST(SchoolScore, TellsTheFormOfTheFileFromItsLines) {
  StarterFiles starter;
  loadStarterFiles(starter, QUERVAL_SHARE_DIR);
  ASSERT_TRUE(starter.knowledge) << starter.problem;
  const char* const classified =
      "Un sábado en casa.\t-\n"
      "Mi cuñada es fontanera.\tmodalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: "
      "copulativa, personal\n"
      "Mi cuñada es fontanera.\tmodalidad=enunciativa negativa | estructura=simple | oraciones=principal: "
      "predicativa, activa, intransitiva, personal\n";
  const auto score = scoreLines(classified, starter.vocabulary, *starter.knowledge);
  EXPECT_EQ(score.form, ScoredForm::classification);
  EXPECT_EQ(score.sentences, 3);
  EXPECT_EQ(score.exact, 2);
  EXPECT_EQ(score.classified, 2);
  EXPECT_EQ(score.agreeing[0], 1);
  EXPECT_EQ(score.agreeing[1], 2);
  EXPECT_EQ(score.agreeing[2], 1);
  EXPECT_EQ(score.matched, 1);
  // Both entries are paired: the first agrees in every slot, the second in
  // forma (absent in both) and personalidad only.
  EXPECT_EQ(score.slotAgreeing[0], 1);
  EXPECT_EQ(score.slotAgreeing[1], 1);
  EXPECT_EQ(score.slotAgreeing[2], 1);
  EXPECT_EQ(score.slotAgreeing[3], 2);
  EXPECT_EQ(score.slotAgreeing[4], 2);
  const auto brackets = scoreLines("Un sábado en casa.\t-\n", starter.vocabulary, *starter.knowledge);
  EXPECT_EQ(brackets.form, ScoredForm::analysis);
  EXPECT_EQ(brackets.exact, 1);
}

}  // namespace
}  // namespace querval::school
