#include "shell/analysis_command.h"

#include <optional>
#include <span>
#include <string>

#include "analysis/sentence_pass.h"
#include "console/console.h"
#include "console/cp437.h"
#include "shell/program_windows.h"
#include "shell/school_view.h"
#include "shell/shown_sentence_pass.h"
#include "shell/unknown_word_dialog.h"
#include "shell/word_report_screen.h"
#include "widgets/key_reading.h"
#include "widgets/line_editor.h"
#include "widgets/window_snapshot.h"

namespace querval {

namespace {

constexpr Attr kBackground = 0x00, kExample = 0x1E, kPrompt = 0x02, kInput = 0x0E;

void writeUndrawnMessage(Console& console, std::string_view message, EditHint hint) {
  console.setAttribute(0x07);
  console.newLine();
  console.beep();
  console.writeText(message);
  console.writeText("\n");
  if (hint == EditHint::leftOut) return;
  console.writeText("      (F8 para editar la antigua frase) <<"_cp437);
  console.writeText("\n");
}

void showExample(Console& console) {
  console.setAttribute(kExample);
  console.setCursor(1, 20);
  console.writeText(" * EJEMPLO: mi abuelo coge el abrigo *");
}

constexpr int kSchoolKey = 2;    // F2
constexpr int kExerciseKey = 3;  // F3
constexpr Attr kExercisePrompt = 0x03;

// The analysis command's memory from one pass to the next.
struct CommandState {
  LineEditor& lineEditor;
  Vocabulary& vocabulary;
  const school::KnowledgeLoad& knowledge;
  std::string notRecognised;  // the sentence of the last pass when it was not recognised
};

// F3 on the empty prompt: the sentence of the exercise is asked for on a
// line of its own, as written, and the screen comes back afterwards.
void exerciseFromPrompt(Console& console, const CommandState& state) {
  const WindowSnapshot before(console);
  console.setAttribute(kExercisePrompt);
  console.setCursor(8, 5);
  console.writeText("EJERCICIO: ESCRIBE LA FRASE COMO SE ESCRIBE, CON MAYúSCULAS Y PUNTOS:"_cp437);
  console.setCursor(10, 5);
  console.setAttribute(kInput);
  const auto line = state.lineEditor.readLine(console);
  if (line && !line->empty()) exerciseOnLine(console, state.vocabulary, state.knowledge, *line);
  before.restore(console);
}

// The line editor of the prompt. F3 on the line before anything is typed
// opens the exercise; after a sentence that was not recognised, F2 there
// shows its school analysis; either way the line is read again.
std::optional<std::string> readSentence(Console& console, const CommandState& state) {
  for (;;) {
    constexpr int kKeys[] = {kExerciseKey, kSchoolKey};
    const std::span<const int> keys(kKeys, state.notRecognised.empty() ? 1 : 2);
    auto read = state.lineEditor.readLineOrFunctionKey(console, keys);
    if (read.functionKey == 0) return read.line;
    if (read.functionKey == kSchoolKey)
      showSchoolAnalysis(console, state.vocabulary, state.knowledge, state.notRecognised);
    else exerciseFromPrompt(console, state);
  }
}

// One pass of the prompt loop; false when the command ends. The arena is
// the pass's memory: everything the pass builds goes back with it.
bool promptAndAnalyse(Console& console, CommandState& state) {
  std::pmr::monotonic_buffer_resource arena;
  console.setAttribute(kPrompt);
  console.setCursor(4, 5);
  console.writeText("ESCRIBE UNA FRASE:");
  console.setCursor(6, 5);
  console.writeText("?");
  console.setCursor(6, 5);  // the first typed character replaces the "?"
  console.setAttribute(kInput);
  const auto line = readSentence(console, state);
  if (!line || line->empty()) return false;
  const PassEnd end = analyseSentence(console, state.vocabulary, state.knowledge, *line, arena);
  state.notRecognised = end == PassEnd::notRecognised ? *line : std::string();
  return end != PassEnd::commandEnds;
}

// The wait after the drawn tree: F2 shows the school analysis and the wait
// goes on; any other key ends it. False when the key could not be read.
bool waitAfterTree(Console& console, const Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                   std::string_view line) {
  for (;;) {
    const auto key = readKey(console);
    if (!key) return false;
    if (!key->isFunction(kSchoolKey)) return true;
    showSchoolAnalysis(console, vocabulary, knowledge, line);
  }
}

}  // namespace

void analysisCommand(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary,
                     const school::KnowledgeLoad& knowledge) {
  console.selectWindow(kTitleWindow);
  console.setAttribute(kBackground);
  console.clearWindow();
  showExample(console);
  console.setAttribute(kInput);
  CommandState state{lineEditor, vocabulary, knowledge, {}};
  while (promptAndAnalyse(console, state)) {
  }
  console.setAttribute(kInput);  // also after a drawing, which leaves its own attribute
  console.clearWindow();
}

PassEnd analyseSentence(Console& console, Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                        std::string_view line, std::pmr::memory_resource& arena) {
  const SentencePass pass = beginShownSentencePass(
      console, vocabulary, line, [&](std::string_view word) { return checkWord(console, vocabulary, word); }, arena);
  showWordReport(console, pass.sentence);
  if (!drawSentenceTree(console, pass.sentence, pass.framedLine, arena)) return PassEnd::notRecognised;
  if (!waitAfterTree(console, vocabulary, knowledge, line)) return PassEnd::commandEnds;
  console.clearWindow();
  return PassEnd::drawn;
}

DrawnParse drawSentenceTree(Console& console, const SentenceWords& sentence, std::string_view text,
                            std::pmr::memory_resource& arena, EditHint hint) {
  const DrawnParse drawn = drawFirstLabelledParse(console, sentence, text, arena);
  if (drawn.end == SearchEnd::budgetSpent)
    writeUndrawnMessage(console, "  >> FRASE DEMASIADO AMBIGUA PARA ANALIZARLA  << "_cp437, hint);
  else if (!drawn) writeUndrawnMessage(console, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437, hint);
  return drawn;
}

}  // namespace querval
