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

std::string fileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Score scoreOf(const std::string& name, const std::string& keys = {}) {
  StarterFiles starter;
  loadStarterFiles(starter, QUERVAL_SHARE_DIR);
  EXPECT_TRUE(starter.knowledge) << starter.problem;
  if (!starter.knowledge) return {};
  std::vector<ScoredLine> lines;
  const auto score = scoreLines(keyedBy(fileText(name), keys), starter.vocabulary, *starter.knowledge, &lines);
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

// Where dev-compound.tsv keys a sentence of dev.tsv too, its line holds.
TEST(SchoolScore, DevSentencesStayAboveTheFloor) {
  const std::string dev = conventionsFile("dev.tsv");
  const std::string compound = conventionsFile("dev-compound.tsv");
  if (dev.empty() || compound.empty())
    GTEST_SKIP() << "dev.tsv is missing: the conventions' folder is not beside the project";
  const auto score = scoreOf(dev, fileText(compound));
  EXPECT_GE(score.sentences, 100);
  EXPECT_GE(score.exactShare(), 0.98);
  EXPECT_GE(score.precision(), 0.98);
  EXPECT_GE(score.recall(), 0.98);
}

TEST(SchoolScore, CompoundDevSentencesStayAboveTheFloor) {
  const std::string compound = conventionsFile("dev-compound.tsv");
  if (compound.empty())
    GTEST_SKIP() << "dev-compound.tsv is missing: the conventions' folder is not beside the project";
  const auto score = scoreOf(compound);
  EXPECT_GE(score.sentences, 150);
  EXPECT_GE(score.exactShare(), 0.66);
  EXPECT_GE(score.precision(), 0.92);
  EXPECT_GE(score.recall(), 0.88);
}

// The team's sets key their compound and complex lines too: the floors are
// what the analysis reaches on all of them.
TEST(SchoolScore, OwnSentencesStayAboveTheFloor) {
  const auto score = scoreOf(std::string(QUERVAL_SCHOOL_TESTS) + "/own.tsv");
  EXPECT_GE(score.sentences, 50);
  EXPECT_GE(score.exactShare(), 0.98);
}

TEST(SchoolScore, HeldOutSentencesStayAboveTheFloor) {
  const std::pair<const char*, double> floors[] = {{"/heldout.tsv", 0.97}, {"/heldout2.tsv", 0.97}};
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
  EXPECT_GE(score.exactShare(), 0.85);
  EXPECT_GE(score.agreement(0), 0.95);
  EXPECT_GE(score.precision(), 0.92);
  const auto own = scoreOf(std::string(QUERVAL_SCHOOL_TESTS) + "/classification-own.tsv");
  EXPECT_GE(own.sentences, 30);
  EXPECT_GE(own.exactShare(), 0.93);
}

// On the teacher's own trees of the compound and complex sentences, the
// classification alone is measured: every kind of clause, whatever the
// analysis gives today.
TEST(SchoolScore, ClassificationOfKeyedTreesStaysAboveTheFloor) {
  StarterFiles starter;
  loadStarterFiles(starter, QUERVAL_SHARE_DIR);
  ASSERT_TRUE(starter.knowledge) << starter.problem;
  std::vector<ScoredLine> lines;
  const auto score = scoreKeyTrees(fileText(std::string(QUERVAL_SCHOOL_TESTS) + "/classification-keyed.tsv"),
                                   starter.vocabulary, *starter.knowledge, &lines);
  for (const auto& line : lines)
    if (!line.exact) std::cout << line.sentence << "\n  want " << line.expected << "\n  got  " << line.answer << "\n";
  EXPECT_EQ(score.sentences, 160);
  EXPECT_GE(score.exactShare(), 0.99);
  EXPECT_GE(score.precision(), 0.99);
  EXPECT_GE(score.recall(), 0.99);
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

// With the teacher's trees the classification is scored apart from the
// analysis: a sentence the analysis refuses is classified from its key, a
// key of "-" is a refusal, and a key that is no bracket line, or not one of
// the sentence's words, is a miss.
TEST(SchoolScore, ClassifiesFromTheTeachersTrees) {
  StarterFiles starter;
  loadStarterFiles(starter, QUERVAL_SHARE_DIR);
  ASSERT_TRUE(starter.knowledge) << starter.problem;
  const char* const keyed =
      "Dice que vendrá.\t[O [SO (él)] [PV:SV [N Dice] [CD:PSSust [Nexo que] [SO (él)] [PV:SV [N vendrá]]]]]\t"
      "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, "
      "transitiva, personal; subordinada sustantiva de CD: predicativa, activa, intransitiva, personal\n"
      "Un sábado en casa.\t-\t-\n"
      "Mi cuñada es fontanera.\t[O [Suj:SN [Det Mi] [N cuñada]] [PN:SV [N es] [Atrib:SN [N fontanera]]]\t"
      "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: copulativa, personal\n"
      "Mi cuñada es fontanera.\t[O [Suj:SN [Det Mi] [N cuñada]] [PN:SV [N es] [Atrib:SN [N carpintera]]]]\t"
      "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: copulativa, personal\n";
  std::vector<ScoredLine> lines;
  const auto score = scoreKeyTrees(keyed, starter.vocabulary, *starter.knowledge, &lines);
  EXPECT_EQ(score.form, ScoredForm::classification);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].exact) << lines[0].answer;
  EXPECT_TRUE(lines[1].exact) << lines[1].answer;
  EXPECT_FALSE(lines[2].exact);
  EXPECT_EQ(lines[2].answer, "- columna 72: falta ']'");
  EXPECT_FALSE(lines[3].exact);
  EXPECT_EQ(lines[3].answer, "- las palabras del análisis no son las de la frase");
  EXPECT_EQ(score.classified, 3);
  EXPECT_EQ(score.expected, 4);
  EXPECT_EQ(score.proposed, 2);
  EXPECT_EQ(score.matched, 2);
}

}  // namespace
}  // namespace querval::school
