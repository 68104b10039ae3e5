// The grammar's pruning and its step budget on lines that the plain
// depth-first search could not finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory_resource>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "expected_window.h"
#include "sentence_fixture.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "syntax/grammar.h"
#include "syntax/parse_tree_text.h"
#include "syntax/sentence_syntax.h"
#include "syntax/testing.h"
#include "vocabulary/vocabulary.h"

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
  EXPECT_EQ(searchParses(
                sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered, false; }, 1),
            SearchEnd::exhausted);
  EXPECT_EQ(offered, 0);
}

TEST(SearchBudgetTest, ALongAmbiguousLineFindsItsFirstParseAtOnce) {
  const auto words = manyAmbiguousWordsThen(ambiguous(), 62);
  TestSentence sentence(words);
  int offered = 0;
  // Without pruning the search would try readings for longer than anyone waits.
  EXPECT_EQ(searchParses(
                sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered == 3; }, 5000),
            SearchEnd::accepted);
  EXPECT_EQ(offered, 3);
}

TEST(SearchBudgetTest, EachParseHandedOnCostsStepsForEveryWord) {
  const auto words = manyAmbiguousWordsThen(ambiguous(), 9);  // ten words
  TestSentence sentence(words);
  int offered = 0;
  const std::uint64_t perParse = kStepsPerWordHandedOn * 11;
  EXPECT_EQ(searchParses(
                sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered, false; }, 100 * perParse),
            SearchEnd::budgetSpent);
  EXPECT_GT(offered, 0);
  EXPECT_LT(offered, 100);
}

// Every sentence the command line accepts (up to kMaxSentenceWords words)
// is pruned: a word no rule can take ends the search in one step, as with
// few words. Only a longer list, which no line gives, is searched the plain
// way, under the same budget.
struct LongListCase {
  std::size_t words;
  SearchEnd end;
};

class LongWordListTest : public ::testing::TestWithParam<LongListCase> {};

TEST_P(LongWordListTest, IsPrunedUpToTheLongestSentence) {
  // clang-format off
  const auto words = manyAmbiguousWordsThen(unknownWord("?"), static_cast<int>(GetParam().words) - 1);
  TestSentence sentence(words);
  EXPECT_EQ(searchParses(sentence.words(), sentence.arena(), [](const Parse&) { return true; }, 1), GetParam().end);
  // clang-format on
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongWordListTest,
                         ::testing::Values(LongListCase{255, SearchEnd::exhausted},
                                           LongListCase{256, SearchEnd::exhausted},
                                           LongListCase{257, SearchEnd::exhausted},
                                           LongListCase{kMaxSentenceWords, SearchEnd::exhausted},
                                           LongListCase{kMaxSentenceWords + 1, SearchEnd::budgetSpent}),
                         [](const auto& test) { return std::to_string(test.param.words) + "Words"; });

TEST(SearchBudgetTest, AWordListLongerThanAnySentenceIsStillSearched) {
  std::vector<TestWord> words(kMaxSentenceWords, ambiguous());
  words.push_back(verbForm("come"));
  TestSentence sentence(words);
  int offered = 0;
  EXPECT_EQ(searchParses(sentence.words(), sentence.arena(), [&](const Parse&) { return ++offered == 2; }),
            SearchEnd::accepted);
  EXPECT_EQ(offered, 2);
  const std::vector<TestWord> unknown(kMaxSentenceWords + 1, unknownWord("?"));
  TestSentence rejected(unknown);
  EXPECT_EQ(searchParses(rejected.words(), rejected.arena(), [](const Parse&) { return true; }), SearchEnd::exhausted);
}

class TooAmbiguousTest : public ::testing::Test {
 protected:
  TooAmbiguousTest() { openAnalysisWindow(console); }

