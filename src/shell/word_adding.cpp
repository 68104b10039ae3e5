/*
 * Adds typed words to the vocabulary, alternating between a category menu and an input prompt
 * until the menu is left. A typed word goes straight to its category, except a verb, which may
 * bring further entries derived from its stem. No check for words already stored is made here
 * before appending.
 */
#include "shell/word_adding.h"

#include "console/console.h"
#include "console/cp437.h"
#include "shell/category_menu.h"
#include "vocabulary/category_names.h"
#include "widgets/line_editor.h"

namespace querval {
namespace {

// In menu order (kMenuOrder); the prompt names come from category_names.h.
constexpr std::string_view kAddingMenuTexts[kCategoryCount] = {
    // clang-format off
    " Verbos"_cp437,    " Sustantivos"_cp437, " N. Propios"_cp437,   " Pronombres"_cp437,
    " Relativos"_cp437, " Artículos"_cp437,   " Adjetivos"_cp437,    " Adverbios"_cp437,
    " Conjunciones"_cp437, " Preposiciones"_cp437,
    // clang-format on
};

constexpr Attr kPromptAttr = 0x02, kInputAttr = 0x0E;

}  // namespace

void addWords(Console& console, LineEditor& lineEditor, int window, Vocabulary& vocabulary) {
  while (true) {
    const auto choice = categoryMenu(console, kAddingMenuTexts, " AÑADIR "_cp437);
    if (!choice || *choice == 0) return;
    // Choice 0 has already returned, so the subtraction cannot give a negative index.
    const WordCategory category = kMenuOrder[*choice - 1];
    const auto word = askNewWord(console, lineEditor, window, promptName(category));
    // Empty and abandoned input look alike here: nothing is stored and the menu comes back.
    if (!word) continue;
    if (category == WordCategory::verb) addVerb(vocabulary, *word);
    else vocabulary.appendWord(category, *word);
  }
}

std::optional<std::string> askNewWord(Console& console, LineEditor& lineEditor, int window,
                                      std::string_view promptName) {
  console.newLine();
  console.selectWindow(window);
  console.setAttribute(kPromptAttr);
  console.clearWindow();
  console.newLine();
  console.writeText("   Nuevo ");
  console.writeText(promptName);
  console.writeText(" ?: ");
  console.setAttribute(kInputAttr);
  auto word = lineEditor.readLine(console);
  if (!word) return std::nullopt;  // abandoned: the prompt stays on the screen
  // Clearing waits until the line has been read, and happens for an empty line too.
  console.clearWindow();
  if (word->empty()) return std::nullopt;
  return word;
}

// The order of entries is fixed: for a word whose stem is "com", the word itself, then "com", then
// "no_com". Without a stem only the word is appended.
void addVerb(Vocabulary& vocabulary, std::string_view word) {
  vocabulary.appendWord(WordCategory::verb, word);
  if (const auto stem = verbStem(word)) {
    vocabulary.appendWord(WordCategory::verb, *stem);
    vocabulary.appendWord(WordCategory::verb, "no_" + *stem);
  }
}

}  // namespace querval
