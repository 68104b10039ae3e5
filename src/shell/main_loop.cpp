#include "shell/main_loop.h"

#include <array>

#include "console/console.h"
#include "shell/analysis_command.h"
#include "shell/main_commands.h"
#include "shell/main_menu.h"
#include "shell/program_windows.h"
#include "vocabulary/vocabulary_listing.h"
#include "vocabulary/word_adding.h"

namespace querval {

namespace {

using MainCommand = void (*)(Console&, Vocabulary&);

void noCommand(Console&, Vocabulary&) {}

// The command of each main-menu entry, by entry number; 0 (Esc) exits.
constexpr std::array<MainCommand, 13> kMainCommands = {
    [](Console& c, Vocabulary&) { exitCommand(c); },               //  0 Esc
    analysisCommand,                                                //  1 "  ANALIZAR  "
    loadCommand,                                                    //  2 "  Cargar "
    clearCommand,                                                   //  3 "  Borrar "
    [](Console& c, Vocabulary& v) { listVocabulary(c, kWorkWindow, v); },  //  4 "  Mostrar "
    [](Console& c, Vocabulary& v) { addWords(c, kWorkWindow, v); },        //  5 "  Actualizar "
    [](Console& c, Vocabulary& v) { saveCommand(c, v); },          //  6 "  Grabar"
    noCommand,                                                      //  7 separator
    editCommand,                                                    //  8 "  Editar"
    noCommand,                                                      //  9 separator
    [](Console& c, Vocabulary&) { tutorialCommand(c); },           // 10 "  Tutorial"
    [](Console& c, Vocabulary&) { helpCommand(c); },               // 11 "  Ayuda  "
    [](Console& c, Vocabulary&) { exitCommand(c); },               // 12 "  SALIR"
};

}  // namespace

void startUp(Console& console, Vocabulary& vocabulary) {
  openFixedWindows(console);
  mainLoop(console, vocabulary);
}

void mainLoop(Console& console, Vocabulary& vocabulary) {
  while (true) {
    console.selectWindow(kWorkWindow);
    console.setAttribute(0x00);
    console.clearWindow();
    const auto choice = popupMenu(console, kMainMenuRow, kMainMenuCol, kMainMenuAttr, kMainMenuFrameAttr,
                                  kMainMenuEntries, kMainMenuTitle, kMainMenuStartEntry);
    if (choice) runMainCommand(console, vocabulary, *choice);
  }
}

void runMainCommand(Console& console, Vocabulary& vocabulary, int choice) {
  if (choice >= 0 && choice < static_cast<int>(kMainCommands.size())) kMainCommands[choice](console, vocabulary);
}

}  // namespace querval
