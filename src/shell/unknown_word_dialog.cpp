/*
 * Settles a single word against the vocabulary, asking the user only when the known-word test
 * rejects it. The dialog paints its prompt, reads one key and, on "s", opens a category menu whose
 * 1-based choice decides where the word is appended. A false result means a key could not be read,
 * and it passes unchanged from the dialog to the caller of the word check. Declining to store the
 * word still counts as success.
 */
#include "shell/unknown_word_dialog.h"

#include "analysis/known_word.h"
#include "console/console.h"
#include "console/cp437.h"
#include "shell/category_menu.h"
#include "widgets/key_reading.h"

namespace querval {

namespace {

// The question menu, entry 1 first, in menu order (kMenuOrder).
constexpr std::string_view kCategoryQuestions[kCategoryCount] = {
    " ¿ Es un verbo ? "_cp437,        " ¿ Es un sustantivo ? "_cp437, " ¿ Es nombre propio ? "_cp437,
    " ¿ Es un pronombre ?  "_cp437,   " ¿ Es un relativo ? "_cp437,   " ¿ Es un artículo ? "_cp437,
    " ¿ Es un adjetivo ?"_cp437,      " ¿ Es un adverbio ?"_cp437,    " ¿ Es una conjunción ?"_cp437,
    " ¿ Es una preposición ? "_cp437,
};

constexpr Attr kPlain = 0x07, kHighlight = 0x1E, kQuestion = 0x0F;

void showUnknownWord(Console& console, std::string_view word) {
  console.setAttribute(kPlain);
  console.clearWindow();
  console.beep();
  console.newLine();
  console.writeText(" >> Palabra no reconocida : "_cp437);
  console.setAttribute(kHighlight);
  console.writeText(" ");
  console.writeText(word);
  console.writeText(" ");
  console.setAttribute(kPlain);
  console.writeText(" <<");
  console.newLine();
  console.newLine();
  console.setAttribute(kQuestion);
  console.writeText(" ¿ La actualizo (s/n) ?:"_cp437);
}

}  // namespace

bool checkWord(Console& console, Vocabulary& vocabulary, std::string_view word) {
  // The short circuit keeps the screen untouched for a known word, whose test comes first.
  return isKnownWord(vocabulary, word) || unknownWordDialog(console, vocabulary, word);
}

bool unknownWordDialog(Console& console, Vocabulary& vocabulary, std::string_view word) {
  showUnknownWord(console, word);
  const auto answer = readKey(console);
  if (!answer) return false;
  if (answer->isCharacter('s')) {
    const auto choice = categoryMenu(console, kCategoryQuestions, "");
    // Leaves before the clearing below, so the question stays visible.
    if (!choice) return false;
    storeClassifiedWord(vocabulary, *choice, word);
  }
  console.newLine();
  console.clearWindow();
  return true;
}

void storeClassifiedWord(Vocabulary& vocabulary, int choice, std::string_view word) {
  // Choice 0 ends here, so the dialog can pass it on unfiltered.
  if (choice < 1 || choice > kCategoryCount) return;
  const WordCategory category = kMenuOrder[choice - 1];
  vocabulary.appendWord(category, word);
  if (category != WordCategory::verb) return;
  // The full verb is already stored, so a verb without a stem still gets its one entry.
  if (const auto stem = verbStem(word)) vocabulary.appendWord(WordCategory::verb, *stem);
}

}  // namespace querval
