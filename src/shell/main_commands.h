// The main menu's own commands: load, clear, save, edit, tutorial, help and
// exit. Each one runs to its end or gives up part-way and returns to the main
// loop; what it already did stays done. Messages go to the message window,
// texts to the work window.
#pragma once

#include <string_view>

#include "shell/vocabulary_file_state.h"
#include "vocabulary/vocabulary.h"

namespace querval {

class Console;

inline constexpr std::string_view kVocabularyFile = "analisis.len";
inline constexpr std::string_view kBackupFile = "analisis.bak";
inline constexpr std::string_view kTutorialFile = "analisis.tut";
inline constexpr std::string_view kHelpFile = "analisis.hlp";

// Appends the records of the vocabulary file to the store; the words before a
// faulty line stay, and the file is then known to be loaded in part. The
// wait message is on the terminal before the file is read. A missing or
// unreadable file, or a faulty one, is reported in the message window,
// which then waits for a key.
void loadCommand(Console& console, Vocabulary& vocabulary, VocabularyFileState& file);

// Empties the store, with no question; no file is touched, and no part of
// the file is loaded any longer.
void clearCommand(Console& console, Vocabulary& vocabulary, VocabularyFileState& file);

// Writes the store as the vocabulary file and keeps the file it replaces as
// the backup by the backup rule (saveVocabulary, replaceKeepingBackup in
// system/file_replacement.h). It asks first when the store holds only a part
// of the file, and when another program has changed the file since this
// one read or wrote it; a save that cannot be completed, or is not wanted,
// leaves both files as they were, and a failure is told.
void saveCommand(Console& console, const Vocabulary& vocabulary, VocabularyFileState& file);

// Edits the vocabulary file as text (an empty text when there is no file).
// A changed text is written only when the user says "s" or "S" (and, when
// another program has changed the file meanwhile, says so again); the store
// is then cleared and the file loaded again. When the text cannot be
// written, the user is told and the editor opens again with the edited text.
void editCommand(Console& console, Vocabulary& vocabulary, VocabularyFileState& file);

void tutorialCommand(Console& console);
void helpCommand(Console& console);

// Asks for confirmation; only "s" ends the program: the three windows are
// closed, which shows the screen as it was before the program, and
// exitProgram throws ProgramExit{0}.
void exitCommand(Console& console);

}  // namespace querval
