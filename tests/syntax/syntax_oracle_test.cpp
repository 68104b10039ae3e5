// The grammar's searches and the tree drawing against their literal
// versions (the grammar as first written, the drawing redrawing every failed
// child): random sentences over small vocabularies whose words stand in
// several categories at once, so that most sentences have many readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <memory_resource>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/word_facts.h"
#include "console/console.h"
#include "console/cp437.h"
#include "expected_window.h"
#include "literal_grammar.h"
#include "random_sentences.h"
#include "sentence_fixture.h"
#include "support/scripted_terminal.h"
#include "syntax/grammar.h"
#include "syntax/literal_tree_drawing.h"
#include "syntax/parse_tree_text.h"
#include "syntax/sentence_syntax.h"
#include "syntax/testing.h"
#include "syntax/tree_drawing.h"
#include "vocabulary/vocabulary.h"

namespace querval {
namespace {

using namespace querval::test_support;

constexpr std::size_t kParseLimit = 200;  // parses compared per sentence at most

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

// The screen as the search left it (the message for a sentence with no
// tree drawn is the command's, written after the search), the parse drawn
// and how the search ended.
struct Analysed {
  std::string screen;
  std::string drawn;  // the parse drawn, or "" when none was
  SearchEnd end = SearchEnd::exhausted;
  std::size_t refused = 0;
};

// How much the literal analysis may do before it is given up, and whether
// its drawing is the literal one.
struct LiteralLimits {
  std::uint64_t rules = ~std::uint64_t{0};  // taken up by the grammar
  std::size_t parses = ~std::size_t{0};     // handed to the drawing
  bool literalDrawing = true;
};

// The analysis as it was written first: the literal grammar, the literal
// drawing (unless told otherwise);
// nothing when it went past its limits.
std::optional<Analysed> literalAnalysis(const TestSentence& sentence, const LiteralLimits& limits = {}) {
  ScriptedTerminal terminal;
  Console console{terminal};
  openAnalysisWindow(console);
  std::pmr::monotonic_buffer_resource arena;
  const std::string text = sentence.rootText();
  std::string drawn;
  std::size_t handedOn = 0;
  LiteralGrammar grammar(sentence.words(), arena, limits.rules);
  const bool stopped = grammar.parseSentence([&](const Parse& parse) {
    if (++handedOn > limits.parses) return true;
    const auto draw = limits.literalDrawing ? drawTreeRedrawingFailures : drawTree;
    if (!draw(console, 4, 0, *parse.columns, *parse.words, text, arena)) return false;
    drawn = toText(*parse.words);
    return true;
  });
  if (grammar.gaveUp() || handedOn > limits.parses) return std::nullopt;
  const SearchEnd end = stopped ? SearchEnd::accepted : SearchEnd::exhausted;
  return Analysed{screenState(console, terminal), drawn, end, handedOn - !drawn.empty()};
}

// The analysis as the program runs it.
Analysed programAnalysis(const TestSentence& sentence) {
  ScriptedTerminal terminal;
  Console console{terminal};
  openAnalysisWindow(console);
  std::pmr::monotonic_buffer_resource arena;
  const DrawnParse drawn = drawFirstLabelledParse(console, sentence.words(), sentence.rootText(), arena);
  return {screenState(console, terminal), drawn ? toText(*drawn.parse) : "", drawn.end};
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

void expectTheSameAnalysis(const Analysed& program, const Analysed& literal, const std::vector<TestWord>& words) {
  EXPECT_EQ(program.drawn, literal.drawn) << describe(words);
  EXPECT_EQ(program.end, literal.end) << describe(words);
  if (program.drawn == literal.drawn) {
    EXPECT_EQ(program.screen, literal.screen) << describe(words);
  }
}

// Analyses the sentence both ways, expects the same drawing and screen, and
// gives the literal analysis.
Analysed expectTheLiteralAnalysis(const std::vector<TestWord>& words) {
  TestSentence sentence(words);
  const Analysed literal = *literalAnalysis(sentence);
  expectTheSameAnalysis(programAnalysis(sentence), literal, words);
  return literal;
}

// Stored one-letter words and forms of them: the plural of "a" and a verb
// form when "a" is stored as a verb stem.
const std::vector<std::string> kTexts = {"a", "y", "o", "e", "as", "ar"};

TEST(SyntaxOracleTest, DrawingLeavesTheLiteralScreenOverRandomVocabularies) {
  std::mt19937 random(4437);
  int drawn = 0, refused = 0;
  for (int round = 0; round < 100; ++round) {
    Vocabulary vocabulary;
    const std::vector<TestWord> words = wordsOfRandomVocabulary(random, vocabulary, {"a", "y", "o", "e"}, kTexts, 0.35);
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
    // clang-format off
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
    // clang-format on
  }
  EXPECT_GT(stopped, 50);
}

// Lines as long as a line can be, of words stored in many of the ten
// categories at once, many of them closed by a word that no predicate can
// end with; compared wherever the literal search finishes, here within a few
// hundred parses and a few thousand rules taken up. The literal grammar is
// searched with the drawing that skips a phrase child's second failure (the
// tests above compare that with the literal drawing): redrawing every
// failure in deep trees takes exponential time. Each seed checks its own
// lines, so that the seeds can run side by side.
class LongLinesTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LongLinesTest, DrawingLeavesTheLiteralScreenOnLongVeryAmbiguousLines) {
  const LiteralLimits limits{3000, 300, false};
  const std::vector<std::string> texts = {"a", "e", "i", "o", "u", "y", "se", "le"};
  std::mt19937 random(GetParam());
  int compared = 0, manyRefusals = 0, longLines = 0;
  for (int round = 0; round < 600; ++round) {
    Vocabulary vocabulary;
    const double chance = std::uniform_real_distribution<double>(0.2, 0.6)(random);
    const std::vector<TestWord> words = wordsOfRandomVocabulary(random, vocabulary, texts, texts, chance);
    const std::size_t length = round % 2 ? 127 : std::uniform_int_distribution<std::size_t>(4, 127)(random);
    std::vector<TestWord> line = randomLine(random, words, length - 4);
    if (round % 3 == 0) line.push_back(preposition("de"));
    if (round % 3 == 1) line.push_back(relative("que"));
    TestSentence sentence(line);
    const std::optional<Analysed> literal = literalAnalysis(sentence, limits);
    if (!literal) continue;
    ++compared;
    manyRefusals += literal->refused >= 10;
    longLines += line.size() >= 30;
    expectTheSameAnalysis(programAnalysis(sentence), *literal, line);
    if (::testing::Test::HasFailure()) return;  // one failing line is enough
  }
  EXPECT_GT(compared, 300);
  EXPECT_GT(manyRefusals, 10);
  EXPECT_GT(longLines, 150);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongLinesTest, ::testing::Values(1522u, 1523u, 1524u, 1525u),
                         [](const ::testing::TestParamInfo<unsigned>& test) {
                           return "Seed" + std::to_string(test.param);
                         });

// Whether the drawing can draw a phrase, from the verdicts on its shape.
bool canDraw(const VerbPhrase& phrase, bool underRoot);
bool canDraw(const Complement& complement);

bool canDraw(const NounPhrase& phrase, NounPhraseRole role) {
  switch (drawability(shapeOf(phrase), role)) {
    case Drawability::always: return true;
    case Drawability::ifChildDrawn: return canDraw(*phrase.complement);
    case Drawability::never: break;
  }
  return false;
}

bool canDraw(const Complement& complement) {
  switch (drawability(shapeOf(complement))) {
    case Drawability::always: return true;
    case Drawability::ifChildDrawn:
      return complement.kind == ComplementKind::apos ? canDraw(*complement.object, NounPhraseRole::object)
                                                     : canDraw(*complement.clause, false);
    case Drawability::never: break;
  }
  return false;
}

bool canDraw(const VerbPhrase& phrase, bool underRoot) {
  switch (drawability(shapeOf(phrase), underRoot)) {
    case Drawability::always: return true;
    case Drawability::ifChildDrawn: return canDraw(*phrase.object, NounPhraseRole::object);
    case Drawability::never: break;
  }
  return false;
}

// Random sentences with their first parses in order (at most `limit` of
// each), copied into the arena.
struct SentenceParses {
  std::unique_ptr<TestSentence> sentence;
  std::vector<Parse> parses;
};

std::vector<SentenceParses> parsesOfRandomSentences(std::mt19937& random, std::pmr::memory_resource& arena, int rounds,
                                                    std::size_t limit) {
  std::vector<SentenceParses> sentences;
  for (int round = 0; round < rounds; ++round) {
    std::vector<TestWord> words;
    for (const char* text : {"a", "y", "o", "se"}) words.push_back({text, randomFacts(random, 0.45)});
    SentenceParses& next = sentences.emplace_back();
    next.sentence = std::make_unique<TestSentence>(randomSentence(random, words, 10));
    literalForEachParse(next.sentence->words(), arena, [&](const Parse& parse) {
      next.parses.push_back(parse);
      return next.parses.size() == limit;
    });
  }
  return sentences;
}

TEST(DrawabilityTest, VerdictsOnShapesTellWhichParsesTheDrawingDraws) {
  std::mt19937 random(8191);
  std::pmr::monotonic_buffer_resource arena;
  int drawn = 0, refused = 0;
  for (const SentenceParses& sentence : parsesOfRandomSentences(random, arena, 300, 20))
    for (const Parse& parse : sentence.parses) {
      ScriptedTerminal terminal;
      Console console{terminal};
      openAnalysisWindow(console);
      const bool drawing = static_cast<bool>(drawTree(console, 4, 0, *parse.columns, *parse.words, " ", arena));
      ASSERT_EQ(canDraw(*parse.words->subject, NounPhraseRole::subject) && canDraw(*parse.words->predicate, true),
                drawing)
          << toText(*parse.words);
      ++(drawing ? drawn : refused);
    }
  EXPECT_GT(drawn, 300);
  EXPECT_GT(refused, 300);
}

// The nodes of a parse in pre-order, each as its kind and the positions of
// its words.
void addNodes(const VerbPhrase& phrase, std::vector<std::string>& nodes);

void addNodes(const NounPhrase& phrase, std::vector<std::string>& nodes) {
  if (phrase.kind == NounPhraseKind::none) {
    nodes.push_back("none");
    return;
  }
  nodes.push_back("nounp " + std::to_string(phrase.nucleus.index));
  const Determiner& determiner = *phrase.determiner;
  nodes.push_back(determiner.kind == DeterminerKind::none ? "none" : "determ " + std::to_string(determiner.word.index));
  const Complement& complement = *phrase.complement;
  switch (complement.kind) {
    case ComplementKind::none: nodes.push_back("none"); break;
    case ComplementKind::relcl:
      nodes.push_back("relcl " + std::to_string(complement.link.index));
      addNodes(*complement.clause, nodes);
      break;
    case ComplementKind::apos:
      nodes.push_back("apos " + std::to_string(complement.link.index));
      addNodes(*complement.object, nodes);
      break;
  }
}

void addNodes(const VerbPhrase& phrase, std::vector<std::string>& nodes) {
  switch (phrase.kind) {
    case VerbPhraseKind::none: nodes.push_back("none"); break;
    case VerbPhraseKind::verb: nodes.push_back("verb " + std::to_string(phrase.verb.index)); break;
    case VerbPhraseKind::verbp:
      nodes.push_back("verbp " + std::to_string(phrase.verb.index));
      addNodes(*phrase.object, nodes);
      break;
  }
}

std::vector<std::string> nodesOf(const Sentence& sentence) {
  std::vector<std::string> nodes = {"sent"};
  addNodes(*sentence.subject, nodes);
  addNodes(*sentence.predicate, nodes);
  return nodes;
}

bool sameFirstNodes(const std::vector<std::string>& a, const std::vector<std::string>& b, std::size_t count) {
  return a.size() >= count && b.size() >= count && std::equal(a.begin(), a.begin() + count, b.begin());
}

// What the search relies on to skip parses: after a refusal, a refused parse
// with the same first nodes as far as the refusal said writes nothing new.
TEST(DrawabilityTest, ARefusedParseWithTheFirstNodesOfAnEarlierRefusalChangesNothing) {
  std::mt19937 random(127);
  std::pmr::monotonic_buffer_resource arena;
  int pairs = 0;
  for (const SentenceParses& sentence : parsesOfRandomSentences(random, arena, 300, 30)) {
    const std::vector<Parse>& parses = sentence.parses;
    for (std::size_t first = 0; first < parses.size(); ++first) {
      ScriptedTerminal terminal;
      Console console{terminal};
      openAnalysisWindow(console);
      const Parse& refused = parses[first];
      const TreeDrawing drawing = drawTree(console, 4, 0, *refused.columns, *refused.words, " ", arena);
      if (drawing) continue;
      const std::vector<std::string> nodes = nodesOf(*refused.words);
      const std::string screen = screenState(console, terminal);
      for (std::size_t later = first + 1; later < parses.size(); ++later) {
        const Parse& next = parses[later];
        if (!sameFirstNodes(nodes, nodesOf(*next.words), drawing.nodesRead)) continue;
        if (canDraw(*next.words->predicate, true)) continue;  // drawn: it is not skipped
        drawTree(console, 4, 0, *next.columns, *next.words, " ", arena);
        ASSERT_EQ(screenState(console, terminal), screen) << toText(*refused.words) << " then " << toText(*next.words);
        ++pairs;
      }
    }
  }
  EXPECT_GT(pairs, 500);
}

}  // namespace
}  // namespace querval
