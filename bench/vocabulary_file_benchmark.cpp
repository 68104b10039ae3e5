// Loading and saving a vocabulary file of 100,000 records, against only
// reading and writing its bytes; exact lookups in the loaded store.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "generated_vocabulary.h"
#include "system/file_replacement.h"
#include "system/files.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

constexpr int kRecords = 100'000;

// The file, written once into a folder of this run's own under the
// system's temporary folder (so that copies run at once never share it),
// removed with the folder when the benchmarks end.
const std::string& benchmarkFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "querval-benchmark-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

const std::string& benchmarkFile() {
  static const std::string name = [] {
    const std::string path = benchmarkFolder() + "/vocabulary.len";
    Vocabulary vocabulary;
    bench::fillVocabulary(vocabulary, kRecords);
    if (!saveVocabulary(vocabulary, path)) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(benchmarkFolder(), ignored);
    });
    return path;
  }();
  return name;
}

void setFileCounters(benchmark::State& state) {
  state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(benchmarkFile()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(benchmarkFile())));
}

void readFileOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(readFileText(benchmarkFile()));
  setFileCounters(state);
}
BENCHMARK(readFileOnly)->Unit(benchmark::kMillisecond);

void loadFile(benchmark::State& state) {
  for (auto _ : state) {
    Vocabulary vocabulary;
    benchmark::DoNotOptimize(loadVocabulary(vocabulary, benchmarkFile()));
  }
  setFileCounters(state);
}
BENCHMARK(loadFile)->Unit(benchmark::kMillisecond);

void writeFileOnly(benchmark::State& state) {
  const auto text = readFileText(benchmarkFile());
  const std::string copy = benchmarkFile() + ".copy";
  for (auto _ : state) benchmark::DoNotOptimize(replaceFile(copy, *text));
  std::remove(copy.c_str());
  setFileCounters(state);
}
BENCHMARK(writeFileOnly)->Unit(benchmark::kMillisecond);

void saveFile(benchmark::State& state) {
  Vocabulary vocabulary;
  loadVocabulary(vocabulary, benchmarkFile());
  const std::string copy = benchmarkFile() + ".copy";
  for (auto _ : state) benchmark::DoNotOptimize(saveVocabulary(vocabulary, copy));
  std::remove(copy.c_str());
  setFileCounters(state);
}
BENCHMARK(saveFile)->Unit(benchmark::kMillisecond);

// The peak resident memory of this process once the store is loaded, next
// to the file's size.
void peakMemoryWithTheStoreLoaded(benchmark::State& state) {
  Vocabulary vocabulary;
  loadVocabulary(vocabulary, benchmarkFile());
  for (auto _ : state) benchmark::DoNotOptimize(vocabulary.lookupWord(WordCategory::sust, "baj"));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssKiB"] = static_cast<double>(usage.ru_maxrss);
  state.counters["fileKiB"] = static_cast<double>(std::filesystem::file_size(benchmarkFile())) / 1024;
}
BENCHMARK(peakMemoryWithTheStoreLoaded)->Iterations(1);

void lookupInTheLoadedStore(benchmark::State& state) {
  Vocabulary vocabulary;
  loadVocabulary(vocabulary, benchmarkFile());
  const std::string present = bench::lastWordOf(vocabulary, WordCategory::sust);
  int n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(vocabulary.lookupWord(WordCategory::sust, (++n & 1) ? present : std::string_view("qzq")));
}
BENCHMARK(lookupInTheLoadedStore);

}  // namespace
}  // namespace querval
