// The pruned grammar and the tree drawing against their literal versions
// (the grammar as first written, the drawing redrawing every failed child):
// random sentences over small vocabularies whose words stand in several
// categories at once, so that most sentences have many readings. Seeds are
// fixed, so every run checks the same cases.
#include <gtest/gtest.h>

#include <memory_resource>
#include <random>
#include <string>
#include <vector>

#include "analysis/word_facts.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "expected_window.h"
#include "literal_grammar.h"
#include "sentence_fixture.h"
#include "syntax/grammar.h"
#include "syntax/parse_tree_text.h"
#include "syntax/sentence_syntax.h"
#include "syntax/tree_drawing.h"
#include "vocabulary/vocabulary.h"

namespace querval {
namespace {

using namespace querval::test_support;

constexpr std::size_t kParseLimit = 200;  // parses compared per sentence at most

// Facts where each test holds with the given chance; a few words are left
// unknown, so that some sentences can never be consumed.
WordFacts randomFacts(std::mt19937& random, double chance) {
  std::bernoulli_distribution holds(chance);
  WordFacts facts;
  facts.nominalForm = holds(random);
  facts.modifierForm = holds(random);
  facts.verbForm = holds(random);
  for (bool& stored : facts.stored) stored = holds(random);
  return facts;
}

// A vocabulary of one-letter words, each stored in random categories (verbs
// with their stems), whose facts the word tests give.
std::vector<TestWord> wordsOfRandomVocabulary(std::mt19937& random, Vocabulary& vocabulary,
                                              std::vector<std::string>& texts) {
  std::bernoulli_distribution stored(0.35);
  texts = {"a", "y", "o", "e", "as", "ar"};
  for (const std::string& word : std::vector<std::string>{"a", "y", "o", "e"})
    for (const WordCategory category : kDeclarationOrder)
      if (stored(random)) vocabulary.appendWord(category, word);
  std::vector<TestWord> words;
  for (const std::string& text : texts) words.push_back({text, factsOf(vocabulary, text)});
  return words;
}

std::vector<TestWord> randomSentence(std::mt19937& random, const std::vector<TestWord>& words) {
  std::uniform_int_distribution<std::size_t> length(0, 14);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  std::vector<TestWord> sentence(length(random));
  for (TestWord& word : sentence) word = words[pick(random)];
  return sentence;
}

// Both trees of each complete parse, in order, up to the limit.
using Search = bool (*)(const SentenceWords&, std::pmr::memory_resource&, ParseContinuation);
std::vector<std::string> parsesBy(Search search, const SentenceWords& sentence, std::size_t limit = kParseLimit) {
  std::pmr::monotonic_buffer_resource arena;
  std::vector<std::string> parses;
  search(sentence, arena, [&](const Parse& parse) {
    parses.push_back(toText(*parse.words) + " " + toText(*parse.columns));
    return parses.size() >= limit;
  });
  return parses;
}

std::string describe(const std::vector<TestWord>& sentence) {
  std::string text;
  for (const TestWord& word : sentence) {
    const WordFacts& f = word.facts;
    text += " [" + std::string(word.text) + ":" + (f.nominalForm ? "N" : "") + (f.modifierForm ? "M" : "") +
            (f.verbForm ? "V" : "");
    for (int c = 0; c < kCategoryCount; ++c)
      if (f.stored[c]) text.append(" ").append(recordName(static_cast<WordCategory>(c)));
    text += "]";
  }
  return text;
}

// The whole screen, cell by cell, with the cursor, the attribute in force
// and the beeps.
std::string screenState(Console& console, const ScriptedTerminal& terminal) {
  const Screen screen = console.screen();
  std::string state;
  for (int row = 0; row < kScreenRows; ++row)
    for (int col = 0; col < kScreenCols; ++col) {
      state += static_cast<char>(screen.at(row, col).ch);
      state += static_cast<char>(screen.at(row, col).attr);
    }
  state += " cursor " + std::to_string(console.cursorRow()) + "," + std::to_string(console.cursorCol());
  state += " attr " + std::to_string(console.attribute()) + " bells " + std::to_string(terminal.bells());
  return state;
}

struct Analysed {
  std::string screen;
  std::string drawn;  // the parse drawn, or "" when none was
};

// The analysis as it was written first: the literal grammar, the literal
// drawing, the message when no parse is drawn.
Analysed literalAnalysis(const TestSentence& sentence) {
  ScriptedTerminal terminal;
  Console console{terminal};
  openAnalysisWindow(console);
  std::pmr::monotonic_buffer_resource arena;
  const std::string text = sentence.rootText();
  std::string drawn;
  const bool accepted = literalForEachParse(sentence.words(), arena, [&](const Parse& parse) {
    if (!drawTree(console, 4, 0, *parse.columns, *parse.words, text, arena, FailedChildren::redraw)) return false;
    drawn = toText(*parse.words);
    return true;
  });
  if (!accepted) writeNotRecognised(console);
  return {screenState(console, terminal), drawn};
}

Analysed prunedAnalysis(const TestSentence& sentence) {
  ScriptedTerminal terminal;
  Console console{terminal};
  openAnalysisWindow(console);
  std::pmr::monotonic_buffer_resource arena;
  const Sentence* drawn = drawFirstParse(console, sentence.words(), sentence.rootText(), arena);
  return {screenState(console, terminal), drawn ? toText(*drawn) : ""};
}

bool prunedSearch(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse) {
  return forEachParse(sentence, arena, onParse);
}

TEST(SyntaxOracleTest, PrunedSearchYieldsTheLiteralParsesInOrderOverRandomFacts) {
  std::mt19937 random(20261222);
  int withParses = 0;
  for (int round = 0; round < 60; ++round) {
    // A new small vocabulary every few sentences, from barely to very ambiguous.
    std::vector<TestWord> words;
    const double chance = 0.15 + 0.1 * (round % 6);
    for (const char* text : {"a", "y", "o", "e", "u"}) words.push_back({text, randomFacts(random, chance)});
    for (int i = 0; i < 10; ++i) {
      const std::vector<TestWord> words_ = randomSentence(random, words);
      TestSentence sentence(words_);
      const auto literal = parsesBy(literalForEachParse, sentence.words());
      ASSERT_EQ(parsesBy(prunedSearch, sentence.words()), literal) << describe(words_);
      withParses += !literal.empty();
    }
  }
  EXPECT_GT(withParses, 80);  // the cases are not all trivially rejected
}

// Analyses the sentence both ways, expects the same drawing and screen, and
// gives the literal analysis.
Analysed expectTheLiteralAnalysis(const std::vector<TestWord>& words) {
  TestSentence sentence(words);
  const Analysed literal = literalAnalysis(sentence);
  const Analysed pruned = prunedAnalysis(sentence);
  EXPECT_EQ(pruned.drawn, literal.drawn) << describe(words);
  if (pruned.drawn == literal.drawn) {
    EXPECT_EQ(pruned.screen, literal.screen) << describe(words);
  }
  return literal;
}

TEST(SyntaxOracleTest, DrawingLeavesTheLiteralScreenOverRandomVocabularies) {
  std::mt19937 random(4437);
  int drawn = 0, refused = 0;
  for (int round = 0; round < 100; ++round) {
    Vocabulary vocabulary;
    std::vector<std::string> texts;
    const std::vector<TestWord> words = wordsOfRandomVocabulary(random, vocabulary, texts);
    for (int i = 0; i < 10; ++i) {
      const Analysed literal = expectTheLiteralAnalysis(randomSentence(random, words));
      if (::testing::Test::HasFailure()) return;  // one failing sentence is enough
      ++(literal.drawn.empty() ? refused : drawn);
    }
  }
  EXPECT_GT(drawn, 100);
  EXPECT_GT(refused, 100);
}

TEST(SyntaxOracleTest, DrawingLeavesTheLiteralScreenOverRandomFacts) {
  std::mt19937 random(77);
  for (int round = 0; round < 120; ++round) {
    std::vector<TestWord> words;
    for (const char* text : {"a", "y", "o", "e"}) words.push_back({text, randomFacts(random, 0.4)});
    for (int i = 0; i < 5; ++i) {
      expectTheLiteralAnalysis(randomSentence(random, words));
      if (::testing::Test::HasFailure()) return;  // one failing sentence is enough
    }
  }
}

TEST(SyntaxOracleTest, ASearchStoppedByItsBudgetHasYieldedALiteralPrefix) {
  std::mt19937 random(5);
  std::uniform_int_distribution<std::uint64_t> budget(1, 400);
  int stopped = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<TestWord> words;
    for (const char* text : {"a", "y", "o"}) words.push_back({text, randomFacts(random, 0.5)});
    const std::vector<TestWord> words_ = randomSentence(random, words);
    TestSentence sentence(words_);
    std::vector<std::string> pruned;
    std::pmr::monotonic_buffer_resource arena;
    const SearchEnd end = searchParses(sentence.words(), arena, [&](const Parse& parse) {
      pruned.push_back(toText(*parse.words) + " " + toText(*parse.columns));
      return false;
    }, budget(random));
    auto literal = parsesBy(literalForEachParse, sentence.words());
    if (end == SearchEnd::exhausted) {
      ASSERT_EQ(pruned, literal) << describe(words_);
      continue;
    }
    ASSERT_EQ(end, SearchEnd::budgetSpent);
    ++stopped;
    ASSERT_LE(pruned.size(), literal.size());
    literal.resize(pruned.size());
    ASSERT_EQ(pruned, literal) << describe(words_);
  }
  EXPECT_GT(stopped, 50);
}

}  // namespace
}  // namespace querval
