/*
 * Decides whether a word is known and, when it is not, asks the user whether to store it and in
 * which category. A word that passes one of the known-word rules goes through silently; otherwise
 * the dialog shows it, reads a key and may open the category menu. The answer true lets the
 * sentence go on, and false cuts it before this word.
 */
#include "analysis/unknown_word_dialog.h"

#include <array>

#include "analysis/word_forms.h"
#include "console/console.h"
#include "console/cp437.h"
#include "vocabulary/category_menu.h"
#include "widgets/key_reading.h"

namespace querval {

namespace {

using WordRule = bool (*)(const Vocabulary&, std::string_view);

// Gives a lookup in one category the signature of a WordRule, so that it can stand in the table
// beside the word tests.
template <WordCategory category>
bool isStoredIn(const Vocabulary& vocabulary, std::string_view word) {
  return vocabulary.contains(category, word);
}

// The known-word rules in their order of trial.
constexpr std::array<WordRule, 6> kKnownWordRules = {
    isNominalForm,
    isModifierForm,
    isStoredIn<WordCategory::rel>,
    isVerbForm,
    isStoredIn<WordCategory::conjunc>,
    isStoredIn<WordCategory::prepos>,
};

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

bool isKnownWord(const Vocabulary& vocabulary, std::string_view word) {
  for (WordRule rule : kKnownWordRules)
    if (rule(vocabulary, word)) return true;
  return false;
}

// The dialog opens only when the known-word test fails, as || stops at the first true.
bool checkWord(Console& console, Vocabulary& vocabulary, std::string_view word) {
  return isKnownWord(vocabulary, word) || unknownWordDialog(console, vocabulary, word);
}

// False when no key or no category comes back. Any key other than 's' gives true without storing,
// so the word stays in the sentence still unknown.
bool unknownWordDialog(Console& console, Vocabulary& vocabulary, std::string_view word) {
  showUnknownWord(console, word);
  const auto answer = readKey(console);
  if (!answer) return false;
  if (answer->isCharacter('s')) {
    const auto choice = categoryMenu(console, kCategoryQuestions, "");
    if (!choice) return false;
    storeClassifiedWord(vocabulary, *choice, word);
  }
  console.newLine();
  console.clearWindow();
  return true;
}

// Choices count from 1, so entry 1 is kMenuOrder[0]; a choice outside the menu stores nothing.
void storeClassifiedWord(Vocabulary& vocabulary, int choice, std::string_view word) {
  if (choice < 1 || choice > kCategoryCount) return;
  const WordCategory category = kMenuOrder[choice - 1];
  vocabulary.appendWord(category, word);
  if (category != WordCategory::verb) return;
  // The stem goes in beside the whole verb because isVerbForm looks up what is left of a word once
  // an ending is removed: with "cant" stored, "cantaba" is known.
  if (const auto stem = verbStem(word)) vocabulary.appendWord(WordCategory::verb, *stem);
}

}  // namespace querval
