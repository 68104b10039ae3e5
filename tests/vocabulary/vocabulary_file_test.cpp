/*
 * Loads and saves vocabularies as text, one record such as sust("casa") to a line. Most tests hand
 * text straight to loadVocabularyText() and compare the words, or the text saved again; the rest
 * go through a file in the fixture's temporary folder. Loading appends to the store it is given,
 * so cases run in a loop take a fresh store each. The error returned carries the code, while the
 * place of a syntax fault is shared state, read through loadErrorPosition() before another load.
 */
#include "vocabulary/vocabulary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "system/file_replacement.h"
#include "system/files.h"

namespace querval {
namespace {

using namespace std::string_literals;
using Words = std::vector<std::string>;

// Copies the words into strings of their own, so that a list taken before clearVocabulary() can
// still be compared after it.
Words wordsOf(const Vocabulary& vocabulary, WordCategory category) {
  const auto views = vocabulary.wordsOf(category);
  return Words(views.begin(), views.end());
}

std::size_t recordCount(const Vocabulary& vocabulary) {
  std::size_t count = 0;
  for (const WordCategory category : kDeclarationOrder) count += vocabulary.countOf(category);
  return count;
}

// A fresh file name in a folder of its own, removed afterwards.
class FileTest : public ::testing::Test {
 protected:
  // mkdtemp() writes the final name over the X's, so it needs a writable string. The file itself
  // is not created here.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vocabulary_file_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fileName = folder + "/analisis.len";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string folder;
  std::string fileName;
  Vocabulary vocabulary;
};

TEST_F(FileTest, EmptyStoreSavesAsAnEmptyFileThatLoadsAsNothing) {
  ASSERT_TRUE(saveVocabulary(vocabulary, fileName));
  EXPECT_EQ(*readFileText(fileName), std::string());
  EXPECT_EQ(loadVocabulary(vocabulary, fileName), std::nullopt);
  EXPECT_EQ(recordCount(vocabulary), 0u);
}

// Words of one category keep the order they were appended in: "cantar" stays before "cant". Quote,
// backslash and line feed get a backslash, while the blank and the byte A2 go out as they are.
TEST_F(FileTest, SaveWritesRecordsGroupedInDeclarationOrderWithEscapes) {
  vocabulary.appendWord(WordCategory::verb, "cantar");
  vocabulary.appendWord(WordCategory::sust, "casa");
  vocabulary.appendWord(WordCategory::verb, "cant");
  vocabulary.appendWord(WordCategory::adj, "di\"jo\\ \nya");
  vocabulary.appendWord(WordCategory::sust, "cami\xA2n");
  EXPECT_EQ(vocabularyText(vocabulary),
            "sust(\"casa\")\r\n"
            "sust(\"cami\xA2n\")\r\n"
            "adj(\"di\\\"jo\\\\ \\nya\")\r\n"
            "verb(\"cantar\")\r\n"
            "verb(\"cant\")\r\n");
}

// Only the carriage return becomes a blank; the NUL is written as it is. A raw return would be
// dropped on loading and join the letters around it.
TEST_F(FileTest, CarriageReturnAndNulInAWordAreSavedAsBlanks) {
  vocabulary.appendWord(WordCategory::sust, std::string("a\rb\0c", 5));
  EXPECT_EQ(vocabularyText(vocabulary), "sust(\"a b\0c\")\r\n"s);
}

// These words are the ones escaping could spoil. A backslash followed by n is saved with its
// backslash doubled, so it does not come back as a line feed. No word holds a carriage return,
// since that would come back as a blank.
TEST_F(FileTest, SaveClearLoadGivesBackEveryCategory) {
  std::string highBytes;
  for (int b = 0x80; b <= 0xFF; ++b) highBytes.push_back(static_cast<char>(b));
  const std::vector<std::pair<WordCategory, std::string>> records = {
      // clang-format off
      {WordCategory::verb, "cantar"},       {WordCategory::sust, "dos  blancos "},
      {WordCategory::sust, "\"citado\""},   {WordCategory::propio, "barra\\"},
      {WordCategory::pronom, "\\n"},        {WordCategory::rel, "línea\nnueva\n"},
      {WordCategory::art, highBytes},       {WordCategory::adj, ""},
      {WordCategory::adv, "\t tab"},        {WordCategory::conjunc, "\\\"\\\\"},
      {WordCategory::prepos, "\\q"},        {WordCategory::sust, "\"citado\""},
      {WordCategory::verb, "\n"},
      // clang-format on
  };
  for (const auto& [category, word] : records) vocabulary.appendWord(category, word);
  std::vector<Words> before;
  for (const WordCategory category : kDeclarationOrder) before.push_back(wordsOf(vocabulary, category));

  ASSERT_TRUE(saveVocabulary(vocabulary, fileName));
  // Without this the load would add to the records still there, and the lists would come out
  // doubled.
  vocabulary.clearVocabulary();
  ASSERT_EQ(loadVocabulary(vocabulary, fileName), std::nullopt);
  for (int i = 0; i < kCategoryCount; ++i) EXPECT_EQ(wordsOf(vocabulary, kDeclarationOrder[i]), before[i]) << i;
}

TEST_F(FileTest, LoadingInAnyCategoryOrderAndSavingRegroups) {
  ASSERT_EQ(loadVocabularyText(vocabulary, "verb(\"cantar\")\r\nsust(\"casa\")\r\nverb(\"cant\")\r\n"), std::nullopt);
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), Words{"casa"});
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::verb), (Words{"cantar", "cant"}));
  EXPECT_EQ(vocabularyText(vocabulary), "sust(\"casa\")\r\nverb(\"cantar\")\r\nverb(\"cant\")\r\n");
}

