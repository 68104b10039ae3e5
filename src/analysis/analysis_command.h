// The "  ANALIZAR  " command: pass after pass, read a sentence, split it,
// settle its unknown words, show the word report and draw its tree.
#pragma once

#include <string_view>

#include "console/console.h"
#include "vocabulary/vocabulary.h"

namespace querval {

// Runs in window 1 until the user ends the prompt loop (an empty line, Esc,
// or Ctrl-Z), then clears the window and returns.
void analysisCommand(Console& console, Vocabulary& vocabulary);

}  // namespace querval
