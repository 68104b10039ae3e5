// The school analysis beside the program's grammar on the same sentences,
// over the starter vocabulary: a 12-word sentence, a set of school
// sentences, a complex sentence of 25 words, and a line of 300 words (the
// most the command line takes).
// Each school row reads the line as written and analyses it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/written_text.h"
#include "app/text_analysis.h"
#include "school/school_analysis.h"
#include "school/school_knowledge.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

struct Starter {
  Vocabulary vocabulary;
  school::SchoolKnowledge knowledge;
};

const Starter& starter() {
  static const Starter* files = [] {
    auto* loaded = new Starter;
    loadVocabulary(loaded->vocabulary, QUERVAL_SHARE_DIR "/analisis.len");
    auto knowledge = school::loadSchoolKnowledge(QUERVAL_SHARE_DIR "/analisis.esc");
    if (knowledge.knowledge) loaded->knowledge = std::move(*knowledge.knowledge);
    return loaded;
  }();
  return *files;
}

const std::string kTwelveWords = "el perro de mi vecino que vive en la ciudad come manzanas";

const std::vector<std::string> kSchoolSentences = {
    "los patos nadan en el estanque",
    "mi hermana es muy alta",
    "ayer comimos paella con los abuelos",
    "el gato que maúlla no araña",
    "pablo y elena leen un cómic de piratas",
    "me gustan las fresas",
    "el lobo persigue al conejo",
    "la profesora me ha puesto un sobresaliente",
    "mañana vamos a visitar el museo del ferrocarril",
    "en verano se comen muchos helados",
};

// 25 words, four clauses: one of time before the main verb, a noun clause
// with a relative clause and a clause of cause inside it.
const std::string kComplexSentence =
    "Cuando llegamos a la estación, mi padre nos dijo que el tren en el que teníamos que viajar ya había salido "
    "porque llovía mucho hoy.";

// 59 times "el niño come pan y", then "el niño ríe mucho hoy": 300 words,
// 60 coordinated sentences.
std::string threeHundredWords() {
  std::string line;
  for (int i = 0; i < 59; ++i) line += "el niño come pan y ";
  return line + "el niño ríe mucho hoy";
}

bool schoolAnalyses(const std::string& line) {
  bool drawn = false;
  for (const auto& sentence : readWrittenText(line, starter().vocabulary))
    drawn = school::analyseSchool(school::schoolSentenceOf(sentence), starter().vocabulary, starter().knowledge)
                .tree.has_value();
  return drawn;
}

void schoolAnalysis12Words(benchmark::State& state) {
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(kTwelveWords);
  state.counters["analysed"] = drawn;
}
BENCHMARK(schoolAnalysis12Words)->Unit(benchmark::kMicrosecond);

void programGrammar12Words(benchmark::State& state) {
  TextAnalysis analysis;
  for (auto _ : state) analysis = analyseText(starter().vocabulary, kTwelveWords, false);
  state.counters["analysed"] = analysis.recognised;
}
BENCHMARK(programGrammar12Words)->Unit(benchmark::kMicrosecond);

void schoolAnalysisPerSchoolSentence(benchmark::State& state) {
  int drawn = 0;
  for (auto _ : state) {
    drawn = 0;
    for (const auto& sentence : kSchoolSentences) drawn += schoolAnalyses(sentence);
  }
  state.counters["analysed"] = drawn;
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kSchoolSentences.size()));
}
BENCHMARK(schoolAnalysisPerSchoolSentence)->Unit(benchmark::kMicrosecond);

void programGrammarPerSchoolSentence(benchmark::State& state) {
  int drawn = 0;
  for (auto _ : state) {
    drawn = 0;
    for (const auto& sentence : kSchoolSentences)
      drawn += analyseText(starter().vocabulary, sentence, false).recognised;
  }
  state.counters["analysed"] = drawn;
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kSchoolSentences.size()));
}
BENCHMARK(programGrammarPerSchoolSentence)->Unit(benchmark::kMicrosecond);

void schoolAnalysisComplexSentence(benchmark::State& state) {
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(kComplexSentence);
  state.counters["analysed"] = drawn;
}
BENCHMARK(schoolAnalysisComplexSentence)->Unit(benchmark::kMicrosecond);

void schoolAnalysis300Words(benchmark::State& state) {
  const auto line = threeHundredWords();
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(line);
  state.counters["analysed"] = drawn;
}
BENCHMARK(schoolAnalysis300Words)->Unit(benchmark::kMillisecond);

void programGrammar300Words(benchmark::State& state) {
  const auto line = threeHundredWords();
  TextAnalysis analysis;
  for (auto _ : state) analysis = analyseText(starter().vocabulary, line, false);
  state.counters["analysed"] = analysis.recognised;
}
BENCHMARK(programGrammar300Words)->Unit(benchmark::kMillisecond);

// "El perro del perro del ... come.": noun phrases nested as deep as the
// line is long. The complexity row says how the time grows with the words
// (100, 200 and 300 words); a grammar that copies subtrees grows faster
// than linearly here.
std::string nestedPhrases(int words) {
  std::string line = "El perro";
  for (int used = 2; used + 2 <= words - 1; used += 2) line += " del perro";
  return line + " come.";
}

void schoolAnalysisNestedPhrases(benchmark::State& state) {
  const std::string line = nestedPhrases(static_cast<int>(state.range(0)));
  bool analysed = false;
  for (auto _ : state) analysed = schoolAnalyses(line);
  state.counters["analysed"] = analysed;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(schoolAnalysisNestedPhrases)
    ->Arg(100)
    ->Arg(200)
    ->Arg(300)
    ->Complexity(benchmark::oAuto)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace querval
