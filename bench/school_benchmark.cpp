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

// A complex sentence as exams set them: an adverbial clause, a relative
// clause, two coordinated clauses and a periphrasis with a gerund.
const std::string kComplexSentence =
    "Cuando llegamos a la estación, el tren que esperábamos ya había salido y tuvimos que volver a casa andando bajo "
    "la lluvia fría de noviembre.";

void schoolAnalysis25WordComplexSentence(benchmark::State& state) {
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(kComplexSentence);
  state.counters["analysed"] = drawn;
  state.counters["words"] =
      static_cast<double>(readWrittenText(kComplexSentence, starter().vocabulary)[0].words.size());
}
BENCHMARK(schoolAnalysis25WordComplexSentence)->Unit(benchmark::kMicrosecond);

// The slowest line the school worst-line search (school_worst_line_search)
// found on the starter files as they stood when it was added: 298 words of
// every kind, refused at its first nexo, in 3.0 ms.
const std::string kWorstLineFound =
    "catorce, trece afortunadamente esa aunque soltar a cuyas desde universidad yo adonde, contigo "
    "contigo, raza trescientos hasta hundir contigo consigo soñar ¿, realmente aquellas ¡? noble? "
    "siete Pamplona cuyos uno, o mundial mediante, aquel al manejar, consigo aceptar! ¡doscientos ¿,!, "
    "nosotras dos cual mejilla ¿? cuando ¡desordenadas ¡ácidos ¿¿servilleta, adivinar estas ¿¡, "
    "¿al hacia ni zoológico vistosos naturalmente al ¡! quien, dirigir cuyo,, acostar altavoz quiénes "
    "¡actualmente mensual deprisa Cádiz entonces mediante ¿porque porque ¡religiosas papá "
    "¡¡directas aunque ¿eso cuyo bruja Catalina este,, con, única sin extender ¿nueve celoso "
    "precisamente y diecisiete ¿situación respuesta gordo treinta posiblemente según terminar por ¿, "
    "hasta capaces mientras! al foto cuadrado sino desde cuándo pocas mar contestar cuyas pescar del "
    "ensayo!? estas, cuales adonde o? quien ellas le ¡plateados enseguida ejército hundir antes,, qué "
    "entre te Matilde nativa frecuentemente alumbrado diario carácter esas! ti estas cuando? crecer le e "
    "división en, catorce, vosotras les ¿? aquellos sobre según? quienes ella cómodas completar "
    "durante! donde aérea quizás completar cada, cuando sin rica quien aquel aunque, ¡lavar usted u "
    "escapar cuántos porque estar tienda repasar pantano haber niña quinientos cuyos cuerda mis "
    "práctico domésticos Aurora de,, lujo chillar diecisiete adonde últimas desde tobogán cuales "
    "¡educar quiosco lograr, doce en cumplir nacimiento por asadas donde, lujosas máscara, cuya esta "
    "enseguida adivinar con esa anteayer hacia ti veintidós picnic ante sabor ¿sorprendentes aunque "
    "mientras valiosos? os cuyas ese, memorizar directamente! ¡otra cual, Margarita ellas, sinceras "
    "cuántas entre ¿cuya miedosa? graciosa estas ¿Fernando,! realidad misterio ocho ¡? lunes "
    "normalmente acuerdo solamente cuáles entre peligro ciento ¡conque u en tecnología Santiago "
    "¡aunque Castellón, Bélgica acogedora si prepar, colorados ¡alguien tocar incluso ¿graciosos "
    "cual ingrediente cuyas limpieza todas, Hugo? cuales ¡, tipo! toda cuya u el ¿quien ¡Cádiz!? "
    "cuyas o, barrer esta regar? ¿! Aragón ¿¡secundario viajero,? Andes pagar adentro Gonzalo "
    "mientras solares enfrente fácilmente misterio Navarra afortunadamente? florero esas";

void schoolAnalysisWorstLineFound(benchmark::State& state) {
  bool drawn = false;
  for (auto _ : state) drawn = schoolAnalyses(kWorstLineFound);
  state.counters["analysed"] = drawn;
}
BENCHMARK(schoolAnalysisWorstLineFound)->Unit(benchmark::kMillisecond);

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
