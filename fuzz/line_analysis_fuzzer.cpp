// The analysis of one sentence given on the command line: any line, as UTF-8
// or not, is analysed or refused without a fault, on the example vocabulary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/text_analysis.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > kLongestLine) return -1;
  const bool colour = data[0] & 1;
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
  const TextAnalysis analysis = analyseText(exampleVocabulary(), line, colour);
  if (analysis.output.empty() == analysis.problem.empty()) std::abort();  // one or the other
  return 0;
}