  // The first `count` marks of a line of 127 found by a search for the lines
  // on which the analysis's search works hardest: eight marks, each stored in
  // three to eight categories. Without a budget the search would hand the
  // drawing 1,839,664 parses, most of them refused with cells of their own
  // (or with cells that lie out of sight, which the search cannot know).
  std::vector<TestWord> marks(std::size_t count) const {
    static constexpr std::string_view kLine =
        R"(:?;:-:,-,;--,)(--!-;,(:-!:-!!?(!:(:((?)!,;:(:?)?(()((!:!-:;??--;!-(?!;);?(?,!(,):!-,;---!-?-(-?:?:!!(;;,?,),),!??!:-;)!,(;?:!(()";
    static const std::map<char, WordFacts> kFacts = {
        {',', storedIn({W::sust, W::propio, W::pronom, W::adj, W::adv, W::prepos, W::verb})},
        {';', storedIn({W::pronom, W::rel, W::art, W::adj, W::adv, W::conjunc})},
        {':', storedIn({W::sust, W::propio, W::rel, W::adj, W::adv, W::conjunc, W::prepos, W::verb})},
        {'!', storedIn({W::propio, W::adj, W::verb})},
        {'?', storedIn({W::art, W::adj, W::prepos, W::verb})},
        {'(', storedIn({W::propio, W::pronom, W::rel, W::art, W::adv, W::verb})},
        {')', storedIn({W::sust, W::propio, W::rel, W::prepos})},
        {'-', storedIn({W::pronom, W::rel, W::art, W::adj, W::conjunc, W::prepos, W::verb})},
    };
    std::vector<TestWord> words;
    for (std::size_t i = 0; i < count; ++i) words.push_back({kLine.substr(i, 1), kFacts.at(kLine[i])});
    return words;
  }

  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(TooAmbiguousTest, ALineBuiltToDefeatTheSkippingStopsWithTheMessage) {
  const auto words = marks(127);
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
  const auto words = marks(80);
  TestSentence sentence(words);
  EXPECT_NE(drawFirstParse(console, sentence.words(), sentence.rootText(), sentence.arena()), nullptr);
  EXPECT_EQ(terminal.bells(), 0);
}

TEST_F(TooAmbiguousTest, ALineWhoseFirstReadingsAreAllRefusedIsDrawnAsTheLiteralSearchDrawsIt) {
  // The last word can only open a complement with nothing after it, which no
  // drawing rule takes under a verb; the readings that keep the verb phrase
  // are refused one after another, far more of them than any budget allows,
  // before the first reading with an empty predicate, which is drawn. The
  // search skips the refusals that would leave the same cells.
  const auto words = manyAmbiguousWordsThen(preposition("de"), 40);
  TestSentence sentence(words);
  const Sentence* drawn = drawFirstParse(console, sentence.words(), sentence.rootText(), sentence.arena());
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->predicate->kind, VerbPhraseKind::none);
  EXPECT_EQ(terminal.bells(), 0);
}

// The words of the lines below with the categories they have in the starter
// vocabulary: "bajo" an adjective and a preposition, "le" a pronoun and a
// verb stem, "tu" an article, "a" a preposition, "ya" an adverb, "dos" an
// adjective, "v" a verb stem, "Ana" a proper name, "té" a noun, "y" a
// conjunction and "que" a relative.
class StarterWords {
 public:
  StarterWords() {
    // clang-format off
    for (const auto& [word, category] : std::initializer_list<std::pair<std::string_view, W>>{
             {"bajo", W::adj}, {"bajo", W::prepos}, {"le", W::pronom}, {"le", W::verb}, {"tu", W::art},
             {"a", W::prepos}, {"ya", W::adv}, {"dos", W::adj}, {"v", W::verb}, {"Ana", W::propio},
             {"té"_cp437, W::sust}, {"y", W::conjunc}, {"que", W::rel}})
      vocabulary_.appendWord(category, word);
    // clang-format on
  }

  // The line's words, which view the line.
  std::vector<TestWord> wordsOf(std::string_view line) const {
    std::vector<TestWord> words;
    while (!line.empty()) {
      const std::size_t blank = std::min(line.find(' '), line.size());
      const std::string_view word = line.substr(0, blank);
      words.push_back({word, factsOf(vocabulary_, word)});
      line.remove_prefix(std::min(blank + 1, line.size()));
    }
    return words;
  }

 private:
  Vocabulary vocabulary_;
};

struct StarterLineCase {
  const char* name;
  std::string_view line;   // code page 437
  std::string_view drawn;  // the parse drawn; empty when the line is not recognised
};

void PrintTo(const StarterLineCase& c, std::ostream* out) { *out << c.name; }

class StarterLinesTest : public ::testing::TestWithParam<StarterLineCase> {
 protected:
  StarterLinesTest() { openAnalysisWindow(console); }
  ScriptedTerminal terminal;
  Console console{terminal};
};

