// Loading a vocabulary file against only reading it, and lookups in a big store.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "console/files.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

constexpr int kRecords = 100'000;
const char* const kFileName = "vocabulary_benchmark.len";

// Steps through the residues of the prime 1,000,003, so the words are distinct for n below it and
// come in no sorted order: 1 gives pal7919, 127 gives pal5710. The largest n used here, 199,999,
// times 7919 is 1,583,792,081, which still fits an int.
std::string wordNumber(int n) { return "pal" + std::to_string(n * 7919 % 1'000'003); }

void writeBenchmarkFile() {
  Vocabulary vocabulary;
  for (int i = 0; i < kRecords; ++i) vocabulary.appendWord(kDeclarationOrder[i % kCategoryCount], wordNumber(i));
  saveVocabulary(vocabulary, kFileName);
}

void readOnly(benchmark::State& state) {
  writeBenchmarkFile();
  for (auto _ : state) benchmark::DoNotOptimize(readFileText(kFileName));
}
BENCHMARK(readOnly)->Unit(benchmark::kMillisecond);

void readAndLoad(benchmark::State& state) {
  writeBenchmarkFile();
  for (auto _ : state) {
    // A fresh store on each pass, since loading appends and a shared one would keep growing.
    Vocabulary vocabulary;
    benchmark::DoNotOptimize(loadVocabulary(vocabulary, kFileName));
  }
  std::remove(kFileName);
}
BENCHMARK(readAndLoad)->Unit(benchmark::kMillisecond);

void lookupInABigStore(benchmark::State& state) {
  Vocabulary vocabulary;
  for (int i = 0; i < kRecords; ++i) vocabulary.appendWord(WordCategory::sust, wordNumber(i));
  int n = 0;
  // Numbers from 100,000 to 199,999 were not stored, so half of the lookups find nothing.
  for (auto _ : state) benchmark::DoNotOptimize(vocabulary.lookupWord(WordCategory::sust, wordNumber(n++ % (2 * kRecords))));
}
BENCHMARK(lookupInABigStore);

}  // namespace
}  // namespace querval

BENCHMARK_MAIN();
