/*
 * Lists each word of a sentence with its category name, then holds the screen until a key is read
 * and clears the window. Words and facts are read in parallel by index.
 */
#include "shell/word_report_screen.h"

#include "analysis/word_report.h"
#include "console/console.h"
#include "console/cp437.h"
#include "widgets/key_reading.h"

namespace querval {

namespace {

constexpr Attr kMargin = 0x0E, kWord = 0x70, kName = 0x02, kPrompt = 0x07;

void writeEntry(Console& console, std::string_view word, const WordFacts& facts) {
  console.newLine();
  console.setAttribute(kMargin);
  console.writeText("   ");
  console.setAttribute(kWord);
  console.writeText(" ");
  console.writeText(word);
  console.writeText(" ");
  console.setAttribute(kMargin);
  console.writeText(" : ");
  console.setAttribute(kName);
  console.writeText(categoryName(facts));
  console.newLine();
}

}  // namespace

void showWordReport(Console& console, const SentenceWords& sentence) {
  // The loop is bounded by the words alone, so there must be at least as many facts as words. An
  // empty sentence goes straight to the key prompt.
  for (std::size_t i = 0; i < sentence.words.size(); ++i) writeEntry(console, sentence.words[i], sentence.facts[i]);
  console.newLine();
  console.setAttribute(kPrompt);
  console.writeText("  Pulsa una tecla para análisis sintáctico.."_cp437);
  waitForKey(console);  // any key goes on, and so does a failed read
  console.clearWindow();
}

}  // namespace querval