// Lines of 125 to 127 characters on which the search that handed the drawing
// every parse in order ran out of its 2,000,000 steps, although the literal
// search ends: in the comments, the steps it needed and the parses it handed
// on. Each now gets the literal answer.
TEST_P(StarterLinesTest, GetTheLiteralAnswer) {
  const StarterLineCase& c = GetParam();
  const std::vector<TestWord> words = StarterWords().wordsOf(c.line);
  TestSentence sentence(words);
  const Sentence* drawn = drawFirstParse(console, sentence.words(), sentence.rootText(), sentence.arena());
  EXPECT_EQ(drawn ? toText(*drawn) : "", c.drawn);
  if (c.drawn.empty()) {
    EXPECT_EQ(windowText(console, 1, 0, 45), "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StarterLinesTest,
    ::testing::Values(
        // 5,891,051 steps, 50,897 parses.
        StarterLineCase{
            "DrawnAfterTuLeAndA",
            "bajo bajo bajo bajo tu le bajo bajo a bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo "
            "bajo bajo bajo bajo bajo bajo bajo",
            "sent(nounp(none,bajo,apos(bajo,nounp(none,bajo,apos(bajo,nounp(determ(tu),le,apos(bajo,nounp("
            "none,bajo,apos(a,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ("
            "bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp("
            "determ(bajo),bajo,apos(bajo,none)))))))))))))))))))),none)"},
        // 5,398,308 steps, 48,305 parses.
        StarterLineCase{
            "DrawnAfterYaLe",
            "bajo bajo bajo bajo ya le bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo "
            "bajo bajo bajo bajo bajo bajo bajo",
            "sent(nounp(none,bajo,apos(bajo,nounp(none,bajo,apos(bajo,nounp(determ(ya),le,apos(bajo,nounp("
            "determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,"
            "nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,"
            "apos(bajo,nounp(none,bajo,none))))))))))))))))))),none)"},
        // 3,694,182 steps, 31,913 parses.
        StarterLineCase{
            "DrawnWithTuABajoBajoAtTheEnd",
            "bajo bajo le bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo "
            "bajo bajo bajo bajo tu a bajo bajo",
            "sent(nounp(none,bajo,apos(bajo,nounp(none,le,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp("
            "determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,"
            "nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),tu,apos("
            "a,nounp(determ(bajo),bajo,none))))))))))))))))))),none)"},
        // 2,132,855 steps, 18,427 parses.
        StarterLineCase{
            "DrawnAfterTuBajoDosLe",
            "tu bajo dos le bajo bajo bajo le bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo "
            "bajo bajo bajo bajo bajo bajo bajo",
            "sent(nounp(none,tu,apos(bajo,nounp(determ(dos),le,apos(bajo,nounp(none,bajo,apos(bajo,nounp("
            "none,le,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp("
            "determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,nounp(determ(bajo),bajo,apos(bajo,"
            "nounp(determ(bajo),bajo,apos(bajo,none)))))))))))))))))))),none)"},
        // 9,747,426 steps, 84,841 parses.
        StarterLineCase{"NotRecognisedEndingInAna",
                        "tu bajo bajo bajo bajo bajo bajo bajo bajo le le bajo bajo bajo bajo bajo bajo bajo bajo "
                        "bajo bajo bajo bajo bajo bajo bajo Ana",
                        ""},
        // 9,712,836 steps, 83,940 parses.
        StarterLineCase{"NotRecognisedWithLeLe",
                        "bajo bajo a bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo le le "
                        "bajo bajo bajo bajo bajo bajo bajo bajo",
                        ""},
        // 9,516,141 steps, 85,156 parses.
        StarterLineCase{"NotRecognisedWithOneVerb",
                        "bajo bajo v bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo "
                        "bajo bajo bajo bajo bajo bajo bajo",
                        ""},
        // 2,626,173 steps, 20,592 parses.
        StarterLineCase{"NotRecognisedWithClauses",
                        "tu bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo Ana a bajo té y v bajo bajo v bajo "
                        "té que v bajo bajo bajo bajo bajo"_cp437,
                        ""}),
    [](const ::testing::TestParamInfo<StarterLineCase>& test) { return test.param.name; });

}  // namespace
}  // namespace querval
