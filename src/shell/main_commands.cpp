#include "shell/main_commands.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "shell/load_error_report.h"
#include "shell/program_windows.h"
#include "shell/text_file_viewer.h"
#include "system/file_replacement.h"
#include "system/file_version.h"
#include "system/files.h"
#include "system/save_lock.h"
#include "vocabulary/vocabulary_file.h"
#include "widgets/key_reading.h"
#include "widgets/message.h"
#include "widgets/text_editor.h"

namespace querval {

namespace {

const std::string kVocabularyFileName{kVocabularyFile};
const std::string kBackupFileName{kBackupFile};

constexpr std::string_view kBackToMenu = "   Pulse return para volver al menú:"_cp437;

// The two new lines leave the first two rows blank. showNow comes last because the work that
// follows reads no key, and the message has to be visible while it runs.
void showWaitMessage(Console& console, std::initializer_list<std::string_view> rows) {
  console.selectWindow(kMessageWindow);
  console.setAttribute(0x1E);
  console.clearWindow();
  console.newLine();
  console.newLine();
  writeRows(console, rows);
  console.showNow();
}

// A save that did not happen, with its reason where the window has room
// for it.
bool showNotSaved(Console& console, const FileError& error) {
  std::string_view reason = "    NO PUEDO ESCRIBIR ANALISIS.LEN "_cp437;
  if (error.ownReason == kReadOnlyFile) reason = "   ANALISIS.LEN ES DE SOLO LECTURA"_cp437;
  if (error.ownReason == kSaveInProgress) reason = "  OTRO PROGRAMA GRABA ANALISIS.LEN"_cp437;
  return showFailure(console, kMessageWindow, {"             NO GRABADO "_cp437, reason, kBackToMenu});
}

// A question before a save that would lose words; true for "s" or "S".
bool confirmsTheSave(Console& console, std::initializer_list<std::string_view> rows) {
  showWarning(console, kMessageWindow, rows);
  const auto answer = readKey(console);
  return answer && (answer->isCharacter('s') || answer->isCharacter('S'));
}

constexpr std::string_view kSaveQuestion = "   ¿GRABAR? (S/N) "_cp437;

enum class SaveEnd { saved, notSaved, leftAtTheMessage };

// Runs `save` (FileResult<void> from the version the file should still
// hold): when another program has changed the file since, the user is
// asked, and a yes saves over the version the file held when asked; a file
// changed once more meanwhile is asked about again. A save that fails is
// told.
template <typename Save>
SaveEnd saveAskingOverChanges(Console& console, std::optional<FileVersion> readAs, Save save) {
  for (;;) {
    const FileResult<void> saved = save(readAs);
    if (saved) return SaveEnd::saved;
    if (saved.error().ownReason != kChangedSinceRead)
      return showNotSaved(console, saved.error()) ? SaveEnd::notSaved : SaveEnd::leftAtTheMessage;
    readAs = currentVersionOf(kVocabularyFileName);
    if (!confirmsTheSave(console, {"   OTRO PROGRAMA HA CAMBIADO"_cp437, "   ANALISIS.LEN."_cp437, kSaveQuestion}))
      return SaveEnd::notSaved;
  }
}

}  // namespace

void loadCommand(Console& console, Vocabulary& vocabulary, VocabularyFileState& file) {
  showWaitMessage(console, {"              ESPERE"_cp437, "    Estoy cargando el vocabulario"_cp437});
  if (!fileExists(kVocabularyFileName)) {
    file.known = FileVersion();
    showFailure(console, kMessageWindow,
                {"             NO CARGADO "_cp437, "      NO ENCUENTRO ANALISIS.LEN  "_cp437, kBackToMenu});
    return;
  }
  const auto text = readFileText(kVocabularyFileName);
  if (!text) {
    showFailure(console, kMessageWindow,
                {"             NO CARGADO "_cp437, "      NO PUEDO LEER ANALISIS.LEN  "_cp437, kBackToMenu});
    return;
  }
  const auto error = loadVocabularyText(vocabulary, *text);
  file.known = FileVersion::holding(*text);
  file.loadedInPart = error.has_value();
  if (error) reportLoadError(console);
}

void clearCommand(Console& console, Vocabulary& vocabulary, VocabularyFileState& file) {
  showWaitMessage(console, {"              ESPERE"_cp437, "    Estoy borrando el vocabulario"_cp437,
                            "           de mi memoria."_cp437});
  console.newLine();
  vocabulary.clearVocabulary();
  file.loadedInPart = false;
}

// The words of a store loaded only in part would take the place of the whole
// file, and a second save would put them over the backup too: each save asks.
void saveCommand(Console& console, const Vocabulary& vocabulary, VocabularyFileState& file) {
  if (file.loadedInPart &&
      !confirmsTheSave(console, {"   EL VOCABULARIO SE CARGó SOLO"_cp437, "   EN PARTE."_cp437, kSaveQuestion}))
    return;
  saveAskingOverChanges(console, file.known, [&](const std::optional<FileVersion>& readAs) -> FileResult<void> {
    const auto saved = saveVocabulary(vocabulary, kVocabularyFileName, kBackupFileName, readAs);
    if (!saved) return saved.error();
    file.known = *saved;
    return {};
  });
}

namespace {

// The user's answer to the edit's question: true for "s" or "S".
bool wantsTheEditSaved(Console& console) {
  console.newLine();
  console.writeText("  Deseas grabar las modificaciones? (s/n) "_cp437);
  const auto answer = readKey(console);
  // A key that cannot be read counts as "no", so the file stays untouched.
  if (!answer) return false;
  console.clearWindow();
  return answer->isCharacter('s') || answer->isCharacter('S');
}

}  // namespace

void editCommand(Console& console, Vocabulary& vocabulary, VocabularyFileState& file) {
  console.selectWindow(kWorkWindow);
  console.setAttribute(0x0E);
  std::string asRead;
  FileVersion readAs;
  if (fileExists(kVocabularyFileName)) {
    auto text = readFileText(kVocabularyFileName);
    if (!text) {
      showFailure(console, kMessageWindow,
                  {"             NO EDITADO "_cp437, "      NO PUEDO LEER ANALISIS.LEN  "_cp437, kBackToMenu});
      return;
    }
    asRead = std::move(*text);
    readAs = FileVersion::holding(asRead);
  }
  // An edited text that is not written goes back into the editor, to be
  // saved again or copied.
  std::string text = asRead;
  for (;;) {
    text = editText(console, text);
    console.clearWindow();
    if (text == asRead || !wantsTheEditSaved(console)) return;
    const SaveEnd end = saveAskingOverChanges(console, readAs, [&](const std::optional<FileVersion>& version) {
      return replaceBesideBackup(kVocabularyFileName, kBackupFileName, text, version);
    });
    if (end == SaveEnd::saved) break;
    if (end == SaveEnd::leftAtTheMessage) return;
    console.selectWindow(kWorkWindow);
    console.setAttribute(0x0E);
  }
  file.known = FileVersion::holding(text);
  vocabulary.clearVocabulary();
  loadCommand(console, vocabulary, file);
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
  // As long as the bands, 26 characters. The last question mark is at offset 23, which gives the
  // cursor column 6 + 23 = 29 below; a change to this text has to keep both numbers in step.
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
