/*
 * Checks how a line in code page 437 is cut into tokens and laid out in columns. nextToken takes
 * one token off the front and returns it with the rest, so calling it on each rest walks the line.
 * splitSentence splits a whole sentence, asking a check about each word and filling lists of words
 * and columns. The fixture keeps a log of the check's calls, which shows when each word was asked
 * about.
 */
#include "analysis/tokenizer.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace querval {
namespace {

std::vector<std::string> tokensOf(std::string_view text) {
  std::vector<std::string> tokens;
  for (auto token = nextToken(text); token; token = nextToken(token->rest)) tokens.emplace_back(token->text);
  return tokens;
}

struct TokenCase {
  std::string_view text;
  std::vector<std::string> tokens;
};

// A std::string is not made from a string_view implicitly, so the _cp437 pieces in a braced list
// need this.
std::string s(std::string_view cp437) { return std::string(cp437); }

TEST(NextToken, SplitsByTheTokenRules) {
  // A part of a number counts only when digits follow: "2e-3" is one token, but "2e-x" falls apart
  // into "2", "e", "-", "x". One point is taken, so "1.2.3" gives "1.2", ".", "3".
  const std::vector<TokenCase> cases = {
      {"mi abuelo coge el abrigo", {"mi", "abuelo", "coge", "el", "abrigo"}},
      {"¿Come el perro?"_cp437, {s("¿"_cp437), "Come", "el", "perro", "?"}},
      {"hola, mundo.", {"hola", ",", "mundo", "."}},
      {"¡Ay!;(sí)'"_cp437, {s("¡"_cp437), "Ay", "!", ";", "(", s("sí"_cp437), ")", "'"}},
      {"perro_grande come", {"perro_grande", "come"}},
      {"_perro", {"_", "perro"}},
      {"a__b_", {"a__b_"}},
      {"abc123_x9", {"abc123_x9"}},
      {"12abc", {"12", "abc"}},
      {"1_a", {"1", "_", "a"}},
      {"3.5", {"3.5"}},
      {"2e-3", {"2e-3"}},
      {"2E5", {"2E5"}},
      {"3.5e-2x", {"3.5e-2", "x"}},
      {"2e-x", {"2", "e", "-", "x"}},
      {"2e", {"2", "e"}},
      {"3.", {"3", "."}},
      {"3.x", {"3", ".", "x"}},
      {"1.2.3", {"1.2", ".", "3"}},
      {"2e5.5", {"2e5", ".", "5"}},
      {"-7", {"-", "7"}},
      {"ñandú cañón Ñu Éxito güe"_cp437,
       {s("ñandú"_cp437), s("cañón"_cp437), s("Ñu"_cp437), s("Éxito"_cp437), s("güe"_cp437)}},
      {"Ça£b¿c"_cp437, {s("Ç"_cp437), "a", s("£"_cp437), "b", s("¿"_cp437), "c"}},
      {"a⌐¬"_cp437, {s("a⌐¬"_cp437)}},  // 0xA9 and 0xAA count as letters
      {"ª─b"_cp437, {s("ª"_cp437), s("─"_cp437), "b"}},
      {" \t\n\x0B\x0C\r a\r\nb ", {"a", "b"}},
      {"   ", {}},
      {"", {}},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(tokensOf(c.text), c.tokens) << cp437ToUtf8(c.text);
}

TEST(NextToken, GivesTheRestRightAfterTheToken) {
  const auto token = nextToken("  ab, c");
  ASSERT_TRUE(token);
  EXPECT_EQ(token->text, "ab");
  EXPECT_EQ(token->rest, ", c");
  EXPECT_FALSE(nextToken(" \t "));
}

TEST(IsLetter, CoversExactlyTheLetterBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    // Both excluded bytes are signs in code page 437, 0x9C the pound and 0xA8 the opening question
    // mark; 0x80, Ç, lies just below the range.
    const bool expected = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= 0x81 && byte <= 0xAA && byte != 0x9C && byte != 0xA8);
    EXPECT_EQ(isLetter(static_cast<unsigned char>(byte)), expected) << byte;
  }
}

