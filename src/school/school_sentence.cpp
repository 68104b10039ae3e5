/*
 * Copies a written sentence's words unchanged and cuts its marks to one character each, both in
 * order.
 */
#include "school/school_sentence.h"

#include "analysis/written_text.h"
#include "system/unicode_text.h"

namespace querval::school {

SchoolSentence schoolSentenceOf(const WrittenSentence& sentence) {
  SchoolSentence out;
  for (const auto& word : sentence.words) out.words.push_back(word.written);
  for (const auto& mark : sentence.marks) {
    const auto character = characterAt(mark.mark, 0);
    // A mark whose first character cannot be read becomes U+FFFD, keeping its place.
    out.marks.push_back({mark.wordsBefore, character ? character->ch : U'\uFFFD'});
  }
  return out;
}

}  // namespace querval::school
