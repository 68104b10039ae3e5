// The known-word test: whether the word tests accept a word as the
// vocabulary stands, so that it needs no classifying.
#pragma once

#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

// A nominal form, a modifier form, a relative, a verb form, a conjunction or
// a preposition.
bool isKnownWord(const Vocabulary& vocabulary, std::string_view word);

}  // namespace querval
