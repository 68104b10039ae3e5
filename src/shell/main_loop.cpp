/*
 * Starts the program's state and drives it from the main menu. startUp() holds the line editor,
 * the file state and the school knowledge as locals, which live as long as mainLoop() runs. Each
 * round shows the menu and hands the chosen number to runMainCommand(), which uses it as an index
 * into a table of functions. These all take one bundle of references, so what one command loads or
 * clears is what the next one finds.
 */
#include "shell/main_loop.h"

#include <array>

#include "console/console.h"
#include "shell/analysis_command.h"
#include "shell/main_commands.h"
#include "shell/main_menu.h"
#include "shell/program_windows.h"
#include "shell/school_view.h"
#include "shell/vocabulary_listing.h"
#include "shell/word_adding.h"
#include "widgets/line_editor.h"

namespace querval {

namespace {

// What the commands work on.
struct CommandContext {
  // The context is passed as const, but that does not reach through the references: commands can
  // still change the store, the file state and the knowledge.
  Console& console;
  LineEditor& lineEditor;
  Vocabulary& vocabulary;
  VocabularyFileState& file;
  school::KnowledgeLoad& knowledge;
};

using Context = const CommandContext&;
using MainCommand = void (*)(Context);

// Fills the separators' slots so that entry numbers stay direct indices. Without the one at 7,
// entry 8 would meet the second separator's slot instead of the editor.
void noCommand(Context) {}

// "Cargar" reads the school analysis' knowledge along with the vocabulary;
// only the school analysis tells when it could not be read.
void loadFiles(Context c) {
  // loadCommand returns no result, so the knowledge is read even after a missing or faulty
  // vocabulary file.
  loadCommand(c.console, c.vocabulary, c.file);
  c.knowledge = loadSchoolKnowledgeFile();
}

// The command of each main-menu entry, by entry number; 0 (Esc) exits.
constexpr std::array<MainCommand, 13> kMainCommands = {
    [](Context c) { exitCommand(c.console); },                                               //  0 Esc
    [](Context c) { analysisCommand(c.console, c.lineEditor, c.vocabulary, c.knowledge); },  //  1 "  ANALIZAR  "
    loadFiles,                                                                               //  2 "  Cargar "
    [](Context c) { clearCommand(c.console, c.vocabulary, c.file); },                        //  3 "  Borrar "
    [](Context c) { listVocabulary(c.console, kWorkWindow, c.vocabulary); },                 //  4 "  Mostrar "
    [](Context c) { addWords(c.console, c.lineEditor, kWorkWindow, c.vocabulary); },         //  5 "  Actualizar "
    [](Context c) { saveCommand(c.console, c.vocabulary, c.file); },                         //  6 "  Grabar"
    noCommand,                                                                               //  7 separator
    [](Context c) { editCommand(c.console, c.vocabulary, c.file); },                         //  8 "  Editar"
    noCommand,                                                                               //  9 separator
    [](Context c) { tutorialCommand(c.console); },                                           // 10 "  Tutorial"
    [](Context c) { helpCommand(c.console); },                                               // 11 "  Ayuda  "
    [](Context c) { exitCommand(c.console); },                                               // 12 "  SALIR"
};

}  // namespace

void startUp(Console& console, Vocabulary& vocabulary) {
  openFixedWindows(console);
  LineEditor lineEditor;
  VocabularyFileState file;
  school::KnowledgeLoad knowledge = schoolKnowledgeNotLoaded();
  mainLoop(console, lineEditor, vocabulary, file, knowledge);
}

void mainLoop(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary, VocabularyFileState& file,
              school::KnowledgeLoad& knowledge) {
  while (true) {
    // Selected anew each round, because a command may leave the message window selected.
    console.selectWindow(kWorkWindow);
    console.setAttribute(0x00);
    console.clearWindow();
    const auto choice = popupMenu(console, kMainMenuRow, kMainMenuCol, kMainMenuAttr, kMainMenuFrameAttr,
                                  kMainMenuEntries, kMainMenuTitle, kMainMenuStartEntry);
    // Tests that there is a choice, not its value: Esc gives 0, which still passes and runs the
    // exit command.
    if (choice) runMainCommand(console, lineEditor, vocabulary, file, knowledge, *choice);
  }
}

void runMainCommand(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary, VocabularyFileState& file,
                    school::KnowledgeLoad& knowledge, int choice) {
  // Only 0 to 12 have a slot; another number, such as -1 or 13, does nothing instead of reading
  // outside the table.
  if (choice >= 0 && choice < static_cast<int>(kMainCommands.size()))
    kMainCommands[choice](CommandContext{console, lineEditor, vocabulary, file, knowledge});
}

}  // namespace querval