class SplitSentence : public ::testing::Test {
 protected:
  // Splits with a check that records each word and says no to `refused`.
  void split(std::string_view line, std::string_view refused = {}) {
    // clang-format off
    splitSentence(line, kFirstWordColumn, [&](std::string_view word) {
      checked.emplace_back(word);
      // Taken before the word under check is added: the first word sees 0, the fifth 4.
      wordsSplitWhenChecked.push_back(sentence.words.size());
      return word != refused;
    }, sentence);
    // clang-format on
  }

  // Declared before the sentence that uses it, so it is destroyed after it.
  std::pmr::monotonic_buffer_resource arena;
  SentenceWords sentence{&arena};
  std::vector<std::string> checked;
  std::vector<std::size_t> wordsSplitWhenChecked;
};

TEST_F(SplitSentence, ListsTheWordsWithTheirCentreColumns) {
  split("mi abuelo coge el abrigo");
  EXPECT_EQ(std::vector<std::string_view>(sentence.words.begin(), sentence.words.end()),
            (std::vector<std::string_view>{"mi", "abuelo", "coge", "el", "abrigo"}));
  // These fit words starting at column 4, five columns apart, with the centre half the length,
  // rounded up, past the start: "mi" 4 + 1, "abuelo" 11 + 3, "coge" 22 + 2.
  EXPECT_EQ(std::vector<Column>(sentence.columns.begin(), sentence.columns.end()),
            (std::vector<Column>{5, 14, 24, 32, 41}));
  EXPECT_TRUE(sentence.facts.empty());
}

TEST_F(SplitSentence, ChecksEachWordAsSoonAsItIsSplitOff) {
  split("¿Come el perro?"_cp437);
  EXPECT_EQ(checked, (std::vector<std::string>{s("¿"_cp437), "Come", "el", "perro", "?"}));
  EXPECT_EQ(wordsSplitWhenChecked, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(sentence.words.front(), "¿"_cp437);
  EXPECT_EQ(sentence.words.back(), "?");
}

TEST_F(SplitSentence, AFailedCheckCutsTheListsBeforeTheWord) {
  split("uno dos tres cuatro cinco", "tres");
  EXPECT_EQ(checked, (std::vector<std::string>{"uno", "dos", "tres"}));
  // The refused word was asked about but is not listed, and "cuatro" is never reached.
  ASSERT_EQ(sentence.words.size(), 2u);
  EXPECT_EQ(sentence.columns.size(), 2u);
  EXPECT_EQ(sentence.words[1], "dos");
}

TEST_F(SplitSentence, ALineOfBlanksHasNoWords) {
  split("      ");
  EXPECT_TRUE(sentence.words.empty());
  EXPECT_TRUE(checked.empty());
}

TEST_F(SplitSentence, TheLongestLineKeepsCountingColumns) {
  std::string line;
  // 64 letters and 63 blanks make 127 bytes.
  for (int i = 0; i < 64; ++i) line += i == 0 ? "a" : " a";
  ASSERT_EQ(line.size(), 127u);
  split(line);
  ASSERT_EQ(sentence.words.size(), 64u);
  EXPECT_EQ(sentence.columns[0], 5);
  EXPECT_EQ(sentence.columns[1], 11);
  // Each one-letter word and its gap take 6 columns.
  EXPECT_EQ(sentence.columns[63], 4 + 63 * 6 + 1);

  SentenceWords oneWord{&arena};
  splitSentence(
      std::string(127, 'a'), kFirstWordColumn, [](std::string_view) { return true; }, oneWord);
  ASSERT_EQ(oneWord.words.size(), 1u);
  // Half of 127, rounded up, is 64.
  EXPECT_EQ(oneWord.columns[0], 4 + 64);
}

TEST_F(SplitSentence, ColumnsDoNotDependOnTheSpacingOfTheLine) {
  split("   mi\t\tabuelo   coge el abrigo  ");
  EXPECT_EQ(std::vector<Column>(sentence.columns.begin(), sentence.columns.end()),
            (std::vector<Column>{5, 14, 24, 32, 41}));
}

}  // namespace
}  // namespace querval
