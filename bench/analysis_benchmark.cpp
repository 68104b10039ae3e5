// A whole analysis without a terminal, as the command-line analysis runs it:
// splitting, the word tests, the report's names, the grammar and the drawing
// on the virtual screen. A 12-word sentence on vocabularies of 100, 10,000
// and 100,000 records, and the worst lines of up to 127 characters we know,
// over a 100,000-record vocabulary with a few words stored in several
// categories: words of the starter vocabulary, and words built to be
// ambiguous.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/text_analysis.h"
#include "console/cp437.h"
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

// The same sentence as written: a capital, commas and a full stop to set
// aside, and each word looked up in up to four forms.
void analyseWritten12WordSentence(benchmark::State& state) {
  const Vocabulary& vocabulary = sentenceVocabulary(static_cast<int>(state.range(0)));
  std::vector<TextAnalysis> analyses;
  for (auto _ : state)
    analyses = analyseWrittenText(vocabulary, "El perro de mi vecino, que vive en la ciudad, come manzanas.", false);
  if (analyses.size() != 1 || !analyses[0].recognised) state.SkipWithError("the sentence should be drawn");
  else setAnalysisCounters(state, analyses[0]);
}
BENCHMARK(analyseWritten12WordSentence)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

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

using StoredWords = std::initializer_list<std::pair<std::string_view, std::initializer_list<W>>>;

