#include "shell/analysis_command.h"

#include <string>

#include "analysis/sentence_pass.h"
#include "analysis/unknown_word_dialog.h"
#include "analysis/word_report.h"
#include "console/console.h"
#include "console/cp437.h"
#include "widgets/key.h"
#include "widgets/line_editor.h"
#include "shell/program_windows.h"

namespace querval {

namespace {

constexpr Attr kBackground = 0x00, kExample = 0x1E, kPrompt = 0x02, kInput = 0x0E;

void writeUndrawnMessage(Console& console, std::string_view message) {
  console.setAttribute(0x07);
  console.newLine();
  console.beep();
  console.writeText(message);
  console.writeText("\n");
  console.writeText("      (F8 para editar la antigua frase) <<"_cp437);
  console.writeText("\n");
}

void showExample(Console& console) {
  console.setAttribute(kExample);
  console.setCursor(1, 20);
  console.writeText(" * EJEMPLO: mi abuelo coge el abrigo *");
}

// One pass of the prompt loop; false when the command ends. The arena is
// the pass's memory: everything the pass builds goes back with it.
bool promptAndAnalyse(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary) {
  std::pmr::monotonic_buffer_resource arena;
  console.setAttribute(kPrompt);
  console.setCursor(4, 5);
  console.writeText("ESCRIBE UNA FRASE:");
  console.setCursor(6, 5);
  console.writeText("?");
  console.setCursor(6, 5);  // the first typed character replaces the "?"
  console.setAttribute(kInput);
  const auto line = lineEditor.readLine(console);
  if (!line || line->empty()) return false;
  return analyseSentence(console, vocabulary, *line, arena) != PassEnd::commandEnds;
}

}  // namespace

void analysisCommand(Console& console, LineEditor& lineEditor, Vocabulary& vocabulary) {
  console.selectWindow(kTitleWindow);
  console.setAttribute(kBackground);
  console.clearWindow();
  showExample(console);
  console.setAttribute(kInput);
  while (promptAndAnalyse(console, lineEditor, vocabulary)) {
  }
  console.setAttribute(kInput);  // also after a drawing, which leaves its own attribute
  console.clearWindow();
}

PassEnd analyseSentence(Console& console, Vocabulary& vocabulary, std::string_view line,
                        std::pmr::memory_resource& arena) {
  const SentencePass pass = beginSentencePass(
      console, vocabulary, line, [&](std::string_view word) { return checkWord(console, vocabulary, word); }, arena);
  showWordReport(console, pass.sentence);
  if (!drawSentenceTree(console, pass.sentence, pass.framedLine, arena)) return PassEnd::notRecognised;
  if (!waitForKey(console)) return PassEnd::commandEnds;
  console.clearWindow();
  return PassEnd::drawn;
}

DrawnParse drawSentenceTree(Console& console, const SentenceWords& sentence, std::string_view text,
                            std::pmr::memory_resource& arena) {
  const DrawnParse drawn = drawFirstLabelledParse(console, sentence, text, arena);
  if (drawn.end == SearchEnd::budgetSpent)
    writeUndrawnMessage(console, "  >> FRASE DEMASIADO AMBIGUA PARA ANALIZARLA  << "_cp437);
  else if (!drawn)
    writeUndrawnMessage(console, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437);
  return drawn;
}

}  // namespace querval
