/*
 * Checks how a sentence pass opens in window 1: a cleared row with the analysing text, or a blank
 * row when the first word is refused. The fixture first writes stale text into the window, so a
 * blank row proves that it was cleared.
 */
#include "shell/shown_sentence_pass.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>

#include "console/console.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "vocabulary/vocabulary.h"

namespace querval {
namespace {

using test_support::windowText;

class ShownSentencePass : public ::testing::Test {
 protected:
  ShownSentencePass() {
    console.openWindow(1, 0x0E, 0x1E, "", 0, 0, 25, 80);
    console.setAttribute(0x0E);
    console.setCursor(1, 0);
    console.writeText("left over from the sentence before");
  }
  // Begins the pass with a check that says no to `refused`.
  SentencePass begin(std::string_view line, std::string_view refused = {}) {
    return beginShownSentencePass(
        console, vocabulary, line, [&](std::string_view word) { return word != refused; }, arena);
  }

  ScriptedTerminal terminal;
  Console console{terminal};
  Vocabulary vocabulary;
  // Handed to the pass by reference and owned by the fixture, so it outlives the SentencePass a
  // test holds.
  std::pmr::monotonic_buffer_resource arena;
};

TEST_F(ShownSentencePass, ClearsTheWindowAndWritesAnalysingInTheAttributeInForce) {
  const SentencePass pass = begin("uno");
  ASSERT_EQ(pass.sentence.words.size(), 1u);
  EXPECT_EQ(windowText(console, 1, 0, 32), std::string(32, ' '));
  EXPECT_EQ(windowText(console, 1, 32, 16), "...ANALIZANDO...");
  // Window row 1, column 32 is screen row 2, column 33, because the frame takes one cell.
  EXPECT_TRUE(test_support::screenAttrIs(console.screen(), 2, 33, 16, 0x0E));
  EXPECT_EQ(console.cursorRow(), 1);
  // 32 blanks and 16 characters put the cursor at column 48.
  EXPECT_EQ(console.cursorCol(), 48);
}

TEST_F(ShownSentencePass, WritesNothingWhenTheFirstWordIsRefused) {
  const SentencePass pass = begin("uno dos", "uno");
  EXPECT_TRUE(pass.sentence.words.empty());
  EXPECT_EQ(windowText(console, 1, 0, 78), std::string(78, ' '));
}

}  // namespace
}  // namespace querval
