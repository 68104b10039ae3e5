/*
 * Plays the dialog that comes up for a word the vocabulary does not hold: a bell, a yes-or-no
 * question, then a menu of ten questions that settles the category. Keys are scripted beforehand,
 * and the fixture's vocabulary lasts for a whole test, so a word stored by one call is known to
 * the next. checkWord gives true when the word was known, stored or declined, and false when
 * Ctrl-Z arrives in place of an answer. The last test stores by menu entry directly, without the
 * dialog.
 */
#include "shell/unknown_word_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

std::vector<std::string> wordsIn(const Vocabulary& vocabulary, WordCategory category) {
  std::vector<std::string> words;
  for (std::string_view word : vocabulary.wordsOf(category)) words.emplace_back(word);
  return words;
}

// Summing over the categories lets a test show that nothing was stored elsewhere, not just that
// the expected category is right.
std::size_t recordCount(const Vocabulary& vocabulary) {
  std::size_t count = 0;
  for (WordCategory category : kDeclarationOrder) count += vocabulary.countOf(category);
  return count;
}

// The analysis window: window 1 over the whole screen, interior from screen
// row 1, column 1.
class UnknownWordDialog : public ::testing::Test {
 protected:
  UnknownWordDialog() {
    console.openWindow(1, 0x0E, 0x1E, "", 0, 0, 25, 80);
    console.setAttribute(0x0E);
  }
  // Runs checkWord until the script runs out, for a look at the screen.
  void checkUntilKeysRunOut(std::string_view word) {
    // The exception leaves checkWord in the middle of its question, so the dialog has no chance to
    // clear the window before the test looks.
    EXPECT_THROW(checkWord(console, vocabulary, word), ScriptExhausted);
  }

  ScriptedTerminal terminal;
  Console console{terminal};
  Vocabulary vocabulary;
};

TEST_F(UnknownWordDialog, KnownWordsPassSilently) {
  vocabulary.appendWord(WordCategory::sust, "perro");
  vocabulary.appendWord(WordCategory::adj, "grande");
  vocabulary.appendWord(WordCategory::rel, "que");
  vocabulary.appendWord(WordCategory::verb, "cant");
  vocabulary.appendWord(WordCategory::conjunc, "y");
  vocabulary.appendWord(WordCategory::prepos, "de");
  // No keys are scripted, so a question about one of these words would end in ScriptExhausted.
  // "perros" and "canto" are not stored as such: they pass through "perro" and the stem "cant".
  for (std::string_view word : {"perro", "perros", "grandes", "que", "canto", "y", "de"}) {
    EXPECT_TRUE(checkWord(console, vocabulary, word)) << word;
  }
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_EQ(recordCount(vocabulary), 6u);
  EXPECT_EQ(screenText(console.screen(), 2, 1, 30), std::string(30, ' '));
}

TEST_F(UnknownWordDialog, ShowsTheWordAndTheQuestion) {
  console.writeText("lo que estaba antes");
  checkUntilKeysRunOut("perro");
  const Screen& screen = terminal.lastShown();
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(screenText(screen, 1, 1, 78), std::string(78, ' ')) << screenDump(screen);
  EXPECT_EQ(screenText(screen, 2, 1, 38), " >> Palabra no reconocida :  perro  <<");
  EXPECT_TRUE(screenAttrIs(screen, 2, 1, 28, 0x07));
  // The highlighted strip is the word with one blank on either side: 5 + 2 = 7 columns for
  // "perro", starting at column 29.
  EXPECT_TRUE(screenAttrIs(screen, 2, 29, 7, 0x1E));
  EXPECT_TRUE(screenAttrIs(screen, 2, 36, 3, 0x07));
  EXPECT_EQ(screenText(screen, 4, 1, 24), " ¿ La actualizo (s/n) ?:"_cp437);
  EXPECT_TRUE(screenAttrIs(screen, 4, 1, 24, 0x0F));
  EXPECT_EQ(screen.cursorRow, 4);
  EXPECT_EQ(screen.cursorCol, 25);
  EXPECT_TRUE(screenAttrIs(screen, 10, 1, 78, 0x07));  // the window was cleared in light grey
}

