#include "shell/main_commands.h"

#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "shell/load_error_report.h"
#include "shell/program_windows.h"
#include "shell/text_file_viewer.h"
#include "system/file_replacement.h"
#include "system/files.h"
#include "vocabulary/vocabulary_file.h"
#include "widgets/key_reading.h"
#include "widgets/message.h"
#include "widgets/text_editor.h"

namespace querval {

namespace {

const std::string kVocabularyFileName{kVocabularyFile};
const std::string kBackupFileName{kBackupFile};

constexpr std::string_view kBackToMenu = "   Pulse return para volver al menú:"_cp437;

void showWaitMessage(Console& console, std::initializer_list<std::string_view> rows) {
  console.selectWindow(kMessageWindow);
  console.setAttribute(0x1E);
  console.clearWindow();
  console.newLine();
  console.newLine();
  writeRows(console, rows);
  console.showNow();
}

bool showNotSaved(Console& console) {
  return showFailure(console, kMessageWindow,
                     {"             NO GRABADO "_cp437, "    NO PUEDO ESCRIBIR ANALISIS.LEN "_cp437, kBackToMenu});
}

}  // namespace

void loadCommand(Console& console, Vocabulary& vocabulary) {
  showWaitMessage(console, {"              ESPERE"_cp437, "    Estoy cargando el vocabulario"_cp437});
  if (!fileExists(kVocabularyFileName)) {
    showFailure(console, kMessageWindow,
                {"             NO CARGADO "_cp437, "      NO ENCUENTRO ANALISIS.LEN  "_cp437, kBackToMenu});
    return;
  }
  const auto error = loadVocabulary(vocabulary, kVocabularyFileName);
  if (!error) return;
  if (isSyntaxFaultCode(error->code)) {
    reportLoadError(console);
    return;
  }
  showFailure(console, kMessageWindow,
              {"             NO CARGADO "_cp437, "      NO PUEDO LEER ANALISIS.LEN  "_cp437, kBackToMenu});
}

void clearCommand(Console& console, Vocabulary& vocabulary) {
  showWaitMessage(console, {"              ESPERE"_cp437, "    Estoy borrando el vocabulario"_cp437,
                            "           de mi memoria."_cp437});
  console.newLine();
  vocabulary.clearVocabulary();
}

void saveCommand(Console& console, const Vocabulary& vocabulary) {
  if (!saveVocabulary(vocabulary, kVocabularyFileName, kBackupFileName)) showNotSaved(console);
}

namespace {

// The user's answer to the edit's question: true for "s" or "S".
bool wantsTheEditSaved(Console& console) {
  console.newLine();
  console.writeText("  Deseas grabar las modificaciones? (s/n) "_cp437);
  const auto answer = readKey(console);
  if (!answer) return false;
  console.clearWindow();
  return answer->isCharacter('s') || answer->isCharacter('S');
}

}  // namespace

void editCommand(Console& console, Vocabulary& vocabulary) {
  console.selectWindow(kWorkWindow);
  console.setAttribute(0x0E);
  std::string asRead;
  if (fileExists(kVocabularyFileName)) {
    auto text = readFileText(kVocabularyFileName);
    if (!text) {
      showFailure(console, kMessageWindow,
                  {"             NO EDITADO "_cp437, "      NO PUEDO LEER ANALISIS.LEN  "_cp437, kBackToMenu});
      return;
    }
    asRead = std::move(*text);
  }
  // An edited text that cannot be written goes back into the editor, to be
  // saved again or copied.
  std::string text = asRead;
  for (;;) {
    text = editText(console, text);
    console.clearWindow();
    if (text == asRead || !wantsTheEditSaved(console)) return;
    if (replaceFile(kVocabularyFileName, text)) break;
    if (!showNotSaved(console)) return;
    console.selectWindow(kWorkWindow);
    console.setAttribute(0x0E);
  }
  vocabulary.clearVocabulary();
  loadCommand(console, vocabulary);
}

void tutorialCommand(Console& console) {
  if (showTextFile(console, std::string(kTutorialFile))) console.clearWindow();
}

void helpCommand(Console& console) {
  if (showTextFile(console, std::string(kHelpFile))) console.clearWindow();
}

void exitCommand(Console& console) {
  const std::string_view band = "                          ";  // 26 blanks
  console.selectWindow(kMessageWindow);
  console.clearWindow();
  console.setAttribute(0x4F);
  console.setCursor(2, 6);
  console.writeText(band);
  console.setCursor(3, 6);
  console.writeText(" ¿ Estás seguro (s/n): ?  "_cp437);
  console.setCursor(4, 6);
  console.writeText(band);
  console.setAttribute(0x0E);
  console.setCursor(3, 29);  // on the question mark after the colon
  const auto answer = readKey(console);
  if (!answer || !answer->isCharacter('s')) return;
  console.setAttribute(0x00);
  console.clearWindow();
  console.closeWindow(kTitleWindow);
  console.closeWindow(kWorkWindow);
  console.closeWindow(kMessageWindow);
  console.setAttribute(0x0E);
  console.newLine();
  console.newLine();
  console.exitProgram();
}

}  // namespace querval
