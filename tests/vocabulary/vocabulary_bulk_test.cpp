// Appending many records at once, reserving room, and loading large files
// in batches: the store must hold and report exactly what appending the
// records one by one gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

// Gives 0 to 12 bytes drawn from nine, among them the quote, backslash, line feed and carriage
// return that saving has to treat specially. Empty words come up too.
std::string randomWord(std::mt19937& random) {
  static constexpr std::string_view kBytes = "ab\"\\\n\r z\xA2";
  std::uniform_int_distribution<std::size_t> length(0, 12), pick(0, kBytes.size() - 1);
  std::string word(length(random), ' ');
  for (char& c : word) c = kBytes[pick(random)];
  return word;
}

// Every category's words in order, and the lookup counts of every word.
std::string contentsOf(const Vocabulary& vocabulary, const std::vector<std::string>& probes) {
  // The bar is not among the bytes of randomWord, so two different splits of the same bytes into
  // words give different texts.
  std::string contents;
  for (const WordCategory category : kDeclarationOrder) {
    for (const std::string_view word : vocabulary.wordsOf(category)) (contents += word) += '|';
    contents += '\n';
    for (const std::string& probe : probes) contents += std::to_string(vocabulary.lookupWord(category, probe)) + ",";
    contents += '\n';
  }
  return contents;
}

TEST(VocabularyBulkTest, AppendingManyAtOnceEqualsAppendingOneByOne) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> category(0, kCategoryCount - 1);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> words;
    std::vector<Vocabulary::Record> records;
    // All the words are made before the first record views one: a growing vector moves its
    // strings, and the views of short ones would be left dangling.
    for (int i = 0; i < 700; ++i) words.push_back(randomWord(random));
    for (int i = 0; i < 700; ++i)  // short words from a few bytes: many duplicates
      records.push_back({static_cast<WordCategory>(category(random)), words[i]});
    Vocabulary oneByOne, atOnce;
    for (const auto& record : records) oneByOne.appendWord(record.category, record.word);
    // Less room than the 700 records need, so both batches must also work past the reservation.
    // The second one joins a store that already holds 300.
    atOnce.reserve(100);
    atOnce.appendWords({records.data(), 300});
    atOnce.appendWords({records.data() + 300, records.size() - 300});
    ASSERT_EQ(contentsOf(atOnce, words), contentsOf(oneByOne, words));
  }
}

TEST(VocabularyBulkTest, WordsViewingTheStoreItselfAreCopiedIn) {
  Vocabulary vocabulary;
  for (int i = 0; i < 50; ++i) vocabulary.appendWord(WordCategory::sust, "palabra" + std::to_string(i));
  std::vector<Vocabulary::Record> records;
  for (const std::string_view word : vocabulary.wordsOf(WordCategory::sust))
    records.push_back({WordCategory::sust, word});
  // The records view text inside the very store that is growing, so appendWords must not lose that
  // text while it makes room. Words 50 to 99 are then the copies, and palabra7 counts twice.
  vocabulary.appendWords(records);
  const auto words = vocabulary.wordsOf(WordCategory::sust);
  ASSERT_EQ(words.size(), 100u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(words[50 + i], "palabra" + std::to_string(i));
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "palabra7"), 2);
}

TEST(VocabularyBulkTest, ReservingChangesNothingTheStoreReports) {
  Vocabulary vocabulary;
  vocabulary.appendWord(WordCategory::adj, "grande");
  // One word goes in before the reservation and its duplicate after, so lookups must keep working
  // across it.
  vocabulary.reserve(100'000);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::adj, "grande"), 1);
  EXPECT_EQ(vocabulary.countOf(WordCategory::adj), 1u);
  vocabulary.appendWord(WordCategory::adj, "grande");
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::adj, "grande"), 2);
}

TEST(VocabularyBulkTest, ALargeFileLoadsAsItsRecordsOneByOne) {
  std::mt19937 random(8);
  Vocabulary source;
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) {
    words.push_back(randomWord(random));
    source.appendWord(kDeclarationOrder[i % kCategoryCount], words.back());
  }
  // A raw line feed stands only at the end of a line in the saved text, as one inside a word is
  // written as an escape. The find below therefore meets the end of a record, and two bytes before
  // it is the closing quote: the inserted carriage return lands inside the word.
  std::string text = vocabularyText(source);
  // Carriage returns inside a line go, and the line's word is then a copy.
  text.insert(text.find("\r\n", text.size() / 2) - 2, 1, '\r');
  Vocabulary loaded;
  ASSERT_EQ(loadVocabularyText(loaded, text), std::nullopt);
  Vocabulary expected;  // as saved: a carriage return in a word is written as a blank
  for (const WordCategory category : kDeclarationOrder)
    for (const std::string_view word : source.wordsOf(category)) {
      std::string saved(word);
      for (char& c : saved)
        if (c == '\r') c = ' ';
      expected.appendWord(category, saved);
    }
  EXPECT_EQ(contentsOf(loaded, words), contentsOf(expected, words));
}

TEST(VocabularyBulkTest, AFaultAfterManyRecordsKeepsEveryRecordBeforeIt) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "sust(\"w" + std::to_string(i) + "\")\r\n";
  // The closing parenthesis is missing here. The thousand records before it must be in the store
  // when the load returns, whatever batch they fell in, and the good line after it must not be.
  text += "sust(\"roto\"\r\n";
  text += "sust(\"despues\")\r\n";
  Vocabulary vocabulary;
  const auto error = loadVocabularyText(vocabulary, text);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, faultCode(LoadFault::closeParenMissing));
  const auto words = vocabulary.wordsOf(WordCategory::sust);
  ASSERT_EQ(words.size(), 1000u);
  EXPECT_EQ(words.front(), "w0");
  EXPECT_EQ(words.back(), "w999");
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "w999"), 1);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "despues"), 0);
}

}  // namespace
}  // namespace querval
