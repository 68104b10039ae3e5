/*
 * Checks the Vocabulary store from the outside: words go in through appendWord and are read back
 * by lookupWord, countOf and the wordsOf lists, per category or per group. The store tests share a
 * fixture, and gtest builds a new one for each test, so no words carry over between them. The last
 * tests need no store and check the category names and verbStem on plain strings. Accented words
 * are written with _cp437, because the comparisons are on bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "vocabulary/category_names.h"
#include "vocabulary/vocabulary.h"

namespace querval {
namespace {

using Words = std::vector<std::string>;

// Turns the views into strings of their own, so a whole list can be compared with a braced list of
// words, order and duplicates included.
Words copies(const std::vector<std::string_view>& views) { return Words(views.begin(), views.end()); }

class StoreTest : public ::testing::Test {
 protected:
  Vocabulary vocabulary;
};

TEST_F(StoreTest, NewStoreIsEmpty) {
  for (const WordCategory category : kDeclarationOrder) {
    // lookupWord gives a count, so a missing word is 0 and not an error; the empty word counts as
    // missing too until it has been appended.
    EXPECT_EQ(vocabulary.lookupWord(category, "casa"), 0);
    EXPECT_EQ(vocabulary.lookupWord(category, ""), 0);
    EXPECT_TRUE(vocabulary.wordsOf(category).empty());
    EXPECT_EQ(vocabulary.countOf(category), 0u);
  }
  EXPECT_TRUE(vocabulary.wordsOfNominal().empty());
  EXPECT_TRUE(vocabulary.wordsOfModifier().empty());
}

TEST_F(StoreTest, DuplicatesAreKeptAndCounted) {
  vocabulary.appendWord(WordCategory::sust, "casa");
  vocabulary.appendWord(WordCategory::sust, "perro");
  vocabulary.appendWord(WordCategory::sust, "casa");
  // The result is the number of times the word was appended, not its position: "casa" stands at
  // positions 0 and 2 and gives 2.
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "casa"), 2);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "perro"), 1);
  EXPECT_EQ(copies(vocabulary.wordsOf(WordCategory::sust)), (Words{"casa", "perro", "casa"}));
  EXPECT_EQ(vocabulary.countOf(WordCategory::sust), 3u);
}

TEST_F(StoreTest, WordsCompareByteForByte) {
  vocabulary.appendWord(WordCategory::sust, "casa");
  // In code page 437 the ó is a single byte, different from the plain o, so "camion" below has the
  // same length and still must not match.
  vocabulary.appendWord(WordCategory::sust, "camión"_cp437);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "Casa"), 0);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "casa "), 0);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "cas"), 0);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "camion"), 0);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "camión"_cp437), 1);
}

TEST_F(StoreTest, CategoriesAreSeparate) {
  vocabulary.appendWord(WordCategory::adj, "rojo");
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "rojo"), 0);
  vocabulary.appendWord(WordCategory::sust, "rojo");
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::adj, "rojo"), 1);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "rojo"), 1);
}

// The groups go category by category, not by time of appending. "él" was appended before "Juan"
// but comes last, since the nominal group runs propio, sust, pronom; the modifier group runs art,
// adj, adv. Within a category the order of appending holds, so "perro" precedes "gato".
TEST_F(StoreTest, GroupsListTheirCategoriesInGroupOrder) {
  vocabulary.appendWord(WordCategory::sust, "perro");
  vocabulary.appendWord(WordCategory::pronom, "él"_cp437);
  vocabulary.appendWord(WordCategory::propio, "Juan");
  vocabulary.appendWord(WordCategory::adv, "muy");
  vocabulary.appendWord(WordCategory::adj, "rojo");
  vocabulary.appendWord(WordCategory::art, "el");
  vocabulary.appendWord(WordCategory::sust, "gato");
  EXPECT_EQ(copies(vocabulary.wordsOfNominal()), (Words{"Juan", "perro", "gato", std::string("él"_cp437)}));
  EXPECT_EQ(copies(vocabulary.wordsOfModifier()), (Words{"el", "rojo", "muy"}));
}

// An empty word takes a place in the list and is counted, so the store has to tell a category
// holding one empty word from a category holding none.
TEST_F(StoreTest, EmptyWordIsAWord) {
  vocabulary.appendWord(WordCategory::verb, "");
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::verb, ""), 1);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, ""), 0);
  EXPECT_EQ(copies(vocabulary.wordsOf(WordCategory::verb)), (Words{""}));
}

TEST_F(StoreTest, AnyBytesAndLongWordsAreKeptExactly) {
  std::string allBytes;
  // The 256 bytes include the zero byte and the line feed, so the store can treat neither as the
  // end of a word.
  for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
  const std::string long200(200, 'x');         // its length takes two bytes inside the store
  const std::string long70000(70000, '\xA4');  // and three
  const std::string withFeed = "dos\nlíneas";
  for (const std::string& word : {allBytes, long200, long70000, withFeed})
    vocabulary.appendWord(WordCategory::rel, word);
  EXPECT_EQ(copies(vocabulary.wordsOf(WordCategory::rel)), (Words{allBytes, long200, long70000, withFeed}));
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::rel, long70000), 1);
  // One byte shorter and otherwise equal to the tail of a stored word: a lookup that ignored the
  // length or matched in the middle of a word would count it.
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::rel, long70000.substr(1)), 0);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::rel, allBytes), 1);
}

TEST_F(StoreTest, ClearEmptiesEveryCategoryAndTheStoreWorksOn) {
  // Each category gets its own record name as its one word, which makes a word left behind by the
  // clearing easy to trace to its category.
  for (const WordCategory category : kDeclarationOrder) vocabulary.appendWord(category, recordName(category));
  vocabulary.clearVocabulary();
  for (const WordCategory category : kDeclarationOrder) {
    EXPECT_TRUE(vocabulary.wordsOf(category).empty());
    EXPECT_EQ(vocabulary.lookupWord(category, recordName(category)), 0);
  }
  // The same word was stored before the clearing, so a count of 2 here would mean that the old
  // record had survived.
  vocabulary.appendWord(WordCategory::sust, "sust");
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "sust"), 1);
}

// The numbers wrap at 20000, so w0 to w9999 are stored twice and w10000 to w19999 once: "w5" comes
// from i = 5 and i = 20005, while "w20000" never occurs.
TEST_F(StoreTest, ManyWordsKeepOrderAndExactCounts) {
  constexpr int kWords = 30000;
  for (int i = 0; i < kWords; ++i)
    vocabulary.appendWord(WordCategory::verb, std::string("w").append(std::to_string(i % 20000)));
  const auto words = vocabulary.wordsOf(WordCategory::verb);
  ASSERT_EQ(words.size(), std::size_t{kWords});
  // Steps of 997 sample 31 positions, on both sides of the wrap: position 20937 must hold "w937".
  for (int i = 0; i < kWords; i += 997) EXPECT_EQ(words[i], std::string("w").append(std::to_string(i % 20000)));
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::verb, "w5"), 2);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::verb, "w19999"), 1);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::verb, "w20000"), 0);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "w5"), 0);
}

TEST_F(StoreTest, AppendingAWordHandedOutByTheStore) {
  vocabulary.appendWord(WordCategory::sust, "casa");
  // The argument points into the store that is about to grow. appendWord must cope with its own
  // storage moving while it still needs the word, and a hundred rounds give it occasion to. With
  // the first word that makes 101.
  for (int i = 0; i < 100; ++i) vocabulary.appendWord(WordCategory::sust, vocabulary.wordsOf(WordCategory::sust)[0]);
  EXPECT_EQ(vocabulary.lookupWord(WordCategory::sust, "casa"), 101);
  for (const std::string_view word : vocabulary.wordsOf(WordCategory::sust)) EXPECT_EQ(word, "casa");
}

// The names stand in the order of kDeclarationOrder, so one index serves both lists, and the
// mapping is checked in both directions. A new category needs its name here at the same position,
// or the loop would run past the end of the list.
TEST(RecordNameTest, NamesAndCategoriesMatch) {
  const std::vector<std::string_view> names = {"sust", "propio", "pronom",  "rel",    "art",
                                               "adj",  "adv",    "conjunc", "prepos", "verb"};
  for (int i = 0; i < kCategoryCount; ++i) {
    EXPECT_EQ(recordName(kDeclarationOrder[i]), names[i]);
    EXPECT_EQ(categoryNamed(names[i]), kDeclarationOrder[i]);
  }
  // The name must match exactly: a capital, a trailing blank or an empty text gives no category.
  EXPECT_EQ(categoryNamed("Sust"), std::nullopt);
  EXPECT_EQ(categoryNamed("sust "), std::nullopt);
  EXPECT_EQ(categoryNamed(""), std::nullopt);
}

TEST(CategoryNamesTest, DisplayAndPromptNames) {
  // The display name of sust carries a trailing blank that its prompt name lacks, so the two
  // cannot be exchanged.
  EXPECT_EQ(displayName(WordCategory::sust), "sustantivo ");
  EXPECT_EQ(promptName(WordCategory::sust), "sustantivo");
  EXPECT_EQ(promptName(WordCategory::propio), "nombre propio");
  EXPECT_EQ(displayName(WordCategory::conjunc), "conjunción"_cp437);
  EXPECT_EQ(promptName(WordCategory::prepos), "preposición"_cp437);
  EXPECT_EQ(displayName(WordCategory::art), "artículo"_cp437);
}

// A stem of nullopt means that the word has no infinitive ending, which differs from the empty
// stem: "ir" is all ending and gives "", while "r" gives nullopt.
struct StemCase {
  std::string_view word;
  std::optional<std::string> stem;
};

TEST(VerbStemTest, Cases) {
  // The ending must be in lower case, though the stem may have capitals: "Cantar" gives "Cant" but
  // "CANTAR" gives nothing. "oír" shows that an accented í also starts an ending.
  const StemCase cases[] = {
      // clang-format off
      {"cantar", "cant"}, {"comer", "com"}, {"vivir", "viv"}, {"bar", "b"}, {"ir", ""},
      {"r", std::nullopt}, {"", std::nullopt}, {"canta", std::nullopt}, {"CANTAR", std::nullopt},
      {"Cantar", "Cant"}, {"oír"_cp437, "o"},
      // clang-format on
  };
  for (const StemCase& c : cases) EXPECT_EQ(verbStem(c.word), c.stem) << c.word;
}

}  // namespace
}  // namespace querval
