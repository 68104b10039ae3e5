#include "shell/analysis_command.h"

#include <string>

#include "analysis/sentence_pass.h"
#include "analysis/unknown_word_dialog.h"
#include "analysis/word_report.h"
#include "widgets/key.h"
#include "widgets/program_windows.h"
#include "syntax/sentence_syntax.h"

namespace querval {

namespace {

constexpr Attr kBackground = 0x00, kExample = 0x1E, kPrompt = 0x02, kInput = 0x0E;

void showExample(Console& console) {
  console.setAttribute(kExample);
  console.setCursor(1, 20);
  console.writeText(" * EJEMPLO: mi abuelo coge el abrigo *");
}

// One pass of the prompt loop; false when the command ends. The arena is
// the pass's memory: everything the pass builds goes back with it.
bool promptAndAnalyse(Console& console, Vocabulary& vocabulary) {
  std::pmr::monotonic_buffer_resource arena;
  console.setAttribute(kPrompt);
  console.setCursor(4, 5);
  console.writeText("ESCRIBE UNA FRASE:");
  console.setCursor(6, 5);
  console.writeText("?");
  console.setCursor(6, 5);  // the first typed character replaces the "?"
  console.setAttribute(kInput);
  const auto line = console.readLine();
  if (!line || line->empty()) return false;
  return analyseSentence(console, vocabulary, *line, arena) != PassEnd::commandEnds;
}

}  // namespace

void analysisCommand(Console& console, Vocabulary& vocabulary) {
  console.selectWindow(kTitleWindow);
  console.setAttribute(kBackground);
  console.clearWindow();
  showExample(console);
  console.setAttribute(kInput);
  while (promptAndAnalyse(console, vocabulary)) {
  }
  console.setAttribute(kInput);  // also after a drawing, which leaves its own attribute
  console.clearWindow();
}

PassEnd analyseSentence(Console& console, Vocabulary& vocabulary, std::string_view line,
                        std::pmr::memory_resource& arena) {
  const SentencePass pass = beginSentencePass(
      console, vocabulary, line, [&](std::string_view word) { return checkWord(console, vocabulary, word); }, arena);
  showWordReport(console, pass.sentence);
  if (!drawFirstParse(console, pass.sentence, pass.framedLine, arena)) return PassEnd::notRecognised;
  if (!waitForKey(console)) return PassEnd::commandEnds;
  console.clearWindow();
  return PassEnd::drawn;
}

}  // namespace querval
