// The first steps of the analysis of one line as the screen shows them: the
// same for the analysis command and for sentences given on the command line,
// whose headless screen must come out the same.
#pragma once

#include <memory_resource>
#include <string_view>

#include "analysis/sentence_pass.h"
#include "analysis/tokenizer.h"

namespace querval {

class Console;
class Vocabulary;

// Clears the current window, then begins the pass there (sentence_pass.h);
// after each word that passes the check, writes "...ANALIZANDO..." at row 1,
// column 32 of the window in the attribute in force.
SentencePass beginShownSentencePass(Console& console, const Vocabulary& vocabulary, std::string_view line,
                                    const WordCheck& check, std::pmr::memory_resource& arena);

}  // namespace querval
