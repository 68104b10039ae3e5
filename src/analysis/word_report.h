// The word classification report: one entry per sentence word with the name
// of its category, then a wait for a key before the syntax analysis.
#pragma once

#include <string_view>

#include "analysis/sentence.h"
#include "analysis/word_facts.h"

namespace querval {

class Console;

// The name of the first of the report's alternatives that holds for the
// word, from "sustantivo " down to "palabra desconocida". A word stored in
// two categories of one group is named by a later alternative, and a plural
// form by its group's first one ("sustantivo ", "artículo").
std::string_view categoryName(const WordFacts& facts);

// Writes categoryName at the cursor in the attribute in force.
void writeCategoryName(Console& console, const WordFacts& facts);

// In the current window, from the cursor on: each word on every other row
// ("   ", the word in reverse video between blanks, " : ", its name in
// green), the key prompt two rows below, a wait for any key (a failed read
// counts as a key), and the window cleared.
void showWordReport(Console& console, const SentenceWords& sentence);

}  // namespace querval
