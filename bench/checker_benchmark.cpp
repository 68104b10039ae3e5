// The checker on a 25-word sentence over the starter files: a right
// analysis, one mistake and several, each with its tests and mark; and the
// program's own analysis made into the key, as --corregir does without a
// teacher's key.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/written_text.h"
#include "checker/analysis_check.h"
#include "checker/inflected_forms.h"
#include "checker/test_knowledge.h"
#include "school/school_analysis.h"
#include "school/school_knowledge.h"
#include "system/files.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

using namespace checker;

// What the rows share, read once from the starter files so that no row times the loading.
struct Starter {
  Vocabulary vocabulary;
  school::SchoolKnowledge knowledge;
  TestKnowledge tests;
  MarkCriteria criteria;
};

// Built on the first call and kept until the process ends: the object is never deleted, so no
// destructor order at exit matters. Later calls return the same one.
const Starter& starter() {
  static const Starter* files = [] {
    auto* loaded = new Starter;
    loadVocabulary(loaded->vocabulary, QUERVAL_SHARE_DIR "/analisis.len");
    auto knowledge = school::loadSchoolKnowledge(QUERVAL_SHARE_DIR "/analisis.esc");
    // When nothing could be loaded, the knowledge stays as default-constructed and the benchmark
    // goes on with it.
    if (knowledge.knowledge) loaded->knowledge = std::move(*knowledge.knowledge);
    if (auto tests = readTestKnowledge(*readFileText(QUERVAL_SHARE_DIR "/analisis.pru")); tests.knowledge)
      loaded->tests = std::move(*tests.knowledge);
    // std::get throws std::bad_variant_access when the reading gave something other than criteria.
    loaded->criteria = std::get<MarkCriteria>(readMarkCriteria(*readFileText(QUERVAL_SHARE_DIR "/analisis.nota")));
    return loaded;
  }();
  return *files;
}

const std::string kSentence =
    "Los alumnos de quinto de mi colegio preparan una obra de teatro divertida para la fiesta de fin de curso con "
    "los profesores de música.";
// The analysis of kSentence's 25 words in bracket form, without the full stop. It serves both as
// the key and as the text that withMistakes alters.
const std::string kKey =
    "[O [Suj:SN [Det Los] [N alumnos] [CN:SP [E de] [Térm:SN [N quinto] [CN:SP [E de] [Térm:SN [Det mi] "
    "[N colegio]]]]]] [PV:SV [N preparan] [CD:SN [Det una] [N obra] [CN:SP [E de] [Térm:SN [N teatro]]] "
    "[Ady:SAdj [N divertida]]] [CC:SP [E para] [Térm:SN [Det la] [N fiesta] [CN:SP [E de] [Térm:SN [N fin] "
    "[CN:SP [E de] [Térm:SN [N curso]]]]]]] [CC:SP [E con] [Térm:SN [Det los] [N profesores] [CN:SP [E de] "
    "[Térm:SN [N música]]]]]]]";

// Makes the first `count` changes to the key, one on top of the other; `count` may be at most 3,
// the number of rows in the table.
std::string withMistakes(int count) {
  std::string pupil = kKey;
  // The order matters, as find takes the first match: were the subject relabelled "[CD:SN" first,
  // the search for the object would stop at the subject, which stands earlier in the line.
  const char* const changes[][2] = {{"[CD:SN", "[CC:SN"}, {"[Suj:SN", "[CD:SN"}, {"[Ady:SAdj", "[CN:SAdj"}};
  for (int i = 0; i < count; ++i) pupil.replace(pupil.find(changes[i][0]), 7, changes[i][1]);
  return pupil;
}

// The forms and the key are made once, before timing starts.
void checkWith(benchmark::State& state, const std::string& pupilLine) {
  const InflectedForms forms(starter().vocabulary, starter().knowledge, starter().tests);
  AnalysisKey key;
  key.accepted.push_back(std::get<AnalysisTree>(readBracketLine(kKey)));
  for (auto _ : state) {
    // Read inside the loop, so each iteration times the parsing of the pupil's line as well as the
    // check.
    const auto pupil = std::get<AnalysisTree>(readBracketLine(pupilLine));
    benchmark::DoNotOptimize(checkAnalysis(pupil, key, forms, starter().criteria));
  }
}

void BM_CheckRight25Words(benchmark::State& state) { checkWith(state, kKey); }
void BM_CheckOneMistake25Words(benchmark::State& state) { checkWith(state, withMistakes(1)); }
void BM_CheckThreeMistakes25Words(benchmark::State& state) { checkWith(state, withMistakes(3)); }

// Here the pupil's line is parsed beforehand, while reading the sentence, analysing it and turning
// the tree into a key are timed with the check.
void BM_CheckAgainstOwnAnalysis25Words(benchmark::State& state) {
  const InflectedForms forms(starter().vocabulary, starter().knowledge, starter().tests);
  const auto pupil = std::get<AnalysisTree>(readBracketLine(withMistakes(1)));
  for (auto _ : state) {
    const auto written = readWrittenText(kSentence, starter().vocabulary);
    const auto analysis =
        school::analyseSchool(school::schoolSentenceOf(written.at(0)), starter().vocabulary, starter().knowledge);
    if (!analysis.tree) {
      state.SkipWithError("the school analysis refuses the sentence");
      // SkipWithError does not leave the loop by itself, and there is no tree to make a key from.
      return;
    }
    benchmark::DoNotOptimize(checkAnalysis(pupil, keyOfSchoolAnalysis(*analysis.tree), forms, starter().criteria));
  }
}

BENCHMARK(BM_CheckRight25Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckOneMistake25Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckThreeMistakes25Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckAgainstOwnAnalysis25Words)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace querval
