// The names a word category shows under, besides its record name
// (vocabulary.h): the name in the word report and the name in the prompt
// for a new word.
#pragma once

#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

// "sustantivo " (with a trailing blank), "nombre propio", "pronombre", ...
std::string_view displayName(WordCategory category);
// "sustantivo", "nombre propio", "pronombre", ...
std::string_view promptName(WordCategory category);

}  // namespace querval
