#include "syntax/tree_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_window.h"
#include "sentence_fixture.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "syntax/sentence_syntax.h"

namespace querval {
namespace {

using namespace querval::test_support;

class TreeWordsTest : public ::testing::Test {
 protected:
  TreeWordsTest() { openAnalysisWindow(console); }

  // Draws the sentence; the labelled tree, or nullptr.
  const LabelNode* draw(TestSentence& sentence) {
    return drawFirstLabelledParse(console, sentence.words(), sentence.rootText(), sentence.arena()).labels;
  }

  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(TreeWordsTest, EveryWordOfAWholeTreeIsInItAndOnTheScreen) {
  TestSentence s{article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  const LabelNode* labels = draw(s);
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(wordsInTree(*labels, s.words()), std::vector<bool>(5, true));
  const auto places = wordPlaces(console, s.words());
  ASSERT_EQ(places.size(), 5u);
  // The cells the drawing gave the example sentence's words.
  const int rows[] = {10, 10, 10, 14, 14}, columns[] = {4, 12, 22, 31, 39};
  for (std::size_t i = 0; i < places.size(); ++i) {
    ASSERT_TRUE(places[i]) << i;
    EXPECT_EQ(places[i]->row, rows[i]) << i;
    EXPECT_EQ(places[i]->column, columns[i]) << i;
  }
}

TEST_F(TreeWordsTest, ASubjectDrawnAsNothingLeavesItsWordsOut) {
  // A relative clause at the end of the subject, with nothing after it.
  TestSentence s{article("el"), noun("perro"), relative("que")};
  const LabelNode* labels = draw(s);
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(wordsInTree(*labels, s.words()), std::vector<bool>(3, false));
  for (const auto& place : wordPlaces(console, s.words())) EXPECT_FALSE(place);
}

TEST_F(TreeWordsTest, AWordCutAtTheWindowsEdgeIsNotOnTheScreen) {
  TestSentence s{article("mi"), noun("abuelo"),   relative("que"), verbForm("compra"), article("el"),
                 noun("pan"),   verbForm("coge"), article("el"),   noun("abrigo")};
  const LabelNode* labels = draw(s);
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(wordsInTree(*labels, s.words()), std::vector<bool>(9, true));
  std::vector<bool> onScreen;
  for (const auto& place : wordPlaces(console, s.words())) onScreen.push_back(place.has_value());
  // "abrigo" stands at the right edge, where only "abr" fits.
  EXPECT_EQ(onScreen, std::vector<bool>({true, true, true, true, true, true, true, true, false}));
  EXPECT_EQ(windowText(console, 14, 73, 3), "abr");
  EXPECT_EQ(windowText(console, 14, 76, 2), "  ");  // past the drawing area
}

}  // namespace
}  // namespace querval