std::unique_ptr<Vocabulary> vocabularyWith(StoredWords words) {
  auto made = std::make_unique<Vocabulary>();
  bench::fillVocabulary(*made, 100'000);
  for (const auto& [word, categories] : words)
    for (const W category : categories) made->appendWord(category, word);
  return made;
}

// Words of the starter vocabulary in the categories they have there.
const Vocabulary& starterVocabulary() {
  static const std::unique_ptr<Vocabulary> vocabulary = vocabularyWith({
      // clang-format off
      {"bajo", {W::adj, W::prepos}}, {"le", {W::pronom, W::verb}}, {"tu", {W::art}}, {"el", {W::art}},
      {"a", {W::prepos}}, {"ya", {W::adv}}, {"sí"_cp437, {W::adv}}, {"dos", {W::adj}}, {"v", {W::verb}},
      {"Ana", {W::propio}}, {"y", {W::conjunc}}, {"que", {W::rel}},
      // clang-format on
  });
  return *vocabulary;
}

// Eight marks in three to eight categories each, the words of two lines found
// by a search for the lines on which the analysis's search works hardest:
// the one that takes most steps with no budget, and the one that takes
// longest within the budget.
const Vocabulary& marksOfMostSteps() {
  static const std::unique_ptr<Vocabulary> vocabulary = vocabularyWith({
      {",", {W::sust, W::propio, W::pronom, W::adj, W::adv, W::prepos, W::verb}},
      {";", {W::pronom, W::rel, W::art, W::adj, W::adv, W::conjunc}},
      {":", {W::sust, W::propio, W::rel, W::adj, W::adv, W::conjunc, W::prepos, W::verb}},
      {"!", {W::propio, W::adj, W::verb}},
      {"?", {W::art, W::adj, W::prepos, W::verb}},
      {"(", {W::propio, W::pronom, W::rel, W::art, W::adv, W::verb}},
      {")", {W::sust, W::propio, W::rel, W::prepos}},
      {"-", {W::pronom, W::rel, W::art, W::adj, W::conjunc, W::prepos, W::verb}},
  });
  return *vocabulary;
}

const Vocabulary& marksOfLongestTime() {
  static const std::unique_ptr<Vocabulary> vocabulary = vocabularyWith({
      {",", {W::sust, W::propio, W::pronom, W::art, W::conjunc, W::prepos}},
      {";", {W::sust, W::propio, W::adj, W::conjunc, W::prepos, W::verb}},
      {":", {W::sust, W::adj, W::adv, W::verb}},
      {"!", {W::sust, W::propio, W::pronom, W::rel, W::art, W::adj, W::adv, W::conjunc}},
      {"?", {W::rel, W::art, W::conjunc, W::verb}},
      {"(", {W::sust, W::propio, W::pronom, W::rel, W::adj, W::adv, W::conjunc}},
      {")", {W::sust, W::propio, W::pronom, W::art, W::adj, W::adv, W::conjunc, W::verb}},
      {"-", {W::sust, W::rel, W::adv, W::conjunc, W::prepos, W::verb}},
  });
  return *vocabulary;
}

std::string repeated(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

struct WorstLine {
  const Vocabulary& (*vocabulary)();
  std::string line;
};

// Each line is at most 127 characters, the longest the prompt takes.
const std::map<std::string, WorstLine>& worstLines() {
  static const std::map<std::string, WorstLine> lines = {
      // 63 words; every reading keeping the verb phrase is refused by the drawing.
      {"ambiguousWordsThenPreposition", {ambiguousVocabulary, repeated("a ", 62) + "de"}},
      // 127 one-byte words, the most a line can hold.
      {"ambiguousMarksThenPreposition", {ambiguousVocabulary, repeated(",", 126) + ";"}},
      // 64 words whose first reading is drawn.
      {"ambiguousWordsOnly", {ambiguousVocabulary, repeated("a ", 63) + "a"}},
      // 127 words with no complete reading at all.
      {"ambiguousMarksThenUnknown", {ambiguousVocabulary, repeated(",", 126) + "."}},
      // The starter vocabulary's words on which handing the drawing every
      // parse in turn took most steps, as searches of 10 minutes on three and
      // four cores found them: drawn at the 50,897th parse, and not
      // recognised after 84,841.
      {"starterWordsDrawnLate",
       {starterVocabulary,
        "bajo bajo bajo bajo tu le bajo bajo a bajo bajo bajo bajo bajo bajo bajo bajo bajo bajo "
        "bajo bajo bajo bajo bajo bajo bajo bajo"}},
      {"starterWordsNotRecognised",
       {starterVocabulary,
        "tu bajo bajo bajo bajo bajo bajo bajo bajo le le bajo bajo bajo bajo bajo bajo bajo bajo "
        "bajo bajo bajo bajo bajo bajo bajo Ana"}},
      // The starter vocabulary's words on which the analysis's search takes
      // most steps, as a search of 10 minutes on four cores found them.
      {"starterWordsMostSteps",
       {starterVocabulary,
        "el bajo le le a le a le a el a a el a a le a le a sí a le a sí a le a le a le a le a sí y v "
        "el el a el a le a sí a sí le a sí a"}},
      // Marks built to defeat the skipping, as a search found them: the
      // analysis's search runs out of its budget on both.
      {"marksOfMostSteps",
       {marksOfMostSteps,
        R"(:?;:-:,-,;--,)(--!-;,(:-!:-!!?(!:(:((?)!,;:(:?)?(()((!:!-:;??--;!-(?!;);?(?,!(,):!-,;---!-?-(-?:?:!!(;;,?,),),!??!:-;)!,(;?:!(()"}},
      {"marksOfLongestTime",
       {marksOfLongestTime,
        R"(?:;-;!-)?!(:-?)(?-)-?!-()-??();;;:-(:-(!;?),):;?;;?-)!!-,:?(;-,!;?!:)!!--;?:(-,!?-((-;-?(,!,)-(-:!!--,-,-,(!,-)?(-(??(,);,)"}},
  };
  return lines;
}

void analyseWorstLine(benchmark::State& state, const std::string& name) {
  const WorstLine& worst = worstLines().at(name);
  const std::size_t characters = utf8ToCp437(worst.line).text.size();
  if (characters > 127) state.SkipWithError("the line is too long to be typed");
  TextAnalysis analysis;
  for (auto _ : state) analysis = analyseText(worst.vocabulary(), worst.line, false);
  setAnalysisCounters(state, analysis);
  state.counters["characters"] = static_cast<double>(characters);
}

const bool registered = [] {
  for (const auto& [name, worst] : worstLines())
    benchmark::RegisterBenchmark(("analyseWorstLine/" + name).c_str(), analyseWorstLine, name)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace querval
