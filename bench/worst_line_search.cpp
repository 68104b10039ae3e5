// Looks for the lines that make the analysis's search work hardest: random
// lines of at most 127 characters (or fewer, with `--characters`), each
// improved by hill climbing (replacing, inserting and deleting words),
// scored by the steps the search takes with no budget, or with `--budget` by
// the time it takes within that budget.
// Prints every line that beats the best so far, with its steps, its time and
// how its analysis ends.
//
//   worst_line_search [--vocabulary FILE] [--seconds N] [--seed N] [--budget STEPS]
//                     [--characters N]
//
// With a vocabulary file the words are its own: for each way a stored word
// can be read (its word tests, the categories it is stored in, whether it is
// a clitic pronoun) the shortest such word. Without one, the words are made
// up: eight punctuation marks stored each in random categories, new ones for
// every line, so that a line holds up to 127 words stored in up to ten
// categories (a mark is a word of its own with no blank around it).
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory_resource>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sentence.h"
#include "analysis/word_facts.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/headless_terminal.h"
#include "line_climbing.h"
#include "syntax/drawable_search.h"
#include "syntax/grammar.h"
#include "syntax/tree_drawing.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

struct Word {
  std::string text;  // code page 437
  WordFacts facts;
};

using Line = LineClimbing<Word>::Line;

// A one-byte word that is neither a letter nor a digit.
bool isMark(std::string_view word) {
  const auto byte = static_cast<unsigned char>(word.front());
  return word.size() == 1 && byte < 0x80 && !std::isalnum(byte);
}

// The words as typed: a blank between two words unless one is a mark.
std::string textOf(const Line& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i > 0 && !isMark(line[i - 1]->text) && !isMark(line[i]->text)) text += ' ';
    text += line[i]->text;
  }
  return text;
}

struct Score {
  std::uint64_t steps = 0;
  long handedOn = 0;  // parses handed to the drawing
  double milliseconds = 0;
  const char* end = "";
};

// Steps, or time when the search has a budget (so that steps tie).
struct Scoring {
  std::uint64_t budget = ~std::uint64_t{0};

  double of(const Score& score) const {
    return budget == ~std::uint64_t{0} ? static_cast<double>(score.steps) : score.milliseconds;
  }
};

// The analysis's search with the tree drawing, as the analysis runs it.
Score scoreOf(const Line& line, std::uint64_t budget) {
  std::pmr::monotonic_buffer_resource arena;
  SentenceWords sentence{&arena};
  int start = 4;
  for (const Word* word : line) {
    const int length = static_cast<int>(word->text.size());
    sentence.words.push_back(word->text);
    sentence.columns.push_back(static_cast<Column>(start + (length + 1) / 2));
    sentence.facts.push_back(word->facts);
    start += length + 5;
  }
  std::string text = " ";
  text += textOf(line);
  text += ' ';
  HeadlessTerminal terminal;
  Console console{terminal};
  console.openWindow(1, 0x0E, 0x1E, "QUERVAL", 0, 0, 25, 80);
  std::pmr::monotonic_buffer_resource attempt;
  const auto started = std::chrono::steady_clock::now();
  DrawableSearch search(sentence, attempt, budget);
  long handedOn = 0;
  const SearchEnd searchEnd = search.run([&](const Parse& parse) {
    ++handedOn;
    const TreeDrawing drawing = drawTree(console, 4, 0, *parse.columns, *parse.words, text, attempt);
    if (!drawing) attempt.release();
    return drawing;
  });
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
  const char* end = searchEnd == SearchEnd::budgetSpent ? "too ambiguous"
                    : searchEnd == SearchEnd::accepted  ? "drawn"
                                                        : "not recognised";
  return {search.stepsTaken(), handedOn, took.count(), end};
}

// One shortest stored word for each way the vocabulary's words can be read.
std::vector<Word> wordsOfVocabulary(const Vocabulary& vocabulary) {
  std::map<std::string, Word> byReading;
  for (const WordCategory category : kDeclarationOrder)
    for (const std::string_view text : vocabulary.wordsOf(category)) {
      const WordFacts facts = factsOf(vocabulary, text);
      std::string reading = {facts.nominalForm, facts.modifierForm, facts.verbForm, isCliticPronoun(text, facts)};
      for (const bool stored : facts.stored) reading += stored;
      const auto [entry, added] = byReading.try_emplace(reading, Word{std::string(text), facts});
      if (!added && text.size() < entry->second.text.size()) entry->second = {std::string(text), facts};
    }
  std::vector<Word> words;
  for (auto& [reading, word] : byReading) words.push_back(word);
  return words;
}

std::vector<Word> madeUpWords(std::mt19937& random) {
  static const std::vector<std::string> kTexts = {",", ";", ":", "!", "?", "(", ")", "-"};
  std::bernoulli_distribution stored(std::uniform_real_distribution<double>(0.2, 0.6)(random));
  Vocabulary vocabulary;
  for (const std::string& text : kTexts)
    for (const WordCategory category : kDeclarationOrder)
      if (stored(random)) vocabulary.appendWord(category, text);
  std::vector<Word> words;
  for (const std::string& text : kTexts) words.push_back({text, factsOf(vocabulary, text)});
  return words;
}

int run(int argc, char** argv) {
  std::string vocabularyFile;
  double seconds = 60;
  unsigned seed = 1;
  std::size_t longest = 127;  // the longest line the prompt takes
  Scoring scoring;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--vocabulary") vocabularyFile = argv[i + 1];
    else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (option == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    else if (option == "--budget") scoring.budget = std::strtoull(argv[i + 1], nullptr, 10);
    else if (option == "--characters") longest = std::strtoul(argv[i + 1], nullptr, 10);
  }
  std::mt19937 random(seed);
  Vocabulary vocabulary;
  std::vector<Word> words;
  if (!vocabularyFile.empty()) {
    if (loadVocabulary(vocabulary, vocabularyFile)) {
      std::fprintf(stderr, "the vocabulary '%s' cannot be loaded\n", vocabularyFile.c_str());
      return 2;
    }
    words = wordsOfVocabulary(vocabulary);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  double best = -1;
  long lines = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (vocabularyFile.empty()) words = madeUpWords(random);
    LineClimbing<Word> climbing(
        random, [&] { return &words[random() % words.size()]; },
        [&](const Line& line) { return textOf(line).size() <= longest; });
    const auto [line, score] = climbing.climb(
        climbing.randomLine(), [&](const Line& tried) { return scoreOf(tried, scoring.budget); },
        [&](const Score& tried) { return scoring.of(tried); }, deadline, lines);
    if (scoring.of(score) <= best) continue;
    best = scoring.of(score);
    // The categories of each made-up word.
    std::string facts;
    for (const Word& word : words) {
      facts += "  ";
      facts += word.text;
      for (const WordCategory category : kDeclarationOrder)
        if (word.facts.isStored(category)) (facts += ' ') += recordName(category);
    }
    std::printf("%llu steps, %ld parses handed on, %.2f ms, %s, %zu characters: %s\n  words:%s\n",
                static_cast<unsigned long long>(score.steps), score.handedOn, score.milliseconds, score.end,
                textOf(line).size(), cp437ToUtf8(textOf(line)).c_str(), vocabularyFile.empty() ? facts.c_str() : "");
    std::fflush(stdout);
  }
  std::printf("%ld lines scored\n", lines);
  return 0;
}

}  // namespace
}  // namespace querval

int main(int argc, char** argv) { return querval::run(argc, argv); }
