/*
 * Runs the word report on a scripted terminal and checks what it shows, how it waits for a key and
 * what it leaves behind. A test fills the word list, then either lets the key script run out to
 * read the report in mid-wait, or supplies a key and looks at the window afterwards. Screen
 * coordinates count the frame, so interior cell (2, 0) is screen cell (3, 1).
 */
#include "shell/word_report_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory_resource>
#include <string>

#include "analysis/word_facts.h"
#include "console/console.h"
#include "console/cp437.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "support/small_vocabulary.h"

namespace querval {
namespace {

using test_support::screenAttrIs;
using test_support::screenDump;
using test_support::screenText;

class WordReport : public ::testing::Test {
 protected:
  WordReport() {
    console.openWindow(1, 0x0E, 0x1E, "", 0, 0, 25, 80);
    console.setAttribute(0x0E);
    test_support::storeExampleSentenceWords(vocabulary);
  }
  void addWords(std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) {
      // Words and facts are parallel lists: entry i of one describes entry i of the other, so both
      // must grow together.
      sentence.words.push_back(word);
      sentence.facts.push_back(factsOf(vocabulary, word));
    }
  }
  // The report as it stands while it waits for its key.
  const Screen& reportBeforeTheKey() {
    // With no key queued, nextKey throws when the report asks for one, and the terminal still
    // holds the screen shown just before. A queued key would let the report return and fail this
    // expectation.
    EXPECT_THROW(showWordReport(console, sentence), ScriptExhausted);
    return terminal.lastShown();
  }

  ScriptedTerminal terminal;
  Console console{terminal};
  Vocabulary vocabulary;
  // Declared before the sentence that uses it, so that it is destroyed after it.
  std::pmr::monotonic_buffer_resource arena;
  SentenceWords sentence{&arena};
};

TEST_F(WordReport, ShowsEachWordOnEveryOtherRow) {
  // clang-format off
  addWords({"mi", "abuelo", "coge", "el", "abrigo"});
  console.setCursor(1, 48);  // where the splitting leaves it
  const Screen& screen = reportBeforeTheKey();

  struct Entry {
    std::string_view framedWord, name;  // the word between its blanks
  };
  const Entry entries[] = {{" mi ", "artículo"_cp437}, {" abuelo ", "sustantivo "}, {" coge ", "verbo"},
                           {" el ", "artículo"_cp437}, {" abrigo ", "sustantivo "}};
  int row = 3;  // interior row 2
  for (const Entry& entry : entries) {
    // The frame column and three blanks come first. The 4 characters of " mi " then fill columns 4
    // to 7, the separator 8 to 10, and the name starts at 11.
    const int wordEnd = 1 + 3 + static_cast<int>(entry.framedWord.size());
    const int nameLength = static_cast<int>(entry.name.size());
    EXPECT_EQ(screenText(screen, row, 1, 3), "   ");
    EXPECT_TRUE(screenAttrIs(screen, row, 1, 3, 0x0E));
    EXPECT_EQ(screenText(screen, row, 4, wordEnd - 4), entry.framedWord);
    EXPECT_TRUE(screenAttrIs(screen, row, 4, wordEnd - 4, 0x70)) << entry.framedWord;
    EXPECT_EQ(screenText(screen, row, wordEnd, 3), " : ");
    EXPECT_TRUE(screenAttrIs(screen, row, wordEnd, 3, 0x0E));
    EXPECT_EQ(screenText(screen, row, wordEnd + 3, nameLength), entry.name) << screenDump(screen);
    EXPECT_TRUE(screenAttrIs(screen, row, wordEnd + 3, nameLength, 0x02)) << entry.framedWord;
    EXPECT_EQ(screenText(screen, row + 1, 1, 78), std::string(78, ' '));
    row += 2;
  }
  const std::string_view prompt = "  Pulsa una tecla para análisis sintáctico.."_cp437;
  EXPECT_EQ(screenText(screen, 13, 1, static_cast<int>(prompt.size())), prompt);  // interior row 12
  EXPECT_TRUE(screenAttrIs(screen, 13, 1, static_cast<int>(prompt.size()), 0x07));
  // clang-format on
}

TEST_F(WordReport, WithNoWordsShowsOnlyThePromptOnRowOne) {
  const Screen& screen = reportBeforeTheKey();
  EXPECT_EQ(screenText(screen, 2, 1, 10), "  Pulsa un");
  EXPECT_EQ(screenText(screen, 1, 1, 78), std::string(78, ' '));
  EXPECT_EQ(screenText(screen, 3, 1, 78), std::string(78, ' '));
}

TEST_F(WordReport, ClearsTheWindowAfterTheKey) {
  addWords({"mi", "abuelo"});
  terminal.type("x");
  showWordReport(console, sentence);
  for (int row = 0; row < 23; ++row)
    EXPECT_EQ(test_support::windowText(console, row, 0, 78), std::string(78, ' ')) << row;
  EXPECT_EQ(console.cursorRow(), 0);
  EXPECT_EQ(console.cursorCol(), 0);
}

TEST_F(WordReport, AFailedReadCountsAsAKeyAndAnExtendedKeyIsReadWhole) {
  addWords({"mi"});
  terminal.press(keys::kCtrlZ);
  showWordReport(console, sentence);
  EXPECT_EQ(test_support::windowText(console, 2, 0, 10), std::string(10, ' '));

  // The report has to take the function key as a single key, which leaves 'x' queued for readChar.
  terminal.press({keys::function(1), 'x'});
  showWordReport(console, sentence);
  EXPECT_EQ(console.readChar(), 'x');
}

TEST_F(WordReport, ALongListScrollsUp) {
  for (int i = 0; i < 12; ++i) addWords({"mi"});
  const Screen& screen = reportBeforeTheKey();
  // Twelve entries from row 2 and the prompt two rows below would need row
  // 26; the window scrolled so that the prompt stands on its last row.
  EXPECT_EQ(screenText(screen, 23, 1, 10), "  Pulsa un");
  // The twelfth entry would stand on interior row 2 + 2 * 11 = 24. Scrolling by 4 brings it to row
  // 20, screen row 21, and the prompt from 26 to 22.
  EXPECT_EQ(screenText(screen, 21, 1, 7), "    mi ");
}

}  // namespace
}  // namespace querval
