// The "  Actualizar " command: new words typed category by category.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

class Console;
class LineEditor;

// The category menu " AÑADIR " and a word prompt for each choice in the
// window (the program's work window), until Esc.
void addWords(Console& console, LineEditor& lineEditor, int window, Vocabulary& vocabulary);
// The prompt "   Nuevo <name> ?: " in the window; nothing when the input is empty or abandoned.
std::optional<std::string> askNewWord(Console& console, LineEditor& lineEditor, int window,
                                      std::string_view promptName);
// The word, then its stem and "no_" stem when it has a stem.
void addVerb(Vocabulary& vocabulary, std::string_view word);

}  // namespace querval
