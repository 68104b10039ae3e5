// The school analysis beside the program's grammar on the same sentences,
// over the starter vocabulary: a 12-word sentence, a set of school
// sentences, and a line of 300 words (the most the command line takes);
// and the school analysis alone on a 25-word complex sentence and on the
// slowest line its worst-line search has found.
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

// The vocabulary serves both analyses; the knowledge is passed only to the school one.
struct Starter {
  Vocabulary vocabulary;
  school::SchoolKnowledge knowledge;
};

// Both files are loaded on the first call and shared by every later one. The object is allocated
// with new and never deleted, so the returned reference stays valid until the process ends.
const Starter& starter() {
  static const Starter* files = [] {
    auto* loaded = new Starter;
    loadVocabulary(loaded->vocabulary, QUERVAL_SHARE_DIR "/analisis.len");
    auto knowledge = school::loadSchoolKnowledge(QUERVAL_SHARE_DIR "/analisis.esc");
    // When no knowledge comes back, the member keeps its default-constructed value and the rows
    // still run.
    if (knowledge.knowledge) loaded->knowledge = std::move(*knowledge.knowledge);
    return loaded;
  }();
  return *files;
}

// No capitals or punctuation, so the program's grammar can take the line directly, without the
// reading step that the school rows go through.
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
  // Each unit ends in a blank, so the joined copies never run two words together: 59 × 5 words,
  // plus the closing 5, make 300.
  std::string line;
  for (int i = 0; i < 59; ++i) line += "el niño come pan y ";
  return line + "el niño ríe mucho hoy";
}

// Reading may split the line into several sentences. Each one is analysed, but the result tells
// only whether the last got a tree, and it is false when the line yields no sentence.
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

void schoolAnalysis25WordComplexSentence(benchmark::State& state) {
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(kComplexSentence);
  state.counters["analysed"] = drawn;
  state.counters["words"] =
      static_cast<double>(readWrittenText(kComplexSentence, starter().vocabulary)[0].words.size());
}
BENCHMARK(schoolAnalysis25WordComplexSentence)->Unit(benchmark::kMicrosecond);

// The slowest line the school worst-line search (school_worst_line_search)
// found on the starter files as they stood when it was added: 300 words of
// every kind, refused at its first infinitive, in about a millisecond.
const std::string kWorstLineFound =
    "niebla Vicente e ellas quienes, ¿quienes super o ¡! conmigo cojín allí cereal ellas Valentina? "
    "arriba gratuitos Navarra? acero según ello quienes granja sesenta yo donde ¿¡desde? porque? donde "
    "mí? aquello Ana por cuyo treinta ¿¿e externa convertir aquellas entre? esta esta que ¿aunque, "
    "cuya conque funcionar a ni Yolanda mientras vosotras ¡, gastar ¡? pero que cuando perdonar? "
    "durante ¿entrar! anteayer, Juan atacar les sino si, entre adonde? para sino anoche conocida que "
    "grandes antes sino Teruel Paco ¡sí solteros? todavía ¿¿doscientos que dos ellos, sus! quien! "
    "cuando educativa y e durante fregar ¡¡, inmediatamente Pepe? sostener según sus porque todos "
    "desordenar contenedor Gabriel bailarines enfriar lentamente aunque adonde entre artística aun Rusia "
    "cuáles mientras cuyas Julio cincuenta aparecer directamente, cuya, mi lejos diseñar trescientos "
    "al, cuales con admirar cuatro Héctor te sobre cuyos príncipe conque cuales con mantener Esteban "
    "que carretera, este realmente ¿! pues ¿ti ¿agradecer en jamás cariñosos e finalmente pues, "
    "Gabriela borrar Marta ¡motocicleta Enrique quienes adonde amargos entre tapar cuál os pues vestir "
    "tuyo, Alvaro dos, mezclar cual seguramente cual tomar, ¡ciudadano ni luchar cual todo como abuelo "
    "cómic del, luchar porque, quién os a, por Irene jugar cenar cincuenta Extremadura romántica, "
    "odiosas Granada cuyos deprisa! cuya? ¿salado respetar Avila llegar, si conque primeramente probar "
    "quien nevar Mérida? nada calcular ante además, enfadado odio? pobres cuento anteayer durante, "
    "¡cual, para de cuales otro? porque! bajo simplemente quien partido demasiado Lucía despacio cuyo "
    "pintados París Mónica probablemente cristal u yo esto él ti loca adonde hacia dos orgulloso este "
    "prestar cariñosas e conque como advertir enojar bastantes según vinagre? yo quienes en? encender "
    "aquellas u ellos noveno ¿! alguien cuando adelante estos, Miguel ¿Mediterráneo conque violín "
    "algo asomar Raúl esa a, ¡aunque cuando Ricardo!,, ajeno! hoy mi centímetro! hoy despacito "
    "imágenes refer cuyo Francia estas contra sí dispar mundial quiénes dividir";

void schoolAnalysisWorstLineFound(benchmark::State& state) {
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(kWorstLineFound);
  state.counters["analysed"] = drawn;
}
BENCHMARK(schoolAnalysisWorstLineFound)->Unit(benchmark::kMillisecond);

// The slowest line it found among those the analysis analyses, climbing
// from nested noun phrases (`--analysed --from`): 151 words, 0.4 ms.
const std::string kWorstAnalysedLineFound =
    "perro del perro del perro del perro del perro del perro del perro ¡del perro, del perro del perro "
    "del perro del perro del perro del perro del perro hacia perro y perro del perro del perro del perro "
    "del perro del perro del perro del perro del perro del perro del perro del perro del perro del perro "
    "del perro del perro del perro del perro del perro del estos del perro del! perro del perro del perro "
    "del perro del timbre del? perro sociales del perro del perro del perro del perro del perro del todo "
    "del, perro! del perro del, perro del perro del perro del perro del perro del aquel del perro del "
    "perro del! perro del perro del perro ni perro del perro cura perro del perro del perro del perro del "
    "perro del perro del perro del perro u perro del perro del perro come.";

void schoolAnalysisWorstAnalysedLineFound(benchmark::State& state) {
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(kWorstAnalysedLineFound);
  state.counters["analysed"] = drawn;
}
BENCHMARK(schoolAnalysisWorstAnalysedLineFound)->Unit(benchmark::kMillisecond);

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
    // Each true adds one, so the count runs from 0 to 10. Resetting it on every pass keeps the
    // counter independent of the number of iterations.
    for (const auto& sentence : kSchoolSentences) drawn += schoolAnalyses(sentence);
  }
  state.counters["analysed"] = drawn;
  // One iteration covers the whole set, so 50 iterations count as 500 items and the rate reads as
  // sentences per second.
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
  // Here a sentence counts when the grammar recognises it, whereas the school row counts those
  // given a tree.
  state.counters["analysed"] = drawn;
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kSchoolSentences.size()));
}
BENCHMARK(programGrammarPerSchoolSentence)->Unit(benchmark::kMicrosecond);

void schoolAnalysis300Words(benchmark::State& state) {
  // Built before the timed loop, so joining the text is not measured.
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
