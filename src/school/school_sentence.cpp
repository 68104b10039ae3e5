/*
 * Copies the words as shown and reduces each punctuation mark to one code page 437 byte, or '?'
 * when it has none, keeping its place among the words.
 */
#include "analysis/written_text.h"
#include "console/cp437.h"
#include "school/school_analysis.h"

namespace querval::school {

SchoolSentence schoolSentenceOf(const WrittenSentence& sentence) {
  SchoolSentence out;
  for (const auto& word : sentence.words) out.words.push_back(word.shown);
  for (const auto& mark : sentence.marks) {
    const auto decoded = decodeUtf8(mark.mark, 0);
    const auto byte = decoded ? nearestCp437(decoded->ch) : std::nullopt;
    out.marks.push_back({mark.wordsBefore, byte ? static_cast<char>(*byte) : '?'});
  }
  return out;
}

}  // namespace querval::school
