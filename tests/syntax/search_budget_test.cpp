// The grammar's pruning and its step budget on lines that the plain
// depth-first search could not finish.
#include <gtest/gtest.h>

#include <memory_resource>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "expected_window.h"
#include "sentence_fixture.h"
#include "support/screen_support.h"
#include "syntax/grammar.h"
#include "syntax/sentence_syntax.h"

namespace querval {
namespace {

using namespace querval::test_support;
using W = WordCategory;

// A one-letter word stored as noun, adjective, verb, relative and
// preposition: nearly every rule can take it in several ways.
TestWord ambiguous() { return {"a", storedIn({W::sust, W::adj, W::verb, W::rel, W::prepos})}; }

std::vector<TestWord> manyAmbiguousWordsThen(TestWord last, int count) {
  std::vector<TestWord> words(count, ambiguous());
  words.push_back(last);
  return words;
}

TEST(SearchBudgetTest, AWordNoRuleCanTakeEndsTheSearchBeforeAnyReading) {
  const auto words = manyAmbiguousWordsThen(unknownWord("."), 60);
  TestSentence sentence(words);
  int offered = 0;
  // One step: the subject's rule sees that it cannot lead to the end.
  EXPECT_EQ(searchParses(sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered, false; }, 1),
            SearchEnd::exhausted);
  EXPECT_EQ(offered, 0);
}

TEST(SearchBudgetTest, ALongAmbiguousLineFindsItsFirstParseAtOnce) {
  const auto words = manyAmbiguousWordsThen(ambiguous(), 62);
  TestSentence sentence(words);
  int offered = 0;
  // Without pruning the search would try readings for longer than anyone waits.
  EXPECT_EQ(searchParses(sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered == 3; }, 5000),
            SearchEnd::accepted);
  EXPECT_EQ(offered, 3);
}

TEST(SearchBudgetTest, EachParseHandedOnCostsStepsForEveryWord) {
  const auto words = manyAmbiguousWordsThen(ambiguous(), 9);  // ten words
  TestSentence sentence(words);
  int offered = 0;
  const std::uint64_t perParse = kStepsPerWordHandedOn * 11;
  EXPECT_EQ(searchParses(sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered, false; },
                         100 * perParse),
            SearchEnd::budgetSpent);
  EXPECT_GT(offered, 0);
  EXPECT_LT(offered, 100);
}

TEST(SearchBudgetTest, AWordListLongerThanAnyLineIsSearchedWithoutPruning) {
  // No typed line holds 300 words; such a list is searched the plain way,
  // under the same budget.
  std::vector<TestWord> words(299, ambiguous());
  words.push_back(verbForm("come"));
  TestSentence sentence(words);
  int offered = 0;
  EXPECT_EQ(searchParses(sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered == 2; }),
            SearchEnd::accepted);
  EXPECT_EQ(offered, 2);
  const std::vector<TestWord> unknown(300, unknownWord("?"));
  TestSentence rejected(unknown);
  EXPECT_EQ(searchParses(rejected.words(), rejected.arena(), [](const Parse&) { return true; }), SearchEnd::exhausted);
}

class TooAmbiguousTest : public ::testing::Test {
 protected:
  TooAmbiguousTest() { openAnalysisWindow(console); }
  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(TooAmbiguousTest, ALineWhoseFirstReadingsAreAllRefusedStopsWithTheMessage) {
  // The last word can only open a complement with nothing after it, which no
  // drawing rule takes under a verb; the readings that keep the verb phrase
  // are refused one after another, and there are far more of them than the
  // budget allows before a reading with an empty predicate comes up.
  const auto words = manyAmbiguousWordsThen(preposition("de"), 40);
  TestSentence sentence(words);
  EXPECT_EQ(drawFirstParse(console, sentence.words(), sentence.rootText(), sentence.arena()), nullptr);
  EXPECT_EQ(windowText(console, 1, 0, 49), "  >> FRASE DEMASIADO AMBIGUA PARA ANALIZARLA  << ");
  EXPECT_EQ(windowText(console, 2, 0, 42), "      (F8 para editar la antigua frase) <<");
  EXPECT_TRUE(screenAttrIs(console.screen(), 2, 1, 49, 0x07));
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorCol(), 0);
}

TEST_F(TooAmbiguousTest, TheSameLineShortEnoughIsDrawn) {
  const auto words = manyAmbiguousWordsThen(preposition("de"), 4);
  TestSentence sentence(words);
  EXPECT_NE(drawFirstParse(console, sentence.words(), sentence.rootText(), sentence.arena()), nullptr);
  EXPECT_EQ(terminal.bells(), 0);
}

}  // namespace
}  // namespace querval
