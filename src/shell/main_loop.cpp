#include "shell/main_loop.h"

#include <array>

#include "console/console.h"
#include "shell/analysis_command.h"
#include "shell/main_commands.h"
#include "shell/main_menu.h"
#include "shell/program_windows.h"
#include "vocabulary/vocabulary_listing.h"
#include "vocabulary/word_adding.h"
#include "widgets/line_editor.h"

namespace querval {

namespace {

using MainCommand = void (*)(Console&, LineEditor&, Vocabulary&);

void noCommand(Console&, LineEditor&, Vocabulary&) {}

// The command of each main-menu entry, by entry number; 0 (Esc) exits.
constexpr std::array<MainCommand, 13> kMainCommands = {
    [](Console& c, LineEditor&, Vocabulary&) { exitCommand(c); },                      //  0 Esc
    analysisCommand,                                                                    //  1 "  ANALIZAR  "
    [](Console& c, LineEditor&, Vocabulary& v) { loadCommand(c, v); },                 //  2 "  Cargar "
    [](Console& c, LineEditor&, Vocabulary& v) { clearCommand(c, v); },                //  3 "  Borrar "
    [](Console& c, LineEditor&, Vocabulary& v) { listVocabulary(c, kWorkWindow, v); }, //  4 "  Mostrar "
    [](Console& c, LineEditor& l, Vocabulary& v) { addWords(c, l, kWorkWindow, v); },  //  5 "  Actualizar "
    [](Console& c, LineEditor&, Vocabulary& v) { saveCommand(c, v); },                 //  6 "  Grabar"
    noCommand,                                                                          //  7 separator
    [](Console& c, LineEditor&, Vocabulary& v) { editCommand(c, v); },                 //  8 "  Editar"
    noCommand,                                                                          //  9 separator
    [](Console& c, LineEditor&, Vocabulary&) { tutorialCommand(c); },                  // 10 "  Tutorial"
    [](Console& c, LineEditor&, Vocabulary&) { helpCommand(c); },                      // 11 "  Ayuda  "
    [](Console& c, LineEditor&, Vocabulary&) { exitCommand(c); },                      // 12 "  SALIR"
};

}  // namespace

void startUp(Console& console, Vocabulary& vocabulary) {
  openFixedWindows(console);
  LineEditor lineEditor;
  mainLoop(console, lineEditor, vocabulary);
}

void mainLoop(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary) {
  while (true) {
    console.selectWindow(kWorkWindow);
    console.setAttribute(0x00);
    console.clearWindow();
    const auto choice = popupMenu(console, kMainMenuRow, kMainMenuCol, kMainMenuAttr, kMainMenuFrameAttr,
                                  kMainMenuEntries, kMainMenuTitle, kMainMenuStartEntry);
    if (choice) runMainCommand(console, lineEditor, vocabulary, *choice);
  }
}

void runMainCommand(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary, int choice) {
  if (choice >= 0 && choice < static_cast<int>(kMainCommands.size()))
    kMainCommands[choice](console, lineEditor, vocabulary);
}

}  // namespace querval
