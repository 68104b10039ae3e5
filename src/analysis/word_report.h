// The word classification report's names: the name of each sentence word's
// category, as the report on the screen and the command-line analysis write
// it.
#pragma once

#include <string_view>

#include "analysis/word_facts.h"

namespace querval {

// The name of the first of the report's alternatives that holds for the
// word, from "sustantivo " down to "palabra desconocida". A word stored in
// two categories of one group is named by a later alternative, and a plural
// form by its group's first one ("sustantivo ", "artículo").
std::string_view categoryName(const WordFacts& facts);

}  // namespace querval