TEST_F(UnknownWordDialog, ShowsTheQuestionMenuAfterYes) {
  // clang-format off
  terminal.type("s");
  checkUntilKeysRunOut("perro");
  const Screen& screen = terminal.lastShown();
  const std::vector<std::string_view> questions = {
      " ¿ Es un verbo ? "_cp437,      " ¿ Es un sustantivo ? "_cp437, " ¿ Es nombre propio ? "_cp437,
      " ¿ Es un pronombre ?  "_cp437, " ¿ Es un relativo ? "_cp437,   " ¿ Es un artículo ? "_cp437,
      " ¿ Es un adjetivo ?"_cp437,    " ¿ Es un adverbio ?"_cp437,    " ¿ Es una conjunción ?"_cp437,
      " ¿ Es una preposición ? "_cp437};
  const int width = 24;  // the widest question
  for (int i = 0; i < 10; ++i) {
    std::string field(questions[i]);
    field.resize(width, ' ');
    EXPECT_EQ(screenText(screen, 3 + i, 3, width), field) << i;
    EXPECT_TRUE(screenAttrIs(screen, 3 + i, 3, width, i == 0 ? 0x47 : 0x74)) << i;
  }
  EXPECT_EQ(screen.at(2, 2).ch, static_cast<unsigned char>("┌"_cp437[0]));
  EXPECT_EQ(screen.at(2, 2).attr, 0x5E);
  // The bottom right corner: ten entries fill rows 3 to 12, so the border is on row 13, and 24
  // columns from column 3 put the right border at column 27.
  EXPECT_EQ(screen.at(13, 3 + width).attr, 0x5E);
  // clang-format on
}

TEST_F(UnknownWordDialog, OnlyLowerCaseSMeansYes) {
  for (const ScriptedKey key : {ScriptedKey{'S'}, ScriptedKey{'n'}, ScriptedKey{'N'}, ScriptedKey{keys::kEnter},
                                ScriptedKey{keys::kEsc}, ScriptedKey{' '}}) {
    terminal.press(key);
    // Declining still gives true, so the result alone does not tell a caller whether the word was
    // stored.
    EXPECT_TRUE(checkWord(console, vocabulary, "perro")) << int{pcCodesOf(key.key).code};
  }
  EXPECT_EQ(recordCount(vocabulary), 0u);
  EXPECT_EQ(terminal.bells(), 6);
}

TEST_F(UnknownWordDialog, ClearsTheWindowAtTheEnd) {
  terminal.type("n");
  ASSERT_TRUE(checkWord(console, vocabulary, "perro"));
  EXPECT_EQ(screenText(console.screen(), 2, 1, 78), std::string(78, ' '));
  EXPECT_EQ(screenText(console.screen(), 4, 1, 78), std::string(78, ' '));
  EXPECT_EQ(console.cursorRow(), 0);
  EXPECT_EQ(console.cursorCol(), 0);
  // The fixture set 0x0E, but the question's 0x0F stays in force: the dialog does not restore the
  // attribute, and a caller that needs its own must set it again.
  EXPECT_EQ(console.attribute(), 0x0F);
}

TEST_F(UnknownWordDialog, AnExtendedKeyIsNoAndIsReadWhole) {
  terminal.press({keys::function(1), 'x'});
  EXPECT_TRUE(checkWord(console, vocabulary, "perro"));
  EXPECT_EQ(recordCount(vocabulary), 0u);
  // If part of the function key had been left unread, it would come out here ahead of 'x'.
  EXPECT_EQ(console.readChar(), 'x');
}

TEST_F(UnknownWordDialog, EscInTheQuestionMenuStoresNothing) {
  terminal.press({'s', keys::kEsc});
  EXPECT_TRUE(checkWord(console, vocabulary, "perro"));
  EXPECT_EQ(recordCount(vocabulary), 0u);
  EXPECT_FALSE(console.isOpen(81));
}

struct StoringCase {
  int downs;  // how far down the question menu the choice is
  std::string_view word;
  WordCategory category;
  std::vector<std::string> records;  // what the category then holds
};

