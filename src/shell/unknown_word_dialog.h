// Settling the words of a sentence that the vocabulary does not know.
//
// checkWord runs for each sentence word as it is split off. A word that the
// word tests accept passes silently; any other word gets the unknown-word
// dialog in the current window: a beep, the word, and the offer to store it,
// with a menu of ten questions for its category. A stored word counts at once
// for the rest of the analysis.
#pragma once

#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

class Console;

// The known-word test (isKnownWord), and the dialog for a word that fails
// it. False only when a key of the dialog cannot be read (Ctrl-Z); the
// dialog's text then stays on the screen.
bool checkWord(Console& console, Vocabulary& vocabulary, std::string_view word);

// Shows the word, asks " ¿ La actualizo (s/n) ?:" (only "s" is yes) and, on
// yes, stores the word under the category chosen in the question menu.
// Clears the window at the end. False when a key cannot be read.
bool unknownWordDialog(Console& console, Vocabulary& vocabulary, std::string_view word);

// Stores the word under the question menu's choice: 0 (Esc) nothing; 1 the
// verb and, when it has one, its stem; 2 to 10 the word in that category.
void storeClassifiedWord(Vocabulary& vocabulary, int choice, std::string_view word);

}  // namespace querval