// Loading neither clears the store nor drops duplicates: one word from before and two loads give
// sust three words, and lookupWord() counts both copies of "rojo".
TEST_F(FileTest, LoadingTwiceDoublesEveryRecordAndKeepsWhatWasThere) {
  vocabulary.appendWord(WordCategory::sust, "antes");
  ASSERT_TRUE(replaceFile(fileName, "sust(\"casa\")\r\nadj(\"rojo\")\r\n"));
  ASSERT_EQ(loadVocabulary(vocabulary, fileName), std::nullopt);
  ASSERT_EQ(loadVocabulary(vocabulary, fileName), std::nullopt);
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), (Words{"antes", "casa", "casa"}));
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::adj, "rojo"), 2);
}

TEST_F(FileTest, LineEndsWithOrWithoutCarriageReturnLoadTheSame) {
  const std::string lines[] = {"sust(\"casa\")", "verb(\"ir\")", "adv(\"muy\")"};
  for (const char* end : {"\n", "\r\n"}) {
    Vocabulary loaded;
    std::string text;
    for (const std::string& line : lines) text += line + end;
    ASSERT_EQ(loadVocabularyText(loaded, text), std::nullopt) << end;
    EXPECT_EQ(wordsOf(loaded, WordCategory::sust), Words{"casa"});
    EXPECT_EQ(wordsOf(loaded, WordCategory::verb), Words{"ir"});
    EXPECT_EQ(wordsOf(loaded, WordCategory::adv), Words{"muy"});
  }
}

// Returns are taken out before the line is parsed, so they may split even the record name or the
// word.
TEST_F(FileTest, CarriageReturnsAreDroppedAnywhereAndALastLineNeedsNoFeed) {
  ASSERT_EQ(loadVocabularyText(vocabulary, "su\rst(\"ca\r\rsa\")\r\r\nadj(\"rojo\")"), std::nullopt);
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), Words{"casa"});
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::adj), Words{"rojo"});
}

// The word ends at its first unescaped quote, so the second quote and parenthesis belong to the
// ignored rest. readRecordLine() is stricter and refuses such a rest.
TEST_F(FileTest, WhateverFollowsTheClosingParenthesisIsIgnored) {
  const std::string text = "sust(\"casa\") junk\nsust(\"a\")\")\0\xFF(\n"s;
  ASSERT_EQ(loadVocabularyText(vocabulary, text), std::nullopt);
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), (Words{"casa", "a"}));
}

