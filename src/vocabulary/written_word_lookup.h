// Where a word as written (UTF-8) meets the vocabulary, which stores its
// words in code page 437: the one conversion of the analyses' words.
#pragma once

#include <string>
#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

// The form the vocabulary stores a word as written under: in code page 437,
// each letter the code page lacks as its nearest ("África" is "Africa").
std::string vocabularyForm(std::string_view utf8);

bool holdsWrittenWord(const Vocabulary& vocabulary, WordCategory category, std::string_view utf8);

}  // namespace querval
