/*
 * Converts a UTF-8 word to code page 437 before the lookup, which compares byte for byte.
 */
#include "vocabulary/written_word_lookup.h"

#include "console/cp437.h"

namespace querval {

std::string vocabularyForm(std::string_view utf8) { return cp437Form(utf8); }

bool holdsWrittenWord(const Vocabulary& vocabulary, WordCategory category, std::string_view utf8) {
  return vocabulary.contains(category, vocabularyForm(utf8));
}

}  // namespace querval
