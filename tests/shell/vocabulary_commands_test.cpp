/*
 * Drives the listing and adding commands with scripted keys and compares the screen and the stored
 * words with what is expected. Many tests let the script run out on purpose: the exception stops
 * the command at its next request for a key, and the screen last shown is examined. Others supply
 * enough keys for the command to return and then look at the console itself. Both menus start at
 * entry 1 whenever they come back, so a script counts its Down keys from the top each time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "shell/vocabulary_listing.h"
#include "shell/word_adding.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "widgets/line_editor.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;
using Words = std::vector<std::string>;

// The commands draw in window 2, as the program has them do; its interior
// starts at screen row 2, column 2 and is 21 x 76.
constexpr int kWorkWindow = 2;
constexpr int kTop = 2, kLeft = 2, kWidth = 76;

// Copies the views into strings, so the result can be compared with a list of expected words and
// does not depend on the vocabulary's storage.
Words wordsOf(const Vocabulary& vocabulary, WordCategory category) {
  const auto views = vocabulary.wordsOf(category);
  return Words(views.begin(), views.end());
}

// The three windows of the program's screen, window 3 in front.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console.openWindow(1, 0x0E, 0x1E, "──── QUERVAL ────"_cp437, 0, 0, 25, 80);
    console.openWindow(2, 0x0E, 0x1E, "", 1, 1, 23, 78);
    // Opened last, so it is the current window when a command starts. A command has to select
    // window 2 itself before it draws there.
    console.openWindow(3, 0x1F, 0x1E, "", 6, 20, 10, 40);
  }
  // The screen shown when the program asked for the key after the last scripted one.
  const Screen& screenAtScriptEnd(const std::function<void()>& run) {
    // A test that reuses one variable for several runs declares it as a Screen, not a reference,
    // so that each result is copied.
    EXPECT_THROW(run(), ScriptExhausted);
    return terminal.lastShown();
  }
  // `fromRow` is a row of the window, not of the screen. Tests pass it to skip the rows where the
  // prompt or an open menu is expected.
  bool workWindowBlank(const Screen& screen, int fromRow = 0) {
    for (int row = fromRow; row < 21; ++row)
      if (screenText(screen, kTop + row, kLeft, kWidth) != std::string(kWidth, ' ')) return false;
    return true;
  }
  ScriptedTerminal terminal;
  Console console{terminal};
  LineEditor lineEditor;
  Vocabulary vocabulary;
};

TEST_F(CommandTest, VerbListShowsHeaderWordsAndKeyPrompt) {
  for (const char* word : {"cantar", "cant", "no_cant", "es"}) vocabulary.appendWord(WordCategory::verb, word);
  const Screen& s = screenAtScriptEnd([&] { listCategory(console, kWorkWindow, vocabulary, 1); });
  EXPECT_EQ(screenText(s, kTop, kLeft, kWidth), std::string(kWidth, ' '));
  EXPECT_EQ(screenText(s, kTop + 1, kLeft, 12), "   VERBOS:  ");
  EXPECT_EQ(screenText(s, kTop + 2, kLeft, 12), "   *******  ");
  EXPECT_TRUE(screenAttrIs(s, kTop + 1, kLeft, kWidth, 0x0E));
  EXPECT_TRUE(screenAttrIs(s, kTop + 2, kLeft, kWidth, 0x0E));
  // Each word is written with two blanks on both sides, which makes four between neighbours: 10 +
  // 8 + 11 + 6 = 35 columns here. The blanks carry the list's attribute too, and the cell after
  // them is back to 0x0E.
  const std::string run = "  cantar    cant    no_cant    es  ";
  EXPECT_EQ(screenText(s, kTop + 3, kLeft, kWidth), run + std::string(kWidth - run.size(), ' ')) << screenDump(s);
  EXPECT_TRUE(screenAttrIs(s, kTop + 3, kLeft, static_cast<int>(run.size()), 0x02));
  EXPECT_TRUE(screenAttrIs(s, kTop + 3, kLeft + static_cast<int>(run.size()), 1, 0x0E));
  EXPECT_EQ(screenText(s, kTop + 6, kLeft, 30), "  >> Pulsa cualquier tecla... ");
  EXPECT_TRUE(screenAttrIs(s, kTop + 6, kLeft, 30, 0x0E));
  EXPECT_TRUE(workWindowBlank(s, 7));
}

TEST_F(CommandTest, EachEntryListsItsCategoryUnderItsHeader) {
  struct Case {
    int entry;
    WordCategory category;
    std::string_view title, underline;
  };
  const Case cases[] = {
      {2, WordCategory::sust, "   SUSTANTIVOS:", "   **********"},
      {3, WordCategory::propio, "   N.PROPIOS:", "   *********"},
      {4, WordCategory::pronom, "   PRONOMBRES:", "   **********"},
      {6, WordCategory::art, "   ARTíCULOS:"_cp437, "   *********"},
      {9, WordCategory::conjunc, "   CONJUNCIONES:", "   ************"},
      {10, WordCategory::prepos, "   PREPOSICIONES:", "   *************"},
  };
  for (const Case& c : cases) {
    Vocabulary one;
    one.appendWord(c.category, "palabra");
    // The same word twice: the vocabulary keeps both records and the list shows both.
    one.appendWord(c.category, "palabra");
    const Screen& s = screenAtScriptEnd([&] { listCategory(console, kWorkWindow, one, c.entry); });
    // Comparing one column more than the title shows that nothing follows it; the underline is
    // checked in the same way.
    EXPECT_EQ(screenText(s, kTop + 1, kLeft, static_cast<int>(c.title.size()) + 1), std::string(c.title) + " ");
    EXPECT_EQ(screenText(s, kTop + 2, kLeft, static_cast<int>(c.underline.size()) + 1), std::string(c.underline) + " ");
    EXPECT_EQ(screenText(s, kTop + 3, kLeft, 23), "  palabra    palabra   ");
  }
}

TEST_F(CommandTest, EmptyCategoryShowsOnlyHeaderAndPrompt) {
  const Screen& s = screenAtScriptEnd([&] { listCategory(console, kWorkWindow, vocabulary, 5); });
  EXPECT_EQ(screenText(s, kTop + 1, kLeft, 15), "   RELATIVOS:  ");
  EXPECT_EQ(screenText(s, kTop + 3, kLeft, kWidth), std::string(kWidth, ' '));
  // The prompt is on row 6 just as it is after a list of one row, so an empty list still takes up
  // its line.
  EXPECT_EQ(screenText(s, kTop + 6, kLeft, 30), "  >> Pulsa cualquier tecla... ");
}

TEST_F(CommandTest, LongListWrapsAndScrollsAndTheKeyClearsTheWindow) {
  // Numbering from 1000 gives every word the same width: 5 letters and 4 blanks. The 400 words
  // take 3600 columns, more than 47 rows of 76, so a window of 21 rows must scroll.
  for (int i = 0; i < 400; ++i)
    vocabulary.appendWord(WordCategory::adj, std::string("w").append(std::to_string(1000 + i)));
  const Screen& s = screenAtScriptEnd([&] { listCategory(console, kWorkWindow, vocabulary, 7); });
  // 400 words of 9 columns: the header has scrolled away, the prompt is on the last row.
  EXPECT_EQ(screenText(s, kTop + 20, kLeft, 30), "  >> Pulsa cualquier tecla... ");
  // The last word stands three rows above the prompt, the same distance as in a short list.
  EXPECT_NE(screenText(s, kTop + 17, kLeft, kWidth).find("w1399"), std::string::npos) << screenDump(s);
  EXPECT_EQ(screenText(s, kTop + 1, kLeft, 14).find("ADJETIVOS"), std::string::npos);

  terminal.press('x');
  listCategory(console, kWorkWindow, vocabulary, 7);
  EXPECT_TRUE(workWindowBlank(console.screen()));
  // The key was taken by the prompt, so the next menu will not receive it as a choice.
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(CommandTest, EntryZeroDoesNothing) {
  listCategory(console, kWorkWindow, vocabulary, 0);
  // Window 3 is still current and nothing was shown, so entry 0 leaves both the window order and
  // the terminal alone.
  EXPECT_EQ(console.currentWindow(), 3);
  EXPECT_EQ(terminal.shows(), 0);
}

TEST_F(CommandTest, ListingMenuShowsItsEntriesAndComesBackAtEntryOne) {
  vocabulary.appendWord(WordCategory::sust, "casa");
  // The menu: frame at screen row 2, column 2; 15 columns inside.
  Screen s = screenAtScriptEnd([&] { listVocabulary(console, kWorkWindow, vocabulary); });
  EXPECT_NE(screenText(s, 2, 2, 17).find(" MOSTRAR "), std::string::npos) << screenDump(s);
  const std::string_view entries[] = {" Verbos",       " Sustantivos",     " N.Propios", " Pronombres ",
                                      " Relativos",    " Artículos"_cp437, " Adjetivos", " Adverbios",
                                      " Conjunciones", " Preposiciones "};
  for (int i = 0; i < 10; ++i) {
    const std::string text(entries[i]);
    // Shorter entries are padded to the width of the widest, " Preposiciones " with 15 columns, so
    // the bar covers the whole row.
    EXPECT_EQ(screenText(s, 3 + i, 3, 15), text + std::string(15 - text.size(), ' ')) << i;
  }
  EXPECT_TRUE(screenAttrIs(s, 3, 3, 15, 0x47));
  EXPECT_TRUE(screenAttrIs(s, 4, 3, 15, 0x74));

  // Down and Enter choose entry 2. The script then ends at the key prompt under the list, which is
  // why the list is what the screen shows.
  terminal.press({keys::kDown, keys::kEnter});
  s = screenAtScriptEnd([&] { listVocabulary(console, kWorkWindow, vocabulary); });
  EXPECT_EQ(screenText(s, kTop + 1, kLeft, 15), "   SUSTANTIVOS:");
  EXPECT_EQ(screenText(s, kTop + 3, kLeft, 8), "  casa  ");

  // The extra key dismisses the list, so this time the script ends in the menu that follows it.
  terminal.press({keys::kDown, keys::kEnter, 'x'});
  s = screenAtScriptEnd([&] { listVocabulary(console, kWorkWindow, vocabulary); });
  EXPECT_TRUE(screenAttrIs(s, 3, 3, 15, 0x47));  // the menu again, on entry 1
  EXPECT_TRUE(screenAttrIs(s, 4, 3, 15, 0x74));
  EXPECT_TRUE(workWindowBlank(s, 13));
}

TEST_F(CommandTest, EscInTheListingMenuLeavesTheWorkWindowAlone) {
  console.selectWindow(2);
  // The menu's frame is drawn over this text, at the same corner, so finding it afterwards shows
  // that the menu restored what it covered and that the window was not cleared.
  console.writeText("antes");
  terminal.press(keys::kEsc);
  listVocabulary(console, kWorkWindow, vocabulary);
  EXPECT_EQ(screenText(console.screen(), kTop, kLeft, 5), "antes");
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(CommandTest, AKeyThatCannotBeReadLeavesTheListAndShowsTheMenuAgain) {
  vocabulary.appendWord(WordCategory::verb, "abcdefghijklmnopqrstuvwxyz");
  terminal.press({keys::kEnter, keys::kCtrlZ});
  const Screen& s = screenAtScriptEnd([&] { listVocabulary(console, kWorkWindow, vocabulary); });
  EXPECT_TRUE(screenAttrIs(s, 3, 3, 15, 0x47));
  // Two blanks come before the word, so letter number i, counted from 0, is in window column 2 +
  // i, and 'p', number 15, is in column 17. The menu with its frame covers columns 0 to 16. The
  // list is still there because a failed read skips the clearing.
  EXPECT_EQ(screenText(s, kTop + 3, kLeft + 17, 14), "pqrstuvwxyz   ") << screenDump(s);  // right of the menu

  terminal.press(keys::kCtrlZ);  // in the menu itself: the command gives up
  listVocabulary(console, kWorkWindow, vocabulary);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(CommandTest, AddingPromptShowsNameInGreenAndTypingInYellow) {
  terminal.type("ca"_cp437);
  const Screen& s = screenAtScriptEnd([&] { askNewWord(console, lineEditor, kWorkWindow, "sustantivo"); });
  const std::string prompt = "   Nuevo sustantivo ?: ";
  // The prompt is 23 columns long, so the typed letters start at window column 23.
  EXPECT_EQ(screenText(s, kTop + 1, kLeft, 26), prompt + "ca ") << screenDump(s);
  EXPECT_TRUE(screenAttrIs(s, kTop + 1, kLeft, 23, 0x02));
  EXPECT_TRUE(screenAttrIs(s, kTop + 1, kLeft + 23, 2, 0x0E));
  EXPECT_EQ(screenText(s, kTop, kLeft, kWidth), std::string(kWidth, ' '));
  EXPECT_EQ(console.currentWindow(), 2);
}

TEST_F(CommandTest, AskNewWordGivesTheWordAsTypedAndClears) {
  // The trailing blank is deliberate input: the word comes back untrimmed.
  terminal.type("Juan "_cp437);
  terminal.press(keys::kEnter);
  EXPECT_EQ(askNewWord(console, lineEditor, kWorkWindow, "nombre propio"), "Juan ");
  EXPECT_TRUE(workWindowBlank(console.screen()));

  terminal.press(keys::kEnter);
  // An empty line gives nullopt, not an empty string, so a caller has just one case to test before
  // storing.
  EXPECT_EQ(askNewWord(console, lineEditor, kWorkWindow, "verbo"), std::nullopt);
  EXPECT_TRUE(workWindowBlank(console.screen()));
}

TEST_F(CommandTest, AbandonedPromptStaysOnTheScreen) {
  terminal.type("xy"_cp437);
  terminal.press(keys::kEsc);
  // Esc gives the same nullopt as an empty line. The difference is on the screen, where the prompt
  // is left standing.
  EXPECT_EQ(askNewWord(console, lineEditor, kWorkWindow, "adverbio"), std::nullopt);
  EXPECT_EQ(screenText(console.screen(), kTop + 1, kLeft, 21), "   Nuevo adverbio ?: ");
}

TEST_F(CommandTest, AddingMenuEntriesAndPromptNames) {
  Screen s = screenAtScriptEnd([&] { addWords(console, lineEditor, kWorkWindow, vocabulary); });
  EXPECT_NE(screenText(s, 2, 2, 16).find(" AÑADIR "_cp437), std::string::npos) << screenDump(s);
  const std::string_view entries[] = {" Verbos",       " Sustantivos",     " N. Propios", " Pronombres",
                                      " Relativos",    " Artículos"_cp437, " Adjetivos",  " Adverbios",
                                      " Conjunciones", " Preposiciones"};
  for (int i = 0; i < 10; ++i) {
    const std::string text(entries[i]);
    EXPECT_EQ(screenText(s, 3 + i, 3, 14), text + std::string(14 - text.size(), ' ')) << i;
  }
  EXPECT_TRUE(screenAttrIs(s, 3, 3, 14, 0x47));

  const std::pair<int, std::string_view> prompts[] = {
      {1, "verbo"}, {3, "nombre propio"}, {6, "artículo"_cp437}, {9, "conjunción"_cp437}, {10, "preposición"_cp437}};
  for (const auto& [entry, name] : prompts) {
    // The menu opens on entry 1, so entry n takes n - 1 Downs: none for the verb, nine for the
    // preposition.
    for (int down = 1; down < entry; ++down) terminal.press(keys::kDown);
    terminal.press(keys::kEnter);
    s = screenAtScriptEnd([&] { addWords(console, lineEditor, kWorkWindow, vocabulary); });
    const std::string prompt = "   Nuevo " + std::string(name) + " ?: ";
    // Code page 437 has one byte for each letter, accented ones included, so the prompt's size is
    // also its width in columns.
    EXPECT_EQ(screenText(s, kTop + 1, kLeft, static_cast<int>(prompt.size()) + 1), prompt + " ") << entry;
  }
}

TEST_F(CommandTest, AddedNounIsStoredAndTheMenuComesBackAtEntryOne) {
  vocabulary.appendWord(WordCategory::sust, "perro");
  terminal.press({keys::kDown, keys::kEnter});
  terminal.type("casa"_cp437);
  terminal.press(keys::kEnter);
  const Screen& s = screenAtScriptEnd([&] { addWords(console, lineEditor, kWorkWindow, vocabulary); });
  // New words go after the existing ones; the category is not sorted.
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), (Words{"perro", "casa"}));
  EXPECT_TRUE(screenAttrIs(s, 3, 3, 14, 0x47));
  EXPECT_TRUE(workWindowBlank(s, 13));
}

TEST_F(CommandTest, AddingWordsThroughTheMenuUntilEsc) {
  terminal.press(keys::kEnter);  // verbs
  terminal.type("comer"_cp437);
  terminal.press(keys::kEnter);
  // Two Downs from entry 1 reach entry 3, although the verb was added just before: the menu does
  // not remember the last choice.
  terminal.press({keys::kDown, keys::kDown, keys::kEnter});  // proper names
  terminal.type("Juan "_cp437);
  terminal.press(keys::kEnter);
  terminal.press({keys::kDown, keys::kEnter, keys::kEnter});  // an empty noun stores nothing
  terminal.press({keys::kDown, keys::kEnter});
  terminal.type("casa"_cp437);
  terminal.press({keys::kEnter, keys::kDown, keys::kEnter});
  terminal.type("casa"_cp437);
  terminal.press({keys::kEnter, keys::kEsc});
  addWords(console, lineEditor, kWorkWindow, vocabulary);
  // An empty script shows that no step took a key meant for another, and that Esc ended the
  // command without a further question.
  EXPECT_EQ(terminal.keysLeft(), 0u);
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::verb), (Words{"comer", "com", "no_com"}));
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::propio), Words{"Juan "});
  // The empty noun left no record, while "casa", typed twice, was stored twice: adding does not
  // look for duplicates.
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), (Words{"casa", "casa"}));
}

TEST_F(CommandTest, EscInTheAddingMenuStoresNothing) {
  terminal.press(keys::kEsc);
  addWords(console, lineEditor, kWorkWindow, vocabulary);
  for (const WordCategory category : kDeclarationOrder) EXPECT_EQ(vocabulary.countOf(category), 0u);
}

TEST(AddVerbTest, StoresTheWordThenItsStemAndNegatedStem) {
  // An infinitive loses its last two letters to give the stem, which keeps its capitals: "Cantar"
  // gives "Cant" and "no_Cant". "r" is too short to have such an ending and "canta" does not have
  // one, so both are stored alone.
  const std::pair<std::string_view, Words> cases[] = {
      {"cantar", {"cantar", "cant", "no_cant"}},
      {"Cantar", {"Cantar", "Cant", "no_Cant"}},
      {"ir", {"ir", "", "no_"}},
      {"r", {"r"}},
      {"canta", {"canta"}},
  };
  for (const auto& [word, records] : cases) {
    Vocabulary vocabulary;
    // A record already present shows that addVerb appends and leaves earlier verbs in place.
    vocabulary.appendWord(WordCategory::verb, "antes");
    addVerb(vocabulary, word);
    Words expected{"antes"};
    expected.insert(expected.end(), records.begin(), records.end());
    EXPECT_EQ(wordsOf(vocabulary, WordCategory::verb), expected) << word;
    EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 0u);
  }
}

}  // namespace
}  // namespace querval
