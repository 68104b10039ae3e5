/*
 * Wraps the caller's check in a function that writes the notice only after a word has passed and
 * returns the same verdict, so the pass itself knows nothing of the screen.
 */
#include "shell/shown_sentence_pass.h"

#include "console/console.h"
#include "console/cp437.h"

namespace querval {

SentencePass beginShownSentencePass(Console& console, const Vocabulary& vocabulary, std::string_view line,
                                    const WordCheck& check, std::pmr::memory_resource& arena) {
  console.clearWindow();
  return beginSentencePass(
      vocabulary, line,
      [&](std::string_view word) {
        if (!check(word)) return false;
        console.setCursor(1, 32);
        console.writeText("...ANALIZANDO..."_cp437);
        return true;
      },
      arena);
}

}  // namespace querval
