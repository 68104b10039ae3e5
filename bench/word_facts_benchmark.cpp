// The facts of a sentence word on vocabularies of 100 and 100,000 records:
// a word met before, whose facts are kept, against the word tests that
// find them afresh, as every word needed before they were kept; and a
// word met for the first time.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/word_facts.h"
#include "analysis/word_forms.h"
#include "generated_vocabulary.h"

namespace querval {
namespace {

const Vocabulary& vocabularyOf(int records) {
  static std::map<int, std::unique_ptr<Vocabulary>> made;
  auto& vocabulary = made[records];
  if (!vocabulary) {
    vocabulary = std::make_unique<Vocabulary>();
    bench::fillVocabulary(*vocabulary, records);
  }
  return *vocabulary;
}

// A verb form of the last stored verb, which every test has to look at.
std::string wordOf(const Vocabulary& vocabulary) { return bench::lastWordOf(vocabulary, WordCategory::verb) + "amos"; }

void factsOfAWordMetBefore(benchmark::State& state) {
  const Vocabulary& vocabulary = vocabularyOf(static_cast<int>(state.range(0)));
  const std::string word = wordOf(vocabulary);
  for (auto _ : state) benchmark::DoNotOptimize(factsOf(vocabulary, word));
}

void factsFoundByTheWordTests(benchmark::State& state) {
  const Vocabulary& vocabulary = vocabularyOf(static_cast<int>(state.range(0)));
  const std::string word = wordOf(vocabulary);
  for (auto _ : state) {
    WordFacts facts;
    facts.nominalForm = isNominalForm(vocabulary, word);
    facts.modifierForm = isModifierForm(vocabulary, word);
    facts.verbForm = isVerbForm(vocabulary, word);
    for (WordCategory category : kDeclarationOrder)
      facts.stored[static_cast<int>(category)] = vocabulary.contains(category, word);
    benchmark::DoNotOptimize(facts);
  }
}

// Each word a new one: more words than are kept, in turn.
void factsOfAWordMetFirst(benchmark::State& state) {
  const Vocabulary& vocabulary = vocabularyOf(static_cast<int>(state.range(0)));
  std::vector<std::string> words;
  for (int i = 0; i < 40'000; ++i) words.push_back(wordOf(vocabulary) + std::to_string(i));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(factsOf(vocabulary, words[next]));
    next = next + 1 == words.size() ? 0 : next + 1;
  }
}

BENCHMARK(factsOfAWordMetBefore)->Arg(100)->Arg(100'000);
BENCHMARK(factsFoundByTheWordTests)->Arg(100)->Arg(100'000);
BENCHMARK(factsOfAWordMetFirst)->Arg(100)->Arg(100'000);

}  // namespace
}  // namespace querval
