// A whole analysis without a terminal, as the command-line analysis runs it:
// splitting, the word tests, the report's names, the grammar and the drawing
// on the virtual screen. A 12-word sentence on vocabularies of 100, 10,000
// and 100,000 records, and the worst 127-character lines we know, over a
// 100,000-record vocabulary with a few words stored in many categories.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <map>
#include <memory>
#include <string>

#include "app/text_analysis.h"
#include "generated_vocabulary.h"

namespace querval {
namespace {

using W = WordCategory;

const std::string kSentence = "el perro de mi vecino que vive en la ciudad come manzanas";

// The made-up records, then the sentence's words, so that they are the last
// ones stored.
const Vocabulary& sentenceVocabulary(int records) {
  static std::map<int, std::unique_ptr<Vocabulary>> made;
  auto& vocabulary = made[records];
  if (!vocabulary) {
    vocabulary = std::make_unique<Vocabulary>();
    bench::fillVocabulary(*vocabulary, records);
    for (const char* noun : {"perro", "vecino", "ciudad", "manzana"}) vocabulary->appendWord(W::sust, noun);
    for (const char* article : {"el", "la", "mi"}) vocabulary->appendWord(W::art, article);
    vocabulary->appendWord(W::rel, "que");
    for (const char* preposition : {"de", "en"}) vocabulary->appendWord(W::prepos, preposition);
    for (const char* verb : {"vivir", "viv", "comer", "com"}) vocabulary->appendWord(W::verb, verb);
  }
  return *vocabulary;
}

void setAnalysisCounters(benchmark::State& state, const TextAnalysis& analysis) {
  state.counters["recognised"] = analysis.recognised;
  state.counters["tooAmbiguous"] = analysis.output.find("DEMASIADO AMBIGUA") != std::string::npos;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakRssKiB"] = static_cast<double>(usage.ru_maxrss);
}

void analyse12WordSentence(benchmark::State& state) {
  const Vocabulary& vocabulary = sentenceVocabulary(static_cast<int>(state.range(0)));
  TextAnalysis analysis;
  for (auto _ : state) analysis = analyseText(vocabulary, kSentence, false);
  if (!analysis.recognised) state.SkipWithError("the sentence should be drawn");
  setAnalysisCounters(state, analysis);
}
BENCHMARK(analyse12WordSentence)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// "a" can be a noun, an adjective, a verb, a relative and a preposition;
// "de" and ";" only prepositions; "," all that "a" is.
const Vocabulary& ambiguousVocabulary() {
  static const std::unique_ptr<Vocabulary> vocabulary = [] {
    auto made = std::make_unique<Vocabulary>();
    bench::fillVocabulary(*made, 100'000);
    for (const char* word : {"a", ","})
      for (const W category : {W::sust, W::adj, W::verb, W::rel, W::prepos}) made->appendWord(category, word);
    made->appendWord(W::prepos, "de");
    made->appendWord(W::prepos, ";");
    return made;
  }();
  return *vocabulary;
}

std::string repeated(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

// Each line is at most 127 characters, the longest the prompt takes.
const std::map<std::string, std::string>& worstLines() {
  static const std::map<std::string, std::string> lines = {
      // 63 words; every reading keeping the verb phrase is refused by the drawing.
      {"ambiguousWordsThenPreposition", repeated("a ", 62) + "de"},
      // 127 one-byte words, the most a line can hold.
      {"ambiguousMarksThenPreposition", repeated(",", 126) + ";"},
      // 64 words whose first reading is drawn.
      {"ambiguousWordsOnly", repeated("a ", 63) + "a"},
      // 127 words with no complete reading at all.
      {"ambiguousMarksThenUnknown", repeated(",", 126) + "."},
  };
  return lines;
}

void analyseWorstLine(benchmark::State& state, const std::string& name) {
  const std::string& line = worstLines().at(name);
  if (line.size() > 127) state.SkipWithError("the line is too long to be typed");
  TextAnalysis analysis;
  for (auto _ : state) analysis = analyseText(ambiguousVocabulary(), line, false);
  setAnalysisCounters(state, analysis);
  state.counters["characters"] = static_cast<double>(line.size());
}

const bool registered = [] {
  for (const auto& [name, line] : worstLines())
    benchmark::RegisterBenchmark(("analyseWorstLine/" + name).c_str(), analyseWorstLine, name)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace querval