TEST_F(UnknownWordDialog, EachChoiceStoresTheWordInItsCategory) {
  // For a verb the ending decides how many records there are. "cantar" also stores its stem
  // "cant", while "cantamos" has no infinitive ending and is stored alone. "CANTAR" is stored
  // alone too, since the ending is recognised only in lower case.
  const std::vector<StoringCase> cases = {
      {0, "cantar", WordCategory::verb, {"cantar", "cant"}},
      {0, "cantamos", WordCategory::verb, {"cantamos"}},
      {0, "ir", WordCategory::verb, {"ir", ""}},
      {0, "CANTAR", WordCategory::verb, {"CANTAR"}},
      {1, "Perros", WordCategory::sust, {"Perros"}},
      {2, "Juan", WordCategory::propio, {"Juan"}},
      {3, "yo", WordCategory::pronom, {"yo"}},
      {4, "cuyo", WordCategory::rel, {"cuyo"}},
      {5, "los", WordCategory::art, {"los"}},
      {6, "rojo", WordCategory::adj, {"rojo"}},
      {7, "bien", WordCategory::adv, {"bien"}},
      {8, "pero", WordCategory::conjunc, {"pero"}},
      {9, ".", WordCategory::prepos, {"."}},
  };
  for (const StoringCase& c : cases) {
    // A new vocabulary for each case keeps the total count below from including the words of
    // earlier cases.
    Vocabulary fresh;
    terminal.type("s");
    for (int i = 0; i < c.downs; ++i) terminal.press(keys::kDown);
    terminal.press(keys::kEnter);
    ASSERT_TRUE(checkWord(console, fresh, c.word)) << c.word;
    EXPECT_EQ(wordsIn(fresh, c.category), c.records) << c.word;
    EXPECT_EQ(recordCount(fresh), c.records.size()) << c.word;
  }
}

// The adding command differs here: addVerb also stores the stem with "no_" in front, so the same
// verb has three records there and two here.
TEST_F(UnknownWordDialog, AVerbStoredHereHasNoNegatedStem) {
  terminal.type("se");  // "e" selects the first question, the verb
  ASSERT_TRUE(checkWord(console, vocabulary, "cantar"));
  EXPECT_EQ(wordsIn(vocabulary, WordCategory::verb), (std::vector<std::string>{"cantar", "cant"}));
}

TEST_F(UnknownWordDialog, AStoredWordIsKnownAtItsNextAppearance) {
  terminal.press({'s', keys::kDown, keys::kEnter});
  ASSERT_TRUE(checkWord(console, vocabulary, "gato"));
  ASSERT_TRUE(checkWord(console, vocabulary, "gato"));  // no keys needed
  EXPECT_EQ(terminal.bells(), 1);

  terminal.type("n");
  ASSERT_TRUE(checkWord(console, vocabulary, "perro"));
  terminal.type("n");
  ASSERT_TRUE(checkWord(console, vocabulary, "perro"));  // declined: asked again
  // One bell for "gato", which is known the second time, and two for "perro", which was declined
  // and so asked about twice.
  EXPECT_EQ(terminal.bells(), 3);
}

TEST_F(UnknownWordDialog, CtrlZAtTheQuestionFailsAndLeavesTheDialogShown) {
  terminal.press(keys::kCtrlZ);
  EXPECT_FALSE(checkWord(console, vocabulary, "perro"));
  EXPECT_EQ(recordCount(vocabulary), 0u);
  // Unlike a plain no, a failed read returns before the window is cleared.
  EXPECT_EQ(screenText(console.screen(), 2, 1, 38), " >> Palabra no reconocida :  perro  <<");
}

TEST_F(UnknownWordDialog, CtrlZInTheQuestionMenuFailsAndStoresNothing) {
  terminal.press({'s', keys::kDown, keys::kCtrlZ});
  EXPECT_FALSE(checkWord(console, vocabulary, "perro"));
  EXPECT_EQ(recordCount(vocabulary), 0u);
  EXPECT_FALSE(console.isOpen(81));
  // The menu's frame lay over this row from column 2, so finding the whole text also shows that
  // closing the menu put back what it covered.
  EXPECT_EQ(screenText(console.screen(), 2, 1, 38), " >> Palabra no reconocida :  perro  <<");
}

TEST(StoreClassifiedWord, StoresByMenuEntry) {
  Vocabulary vocabulary;
  // Entries count from 1, with 0 storing nothing, whereas the `downs` of the cases above count
  // from 0: nine Downs reach entry 10, the preposition.
  storeClassifiedWord(vocabulary, 0, "nada");
  EXPECT_EQ(recordCount(vocabulary), 0u);
  storeClassifiedWord(vocabulary, 1, "comer");
  storeClassifiedWord(vocabulary, 10, "con");
  EXPECT_EQ(wordsIn(vocabulary, WordCategory::verb), (std::vector<std::string>{"comer", "com"}));
  EXPECT_EQ(wordsIn(vocabulary, WordCategory::prepos), (std::vector<std::string>{"con"}));
}

}  // namespace
}  // namespace querval
