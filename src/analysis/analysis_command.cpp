#include "analysis/analysis_command.h"

#include <string>

#include "analysis/sentence.h"
#include "analysis/tokenizer.h"
#include "analysis/word_facts.h"
#include "analysis/word_report.h"
#include "console/cp437.h"
#include "shell/key.h"
#include "syntax/sentence_syntax.h"
#include "vocabulary/unknown_word_dialog.h"

namespace querval {

namespace {

constexpr int kAnalysisWindow = 1;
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
  console.selectWindow(kAnalysisWindow);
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
  // The pass's copy of the line, framed by one blank on each side as the
  // tree's root shows it; the words view the line inside it.
  std::pmr::string text{&arena};
  text.reserve(line.size() + 2);
  text += ' ';
  text += line;
  text += ' ';
  const std::string_view sentenceLine = std::string_view(text).substr(1, line.size());

  console.clearWindow();
  SentenceWords sentence{&arena};
  splitSentence(
      console, sentenceLine, kFirstWordColumn,
      [&](std::string_view word) { return checkWord(console, vocabulary, word); }, sentence);
  // Taken after the splitting, so that words the dialog stored count.
  for (std::string_view word : sentence.words) sentence.facts.push_back(factsOf(vocabulary, word));

  showWordReport(console, sentence);
  if (!drawFirstParse(console, sentence, text, arena)) return PassEnd::notRecognised;
  if (!readKey(console)) return PassEnd::commandEnds;
  console.clearWindow();
  return PassEnd::drawn;
}

}  // namespace querval
