// The program's start and its main loop: the three fixed windows, then the
// main menu and its commands, over and over. Neither function returns; the
// program ends inside the exit command, which throws ProgramExit.
#pragma once

#include "school/school_knowledge.h"
#include "shell/vocabulary_file_state.h"
#include "vocabulary/vocabulary.h"

namespace querval {

class Console;
class LineEditor;

// Opens the title, work and message windows (in that order) and enters the
// main loop with one line editor for the run. Nothing is read from disk; the
// store is used as it is, and the school analysis knows nothing until
// "Cargar".
[[noreturn]] void startUp(Console& console, Vocabulary& vocabulary);

// Clears the work window, shows the main menu with "  Cargar " highlighted
// and runs the chosen command; again and again. "Cargar" replaces the
// knowledge with what it reads from analisis.esc.
[[noreturn]] void mainLoop(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary, VocabularyFileState& file,
                           school::KnowledgeLoad& knowledge);

// Runs the command of main-menu entry `choice` (0, from Esc, is the exit
// command like entry 12; the separators 7 and 9 do nothing).
void runMainCommand(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary, VocabularyFileState& file,
                    school::KnowledgeLoad& knowledge, int choice);

}  // namespace querval
