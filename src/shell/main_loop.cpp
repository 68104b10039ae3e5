#include "shell/main_loop.h"

#include <array>

#include "shell/analysis_command.h"
#include "shell/main_commands.h"
#include "shell/main_menu.h"
#include "shell/school_view.h"
#include "widgets/program_windows.h"
#include "vocabulary/vocabulary_listing.h"
#include "vocabulary/word_adding.h"

namespace querval {

namespace {

using MainCommand = void (*)(Console&, Vocabulary&, school::KnowledgeLoad&);

void noCommand(Console&, Vocabulary&, school::KnowledgeLoad&) {}

// "Cargar" reads the school analysis' knowledge along with the vocabulary;
// only the school analysis tells when it could not be read.
void loadFiles(Console& console, Vocabulary& vocabulary, school::KnowledgeLoad& knowledge) {
  loadCommand(console, vocabulary);
  knowledge = loadSchoolKnowledgeFile();
}

// The command of each main-menu entry, by entry number; 0 (Esc) exits.
constexpr std::array<MainCommand, 13> kMainCommands = {
    [](Console& c, Vocabulary&, school::KnowledgeLoad&) { exitCommand(c); },           //  0 Esc
    [](Console& c, Vocabulary& v, school::KnowledgeLoad& k) { analysisCommand(c, v, k); },  //  1 "  ANALIZAR  "
    loadFiles,                                                                          //  2 "  Cargar "
    [](Console& c, Vocabulary& v, school::KnowledgeLoad&) { clearCommand(c, v); },     //  3 "  Borrar "
    [](Console& c, Vocabulary& v, school::KnowledgeLoad&) { listVocabulary(c, v); },   //  4 "  Mostrar "
    [](Console& c, Vocabulary& v, school::KnowledgeLoad&) { addWords(c, v); },         //  5 "  Actualizar "
    [](Console& c, Vocabulary& v, school::KnowledgeLoad&) { saveCommand(c, v); },      //  6 "  Grabar"
    noCommand,                                                                          //  7 separator
    [](Console& c, Vocabulary& v, school::KnowledgeLoad&) { editCommand(c, v); },      //  8 "  Editar"
    noCommand,                                                                          //  9 separator
    [](Console& c, Vocabulary&, school::KnowledgeLoad&) { tutorialCommand(c); },       // 10 "  Tutorial"
    [](Console& c, Vocabulary&, school::KnowledgeLoad&) { helpCommand(c); },           // 11 "  Ayuda  "
    [](Console& c, Vocabulary&, school::KnowledgeLoad&) { exitCommand(c); },           // 12 "  SALIR"
};

}  // namespace

void startUp(Console& console, Vocabulary& vocabulary) {
  openFixedWindows(console);
  school::KnowledgeLoad knowledge = schoolKnowledgeNotLoaded();
  mainLoop(console, vocabulary, knowledge);
}

void mainLoop(Console& console, Vocabulary& vocabulary, school::KnowledgeLoad& knowledge) {
  while (true) {
    console.selectWindow(kWorkWindow);
    console.setAttribute(0x00);
    console.clearWindow();
    const auto choice = popupMenu(console, kMainMenuRow, kMainMenuCol, kMainMenuAttr, kMainMenuFrameAttr,
                                  kMainMenuEntries, kMainMenuTitle, kMainMenuStartEntry);
    if (choice) runMainCommand(console, vocabulary, knowledge, *choice);
  }
}

void runMainCommand(Console& console, Vocabulary& vocabulary, school::KnowledgeLoad& knowledge, int choice) {
  if (choice >= 0 && choice < static_cast<int>(kMainCommands.size()))
    kMainCommands[choice](console, vocabulary, knowledge);
}

}  // namespace querval