// A word runs to the next unescaped double quote: a NUL is a byte of it,
// read and written as it is.
TEST_F(FileTest, ANulIsAnOrdinaryByteOfAWord) {
  // In the last record the backslash does not escape the NUL, so both bytes belong to the word;
  // saving then doubles the backslash.
  ASSERT_EQ(loadVocabularyText(vocabulary, "sust(\"ca\0sa\")\r\nsust(\"\0\")\r\nadj(\"a\\\0\")\r\n"s), std::nullopt);
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), (Words{"ca\0sa"s, "\0"s}));
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::adj), Words{"a\\\0"s});
  EXPECT_EQ(vocabularyText(vocabulary), "sust(\"ca\0sa\")\r\nsust(\"\0\")\r\nadj(\"a\\\\\0\")\r\n"s);
}

TEST_F(FileTest, BackslashBeforeAnOrdinaryByteStandsForItself) {
  ASSERT_EQ(loadVocabularyText(vocabulary, "sust(\"a\\qb\")\n"), std::nullopt);
  EXPECT_EQ(wordsOf(vocabulary, WordCategory::sust), Words{"a\\qb"});
}

struct FaultCase {
  std::string line;
  LoadFault fault;
  int inLine;
};

TEST_F(FileTest, FaultyLinesGiveTheirFaultAndPosition) {
  using enum LoadFault;
  // The record name runs to the first parenthesis, comma or square bracket, or to the line's end,
  // blanks included. For badRecordName the position is the length of that name, for
  // openQuoteMissing the bytes up to and including the parenthesis. For the other faults it is the
  // place, counted from 1, of the byte found instead, or one past the line's end: in sust("casa"]
  // the bracket is byte 12, and sust("casa" has 11 bytes and gives 12 too.
  const FaultCase cases[] = {
      {"", badRecordName, 0},
      {" sust(\"casa\")", badRecordName, 5},
      {"Sust(\"casa\")", badRecordName, 4},
      {"sust (\"casa\")", badRecordName, 5},
      {"nada", badRecordName, 4},
      {"verbo(\"x\")", badRecordName, 5},
      {"su\0st(\"x\")"s, badRecordName, 5},
      {"sust( \"casa\")", openQuoteMissing, 5},
      {"sust(", openQuoteMissing, 5},
      {"prepos(casa)", openQuoteMissing, 7},
      {"sust(\"casa\"]", closeParenMissing, 12},
      {"sust(\"casa\" )", closeParenMissing, 12},
      {"sust(\"casa\"", closeParenMissing, 12},  // the closing quote ends the line
      {"sust(\"\"", closeParenMissing, 8},
      {"sust,(\"casa\")", openParenMissing, 5},
      {"sust", openParenMissing, 5},  // the record name is the whole line
      {"adj)", openParenMissing, 4},
      {"conjunc]x", openParenMissing, 8},
      {"sust(\"casa", closeQuoteMissing, 11},
      {"sust(\"casa\\\"", closeQuoteMissing, 13},
      {"sust(\"casa\\", closeQuoteMissing, 12},
      {"sust(\"", closeQuoteMissing, 7},
      {"sust(\"ca\0sa"s, closeQuoteMissing, 12},
  };
  for (const FaultCase& c : cases) {
    Vocabulary loaded;
    // The first line puts the fault at 13 in the file: adj("bueno") has 12 bytes, the line feed is
    // one more and the return is not counted.
    const auto error = loadVocabularyText(loaded, "adj(\"bueno\")\r\n" + c.line + "\r\nadj(\"malo\")\r\n");
    ASSERT_TRUE(error.has_value()) << c.line;
    EXPECT_EQ(error->code, faultCode(c.fault)) << c.line;
    EXPECT_EQ(loadErrorPosition().line, c.line);
    EXPECT_EQ(loadErrorPosition().inLine, c.inLine) << c.line;
    EXPECT_EQ(loadErrorPosition().inFile, 13.0) << c.line;
    EXPECT_EQ(wordsOf(loaded, WordCategory::adj), Words{"bueno"}) << c.line;  // earlier lines stay, later never come
    EXPECT_EQ(recordCount(loaded), 1u);
  }
}

