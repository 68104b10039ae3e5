// The "  Mostrar " command: the words of one category at a time.
#pragma once

#include "vocabulary/vocabulary.h"

namespace querval {

class Console;

// The category menu " MOSTRAR " and each chosen list in the window (the
// program's work window), until Esc.
void listVocabulary(Console& console, int window, const Vocabulary& vocabulary);
// Writes the list of menu entry 1 to 10 in the window and waits for a key (0: nothing).
void listCategory(Console& console, int window, const Vocabulary& vocabulary, int entry);

}  // namespace querval
