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

using Knowledge = school::KnowledgeLoad;
using MainCommand = void (*)(Console&, LineEditor&, Vocabulary&, Knowledge&);

void noCommand(Console&, LineEditor&, Vocabulary&, Knowledge&) {}

// "Cargar" reads the school analysis' knowledge along with the vocabulary;
// only the school analysis tells when it could not be read.
void loadFiles(Console& console, LineEditor&, Vocabulary& vocabulary, Knowledge& knowledge) {
  loadCommand(console, vocabulary);
  knowledge = loadSchoolKnowledgeFile();
}

// The command of each main-menu entry, by entry number; 0 (Esc) exits.
constexpr std::array<MainCommand, 13> kMainCommands = {
    [](Console& c, LineEditor&, Vocabulary&, Knowledge&) { exitCommand(c); },                       //  0 Esc
    [](Console& c, LineEditor& l, Vocabulary& v, Knowledge& k) { analysisCommand(c, l, v, k); },    //  1 "  ANALIZAR  "
    loadFiles,                                                                                      //  2 "  Cargar "
    [](Console& c, LineEditor&, Vocabulary& v, Knowledge&) { clearCommand(c, v); },                 //  3 "  Borrar "
    [](Console& c, LineEditor&, Vocabulary& v, Knowledge&) { listVocabulary(c, kWorkWindow, v); },  //  4 "  Mostrar "
    [](Console& c, LineEditor& l, Vocabulary& v, Knowledge&) { addWords(c, l, kWorkWindow, v); },  //  5 "  Actualizar "
    [](Console& c, LineEditor&, Vocabulary& v, Knowledge&) { saveCommand(c, v); },                 //  6 "  Grabar"
    noCommand,                                                                                     //  7 separator
    [](Console& c, LineEditor&, Vocabulary& v, Knowledge&) { editCommand(c, v); },                 //  8 "  Editar"
    noCommand,                                                                                     //  9 separator
    [](Console& c, LineEditor&, Vocabulary&, Knowledge&) { tutorialCommand(c); },                  // 10 "  Tutorial"
    [](Console& c, LineEditor&, Vocabulary&, Knowledge&) { helpCommand(c); },                      // 11 "  Ayuda  "
    [](Console& c, LineEditor&, Vocabulary&, Knowledge&) { exitCommand(c); },                      // 12 "  SALIR"
};

}  // namespace

void startUp(Console& console, Vocabulary& vocabulary) {
  openFixedWindows(console);
  LineEditor lineEditor;
  school::KnowledgeLoad knowledge = schoolKnowledgeNotLoaded();
  mainLoop(console, lineEditor, vocabulary, knowledge);
}

void mainLoop(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary, school::KnowledgeLoad& knowledge) {
  while (true) {
    console.selectWindow(kWorkWindow);
    console.setAttribute(0x00);
    console.clearWindow();
    const auto choice = popupMenu(console, kMainMenuRow, kMainMenuCol, kMainMenuAttr, kMainMenuFrameAttr,
                                  kMainMenuEntries, kMainMenuTitle, kMainMenuStartEntry);
    if (choice) runMainCommand(console, lineEditor, vocabulary, knowledge, *choice);
  }
}

void runMainCommand(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary, school::KnowledgeLoad& knowledge,
                    int choice) {
  if (choice >= 0 && choice < static_cast<int>(kMainCommands.size()))
    kMainCommands[choice](console, lineEditor, vocabulary, knowledge);
}

}  // namespace querval