TEST_F(FileTest, FaultCodesAreSyntaxCodesAndDistinct) {
  using enum LoadFault;
  EXPECT_EQ(faultCode(badRecordName), 1107);
  EXPECT_EQ(faultCode(openParenMissing), 1108);
  EXPECT_EQ(faultCode(openQuoteMissing), 1103);
  EXPECT_EQ(faultCode(closeParenMissing), 1109);
  EXPECT_EQ(faultCode(closeQuoteMissing), 1104);
  for (const LoadFault fault :
       {badRecordName, openParenMissing, openQuoteMissing, closeParenMissing, closeQuoteMissing})
    EXPECT_TRUE(isSyntaxFaultCode(faultCode(fault)));
  // 1110 comes right after the highest code used above, so this pins the upper end of the syntax
  // range.
  EXPECT_FALSE(isSyntaxFaultCode(1100));
  EXPECT_FALSE(isSyntaxFaultCode(1110));
  EXPECT_FALSE(isSyntaxFaultCode(kUnreadableFileCode));
}

TEST_F(FileTest, FilePositionCountsPrecedingLinesWithoutCarriageReturns) {
  for (const char* end : {"\r\n", "\n", "\r\r\n"}) {
    Vocabulary loaded;
    const std::string good = "sust(\"casa\")";  // 12 bytes
    // Two good lines of 12 bytes and a feed each make 26, however many returns their ends have.
    const auto error = loadVocabularyText(loaded, good + end + good + end + "sust(\"casa\"]" + end);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, 1109);
    EXPECT_EQ(loadErrorPosition().inFile, 26.0) << end;
    EXPECT_EQ(loadErrorPosition().inLine, 12);
  }
}

// A UTF-8 byte-order mark before the first record is skipped, and
// positions count from after it; one anywhere else is part of a line.
TEST_F(FileTest, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string mark = "\xEF\xBB\xBF";
  Vocabulary loaded;
  EXPECT_EQ(loadVocabularyText(loaded, mark + "sust(\"casa\")\r\nverb(\"ir\")\r\n"), std::nullopt);
  EXPECT_EQ(wordsOf(loaded, WordCategory::sust), Words{"casa"});
  // The first mark is not counted, so the second line starts at 13 and not at 16. The mark on that
  // line becomes part of the record name, which then matches none.
  const auto error = loadVocabularyText(loaded, mark + "sust(\"casa\")\r\n" + mark + "sust(\"casa\")\r\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, faultCode(LoadFault::badRecordName));
  EXPECT_EQ(loadErrorPosition().inFile, 13.0);
  // The unnamed stream is closed at the end of this statement, so the bytes are in the file before
  // the load reads it.
  std::ofstream(fileName, std::ios::binary) << mark << "adj(\"gran\")\n";
  EXPECT_EQ(loadVocabulary(loaded, fileName), std::nullopt);
  EXPECT_EQ(wordsOf(loaded, WordCategory::adj), Words{"gran"});
}

// A line feed at the end of the text opens no further line, but a return after that feed does, and
// the line is empty once the return is dropped.
TEST_F(FileTest, EmptyLinesAnywhereAreFaults) {
  for (const std::string_view text :
       {"\nsust(\"a\")\n", "sust(\"a\")\n\nsust(\"b\")\n", "sust(\"a\")\r\n\r\n", "sust(\"a\")\n\r"}) {
    Vocabulary loaded;
    const auto error = loadVocabularyText(loaded, text);
    ASSERT_TRUE(error.has_value()) << text;
    EXPECT_EQ(error->code, faultCode(LoadFault::badRecordName));
    EXPECT_EQ(loadErrorPosition().inLine, 0);
    EXPECT_EQ(loadErrorPosition().line, "");
  }
}

// The error brings the path asked for and the errno value, as there is no text in which to give a
// position.
TEST_F(FileTest, AFileThatCannotBeReadIsNotASyntaxFault) {
  const auto error = loadVocabulary(vocabulary, folder + "/missing.len");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, kUnreadableFileCode);
  EXPECT_FALSE(isSyntaxFaultCode(error->code));
  ASSERT_TRUE(error->file.has_value());
  EXPECT_EQ(error->file->path, folder + "/missing.len");
  EXPECT_EQ(error->file->reason, ENOENT);
}

