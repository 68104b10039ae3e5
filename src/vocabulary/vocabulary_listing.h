// The "  Mostrar " command: the words of one category at a time.
#pragma once

#include "vocabulary/vocabulary.h"

namespace querval {

class Console;

// The category menu " MOSTRAR " and each chosen list, until Esc.
void listVocabulary(Console& console, const Vocabulary& vocabulary);
// Writes the list of menu entry 1 to 10 in window 2 and waits for a key (0: nothing).
void listCategory(Console& console, const Vocabulary& vocabulary, int entry);

}  // namespace querval
