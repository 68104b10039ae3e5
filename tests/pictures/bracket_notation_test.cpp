#include "syntax/bracket_notation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/text_analysis.h"
#include "console/cp437.h"
#include "support/temporary_folder.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

TEST(BracketEscape, BackslashBeforeBracketsBackslashAndBlanks) {
  struct Case {
    std::string text, escaped;
  };
  const Case cases[] = {
      {"abuelo", "abuelo"},   {"[", "\\["},          {"]", "\\]"},           {"\\", "\\\\"},
      {"a[b]c", "a\\[b\\]c"}, {"a b", "a\\ b"},      {"\u00A0", "\\\u00A0"}, {"(", "("},
      {"ñÚ", "ñÚ"},           {"\x01\x7F\r", "☺⌂♪"},  // control characters as their glyphs
  };
  for (const Case& c : cases) {
    std::string out;
    appendBracketText(out, c.text);
    EXPECT_EQ(out, c.escaped) << c.text;
  }
}

// Words that trouble tree readers, each stored as a noun.
// Code page 437 bytes: 0xA4 is "ñ", 0xEA "Ω".
const std::vector<std::string> kAwkwardWords = {"[",    "]",  "\\", "\xFF", "(",    ")",   "\x01",
                                                "\x7F", "\"", "#",  "3.5",  "\xA4", "\xEA"};

std::string vocabularyWithAwkwardNouns() {
  std::string text = "art(\"el\")\r\nverb(\"comer\")\r\nverb(\"com\")\r\nverb(\"no_com\")\r\n";
  for (const std::string& word : kAwkwardWords) {
    std::string escaped;
    for (const char byte : word) escaped += byte == '"' || byte == '\\' ? std::string{'\\', byte} : std::string{byte};
    text += "sust(\"" + escaped + "\")\r\n";
  }
  return text;
}

// The word as typed in a UTF-8 sentence: ASCII bytes (controls included)
// stand for themselves, the others are their glyphs.
std::string typed(std::string_view cp437) {
  std::string text;
  for (const char byte : cp437) {
    if (static_cast<unsigned char>(byte) < 0x80) text += byte;
    else text += cp437ToUtf8(std::string_view(&byte, 1));
  }
  return text;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "\x1f") + part;
  return text;
}

// Every bracket line the analysis prints reads back, through NLTK's tree
// reader, as the labels and the words of the drawn tree.
TEST(BracketNotation, ReadsBackExactlyThroughATreeReader) {
  Vocabulary vocabulary;
  ASSERT_FALSE(loadVocabularyText(vocabulary, vocabularyWithAwkwardNouns()));
  std::string brackets, expected;
  for (const std::string& word : kAwkwardWords) {
    const TextAnalysis alone = analyseText(vocabulary, typed(word) + " come", false);
    ASSERT_TRUE(alone.recognised) << cp437ToUtf8(word) << "\n" << alone.output << alone.problem;
    brackets += alone.output.substr(alone.output.rfind('\n', alone.output.size() - 2) + 1);
    expected += joined({"O", "SN", "NúCL", "SV", "VERBO"}) + "\n" + joined({cp437ToUtf8(word), "come"}) + "\n";

    const TextAnalysis object = analyseText(vocabulary, "el " + typed(word) + " come el " + typed(word), false);
    ASSERT_TRUE(object.recognised) << cp437ToUtf8(word);
    brackets += object.output.substr(object.output.rfind('\n', object.output.size() - 2) + 1);
    expected += joined({"O", "SN", "MODIF", "NúCL", "SV", "VERBO", "COMPL", "MODIF", "SUST"}) + "\n" +
                joined({"el", cp437ToUtf8(word), "come", "el", cp437ToUtf8(word)}) + "\n";
  }
  TemporaryFolder folder;
  folder.write("trees", brackets);
  // Debian's python3 has Debian's NLTK, whatever python3 comes first on the PATH.
  const std::string command = "/usr/bin/python3 '" READ_BRACKETS_SCRIPT "' <'" + folder.file("trees") + "' >'" +
                              folder.file("read") + "' 2>'" + folder.file("errors") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << folder.read("errors");
  EXPECT_EQ(folder.read("read"), expected) << brackets;
}

}  // namespace
}  // namespace querval