TEST_F(FileTest, SavingWhereNoFileCanBeWrittenFails) {
  vocabulary.appendWord(WordCategory::sust, "casa");
  const auto saved = saveVocabulary(vocabulary, folder + "/no/such/folder/analisis.len");
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().path, folder + "/no/such/folder/analisis.len");
  EXPECT_EQ(saved.error().reason, ENOENT);
}

TEST_F(FileTest, HugeLinesLoadOrFailCleanly) {
  const std::string huge(5'000'000, '\xE1');
  ASSERT_EQ(loadVocabularyText(vocabulary, "sust(\"" + huge + "\")\r\nadj(\"x\")"), std::nullopt);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, huge), 1);

  // Nothing in this line ends the record name, so the name is the whole line and the position is
  // its length.
  auto error = loadVocabularyText(vocabulary, huge + "\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, faultCode(LoadFault::badRecordName));
  EXPECT_EQ(loadErrorPosition().inLine, 5'000'000);

  // The 6 bytes up to the opening quote and the 5,000,000 of the word make 5,000,006, and the
  // missing quote is one past them. The unfinished word is not stored.
  error = loadVocabularyText(vocabulary, "verb(\"" + huge);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, faultCode(LoadFault::closeQuoteMissing));
  EXPECT_EQ(loadErrorPosition().inLine, 5'000'007);
  EXPECT_EQ(vocabulary.countOf(WordCategory::verb), 0u);
}

// Random bytes, and random lines built from the bytes that matter to the
// parser: every load ends, and a fault names a line of the input and a
// position inside it or just past its end.
TEST_F(FileTest, ArbitraryBytesNeverBreakTheLoader) {
  // The fixed seed gives the same inputs on every run, so a failing round can be repeated.
  std::mt19937 random(1234);
  const std::string alphabet = "sustverbadj(),]\"\\n\r\n\0\xFF x"s;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i)
      text.push_back(round % 3 == 0 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()]);
    // Random bytes seldom spell a record name and its opening, so every fifth round starts inside
    // a word to reach the reading of quotes and escapes.
    if (round % 5 == 0) text = "sust(\"" + text;
    Vocabulary loaded;
    const auto error = loadVocabularyText(loaded, text);
    if (!error) continue;
    ASSERT_TRUE(isSyntaxFaultCode(error->code));
    const LoadErrorPosition& position = loadErrorPosition();
    // A quote or parenthesis missing at the line's end is placed one past its last byte, hence the
    // 1.
    EXPECT_LE(position.inLine, static_cast<int>(position.line.size()) + 1);
    EXPECT_LE(position.inFile + position.line.size(), text.size());
  }
}

TEST_F(FileTest, BinaryFileOnDiskFailsWithoutLosingEarlierRecords) {
  std::string text = "sust(\"casa\")\r\n";
  std::mt19937 random(99);
  for (int i = 0; i < 200000; ++i) text.push_back(static_cast<char>(random()));
  ASSERT_TRUE(replaceFile(fileName, text));
  // Loading stops in the first line of random bytes, at 13: the 12 bytes of the good record and
  // its feed. The C++ standard fixes the engine's numbers for a seed, so the text is the same
  // everywhere.
  const auto error = loadVocabulary(vocabulary, fileName);
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(isSyntaxFaultCode(error->code));
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "casa"), 1);
  EXPECT_EQ(loadErrorPosition().inFile, 13.0);
}

}  // namespace
}  // namespace querval
