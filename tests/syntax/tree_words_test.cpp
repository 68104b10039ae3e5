#include "syntax/tree_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_window.h"
#include "random_sentences.h"
#include "sentence_fixture.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "syntax/sentence_syntax.h"
#include "syntax/tree_colours.h"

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
  const auto places = wordPlaces(console, *labels, s.words());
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
  for (const auto& place : wordPlaces(console, *labels, s.words())) EXPECT_FALSE(place);
}

TEST_F(TreeWordsTest, AWordCutAtTheWindowsEdgeIsNotOnTheScreen) {
  TestSentence s{article("mi"), noun("abuelo"),   relative("que"), verbForm("compra"), article("el"),
                 noun("pan"),   verbForm("coge"), article("el"),   noun("abrigo")};
  const LabelNode* labels = draw(s);
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(wordsInTree(*labels, s.words()), std::vector<bool>(9, true));
  std::vector<bool> onScreen;
  for (const auto& place : wordPlaces(console, *labels, s.words())) onScreen.push_back(place.has_value());
  // "abrigo" stands at the right edge, where only "abr" fits.
  EXPECT_EQ(onScreen, std::vector<bool>({true, true, true, true, true, true, true, true, false}));
  EXPECT_EQ(windowText(console, 14, 73, 3), "abr");
  EXPECT_EQ(windowText(console, 14, 76, 2), "  ");  // past the drawing area
}

// Where the window shows the word whole as the drawing writes it, read from
// its cells: below the root row, centred on the word's column either way, in
// the word attribute; the first row from the top.
std::optional<ScreenPlace> placeOnScreen(const Console& console, int column, std::string_view word) {
  const int length = static_cast<int>(word.size());
  for (int row = 1; row < console.windowHeight(); ++row)
    for (const int start : {column - (length - 1) / 2, column - length / 2}) {
      if (start < 0 || start + length > console.windowWidth()) continue;
      bool shown = true;
      for (int i = 0; i < length && shown; ++i) {
        const Cell cell = console.cellAt(row, start + i);
        shown = cell.ch == static_cast<unsigned char>(word[i]) && cell.attr == kWordAttr;
      }
      if (shown) return ScreenPlace{row, start};
    }
  return std::nullopt;
}

// Sentences with many readings, most refused, whose drawings are left on the
// screen under the one that is drawn, and some too wide for the window: the
// places are those the window's cells show.
TEST_F(TreeWordsTest, TheTreeKnowsWhereTheScreenShowsEachWord) {
  std::mt19937 random(20270104);
  int drawn = 0, clipped = 0, leftOver = 0;
  for (int round = 0; round < 120; ++round) {
    std::vector<TestWord> words;
    const double chance = 0.2 + 0.1 * (round % 5);
    for (const char* text : {"la", "casa", "de", "y", "perro", "comen", "muy", "extraordinariamente"})
      words.push_back({text, randomFacts(random, chance)});
    for (int i = 0; i < 8; ++i) {
      // Each word its own copy, which tells the repeated ones apart.
      const std::vector<TestWord> picked = randomSentence(random, words);
      std::vector<std::string> texts;
      for (const TestWord& word : picked) texts.emplace_back(word.text);
      std::vector<TestWord> words_;
      for (std::size_t w = 0; w < picked.size(); ++w) words_.push_back({texts[w], picked[w].facts});
      TestSentence sentence(words_);
      console.clearWindow();
      const LabelNode* labels = draw(sentence);
      if (!labels) continue;
      ++drawn;
      const auto places = wordPlaces(console, *labels, sentence.words());
      const std::vector<bool> inTree = wordsInTree(*labels, sentence.words());
      for (std::size_t w = 0; w < places.size(); ++w) {
        const auto onScreen = placeOnScreen(console, sentence.words().columns[w], sentence.words().shownWord(w));
        ASSERT_EQ(places[w].has_value(), onScreen.has_value()) << describe(words_) << " word " << w;
        clipped += inTree[w] && !onScreen;
        leftOver += !inTree[w] && onScreen;
        if (!onScreen) continue;
        EXPECT_EQ(places[w]->row, onScreen->row) << describe(words_) << " word " << w;
        EXPECT_EQ(places[w]->column, onScreen->column) << describe(words_) << " word " << w;
      }
    }
  }
  EXPECT_GT(drawn, 200);
  EXPECT_GT(clipped, 20);
  EXPECT_GT(leftOver, 5);
}

}  // namespace
}  // namespace querval
