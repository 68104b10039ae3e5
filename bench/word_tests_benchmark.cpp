// The word tests on vocabularies of 100, 10,000 and 100,000 records, each on a
// word that matches nothing and on a word that only the last stored word of
// the group explains (by the last pattern or ending tried); and the literal
// scans that try every pattern and ending on every stored word, for the
// ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "analysis/literal_word_forms.h"
#include "analysis/word_forms.h"
#include "console/cp437.h"
#include "generated_vocabulary.h"

namespace querval {
namespace {

using bench::fillVocabulary;
using bench::lastWordOf;

const Vocabulary& vocabularyOf(int records) {
  static std::map<int, std::unique_ptr<Vocabulary>> made;
  auto& vocabulary = made[records];
  if (!vocabulary) {
    vocabulary = std::make_unique<Vocabulary>();
    fillVocabulary(*vocabulary, records);
  }
  return *vocabulary;
}

// A word no test accepts, though it ends like a plural and like a verb form.
const std::string kNoMatch = "qzqzqzamos";

using WordTest = bool (*)(const Vocabulary&, std::string_view);

// The word that each test finds only at the end of its search.
std::string lateMatchFor(const Vocabulary& vocabulary, WordTest test) {
  // clang-format off
  if (test == isStoredNominal || test == test_support::literalIsStoredNominal) return lastWordOf(vocabulary, WordCategory::pronom);
  if (test == isNominalForm || test == test_support::literalIsNominalForm)
    return lastWordOf(vocabulary, WordCategory::pronom) + "es";  // pattern 8, the last
  if (test == isStoredModifier || test == test_support::literalIsStoredModifier) return lastWordOf(vocabulary, WordCategory::adv);
  if (test == isModifierForm || test == test_support::literalIsModifierForm) return lastWordOf(vocabulary, WordCategory::adv) + "s";
  return lastWordOf(vocabulary, WordCategory::verb) + std::string("ó"_cp437);  // the last ending
  // clang-format on
}

// A stored word found the literal way: every record of the category compared.
bool scannedIn(const Vocabulary& vocabulary, WordCategory category, std::string_view word) {
  for (const std::string_view stored : vocabulary.wordsOf(category))
    if (stored == word) return true;
  return false;
}
bool scannedStoredNominal(const Vocabulary& vocabulary, std::string_view word) {
  for (const WordCategory category : kNominalGroup)
    if (scannedIn(vocabulary, category, word)) return true;
  return false;
}
bool scannedStoredModifier(const Vocabulary& vocabulary, std::string_view word) {
  for (const WordCategory category : kModifierGroup)
    if (scannedIn(vocabulary, category, word)) return true;
  return false;
}

void runTest(benchmark::State& state, WordTest test, WordTest lateMatchOf, bool lateMatch) {
  const Vocabulary& vocabulary = vocabularyOf(static_cast<int>(state.range(0)));
  const std::string word = lateMatch ? lateMatchFor(vocabulary, lateMatchOf) : kNoMatch;
  if (test(vocabulary, word) != lateMatch) state.SkipWithError("the word is not what the benchmark needs");
  for (auto _ : state) benchmark::DoNotOptimize(test(vocabulary, word));
}

// clang-format off
#define WORD_TEST_BENCHMARKS(name, test, literal, scan)                                              \
  void name##_noMatch(benchmark::State& state) { runTest(state, test, test, false); }              \
  void name##_lateMatch(benchmark::State& state) { runTest(state, test, test, true); }             \
  void name##_literal_noMatch(benchmark::State& state) { runTest(state, scan, literal, false); }   \
  void name##_literal_lateMatch(benchmark::State& state) { runTest(state, scan, literal, true); }  \
  BENCHMARK(name##_noMatch)->Arg(100)->Arg(10'000)->Arg(100'000);                                  \
  BENCHMARK(name##_lateMatch)->Arg(100)->Arg(10'000)->Arg(100'000);                                \
// clang-format on
  BENCHMARK(name##_literal_noMatch)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);       \
  BENCHMARK(name##_literal_lateMatch)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

WORD_TEST_BENCHMARKS(isStoredNominal, isStoredNominal, test_support::literalIsStoredNominal, scannedStoredNominal)
WORD_TEST_BENCHMARKS(isNominalForm, isNominalForm, test_support::literalIsNominalForm, test_support::literalIsNominalForm)
WORD_TEST_BENCHMARKS(isStoredModifier, isStoredModifier, test_support::literalIsStoredModifier, scannedStoredModifier)
WORD_TEST_BENCHMARKS(isModifierForm, isModifierForm, test_support::literalIsModifierForm, test_support::literalIsModifierForm)
WORD_TEST_BENCHMARKS(isVerbForm, isVerbForm, test_support::literalIsVerbForm, test_support::literalIsVerbForm)

}  // namespace
}  // namespace querval
