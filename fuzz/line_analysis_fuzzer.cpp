// The analysis of a line given on the command line, as written or literal:
// any line, as UTF-8 or not, is analysed or refused without a fault, on the
// example vocabulary, and its reading as written keeps every piece of it
// where the line has it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/written_text.h"
#include "app/text_analysis.h"
#include "system/unicode_text.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

using namespace querval;

namespace {

// A few words of each category, so that the grammar finds sentences.
constexpr std::string_view kVocabulary =
    "sust(\"abuelo\")\nsust(\"abrigo\")\nsust(\"casa\")\nsust(\"perro\")\npropio(\"Juan\")\npropio(\"Ana\")\n"
    "pronom(\"yo\")\npronom(\"\xA0l\")\nrel(\"que\")\nart(\"el\")\nart(\"la\")\nart(\"mi\")\nadj(\"gran\")\n"
    "adj(\"rojo\")\nadv(\"muy\")\nconjunc(\"y\")\nconjunc(\"o\")\nprepos(\"de\")\nprepos(\"en\")\n"
    "verb(\"coger\")\nverb(\"coge\")\nverb(\"com\")\nverb(\"comer\")\nverb(\"es\")\n";

// Lines longer than this are the business of the command line's own limits.
constexpr std::size_t kLongestLine = 2000;

const Vocabulary& exampleVocabulary() {
  static Vocabulary* vocabulary = [] {
    auto* loaded = new Vocabulary;
    if (loadVocabularyText(*loaded, kVocabulary)) std::abort();
    return loaded;
  }();
  return *vocabulary;
}

bool holdsAt(std::string_view line, std::size_t offset, std::string_view text) {
  return !text.empty() && offset <= line.size() && line.substr(offset, text.size()) == text;
}

// The offsets are those of the line composed (normalisation form C).
void checkReading(std::string_view written) {
  const std::string line = composedText(written);
  for (const WrittenSentence& sentence : readWrittenText(written, exampleVocabulary())) {
    if (sentence.words.empty() || !holdsAt(line, sentence.offset, sentence.text)) std::abort();
    for (const WrittenWord& word : sentence.words)
      if (!holdsAt(line, word.offset, word.written) || word.read.empty()) std::abort();
    for (const PunctuationMark& mark : sentence.marks)
      if (!holdsAt(line, mark.offset, mark.mark) || mark.wordsBefore > sentence.words.size()) std::abort();
  }
}

void checkAnalysis(const TextAnalysis& analysis) {
  if (analysis.output.empty() == analysis.problem.empty()) std::abort();  // one or the other
  if (analysis.recognised && !analysis.drawn) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > kLongestLine) return -1;
  const bool colour = data[0] & 1;
  const bool literal = data[0] & 2;
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (literal) {
    checkAnalysis(analyseText(exampleVocabulary(), line, colour));
    return 0;
  }
  checkReading(line);
  for (const TextAnalysis& analysis : analyseWrittenText(exampleVocabulary(), line, colour)) checkAnalysis(analysis);
  return 0;
}
