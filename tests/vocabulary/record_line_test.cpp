#include "vocabulary/record_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

TEST(RecordLine, ReadsANameAndItsQuotedTextsWithTheVocabularysEscapes) {
  const struct {
    std::string line;
    std::optional<std::vector<std::string>> texts;  // after the name "r"
  } cases[] = {
      {R"(r("a"))", {{"a"}}},
      {R"(r("fue","ir","3","sg"))", {{"fue", "ir", "3", "sg"}}},
      {R"(r("a\"b","c\\d","e\nf","g\h"))", {{"a\"b", "c\\d", "e\nf", "g\\h"}}},
      {R"(r("",""))", {{"", ""}}},
      {R"(r())", std::nullopt},
      {R"(r("a")x)", std::nullopt},  // nothing may follow
      {R"(r("a",))", std::nullopt},
      {R"(r("a" ,"b"))", std::nullopt},
      {R"(r("a)", std::nullopt},
      {R"(r("a\")", std::nullopt},
      {R"(r "a")", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto record = readRecordLine(c.line);
    ASSERT_EQ(record.has_value(), c.texts.has_value()) << c.line;
    if (!record) continue;
    EXPECT_EQ(record->name, "r");
    EXPECT_EQ(record->texts, *c.texts) << c.line;
  }
}

// The vocabulary reads its quoted word with the same reader: a word written
// with escapes reads back as the bytes it holds.
TEST(RecordLine, TheVocabularysWordsReadAsTheRecordReaderReadsThem) {
  for (const std::string line : {R"(sust("a\"b"))", R"(sust("c\\d"))", R"(sust("e\nf"))", R"(sust("g\h"))"}) {
    Vocabulary vocabulary;
    ASSERT_FALSE(loadVocabularyText(vocabulary, line + "\r\n")) << line;
    EXPECT_TRUE(vocabulary.contains(WordCategory::sust, readRecordLine(line)->texts.at(0))) << line;
  }
}

}  // namespace
}  // namespace querval
