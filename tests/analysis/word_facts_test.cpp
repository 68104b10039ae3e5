/*
 * Checks that factsOf answers for the vocabulary as it stands at the call. The tests ask the same
 * words again after a change, in two vocabularies by turns, and among thousands of others, so an
 * answer kept too long or for the wrong vocabulary would fail. The last test takes isNominalForm,
 * isModifierForm and isVerbForm as its measure.
 */
#include "analysis/word_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/word_forms.h"

namespace querval {
namespace {

TEST(WordFactsTest, FollowTheVocabularyThroughEveryChange) {
  Vocabulary vocabulary;
  // Asked while still false, so that a kept "no" would show after the append.
  EXPECT_FALSE(factsOf(vocabulary, "perros").nominalForm);
  vocabulary.appendWord(WordCategory::sust, "perro");
  EXPECT_TRUE(factsOf(vocabulary, "perros").nominalForm);
  EXPECT_TRUE(factsOf(vocabulary, "perro").isStored(WordCategory::sust));

  vocabulary.clearVocabulary();
  EXPECT_FALSE(factsOf(vocabulary, "perros").nominalForm);
  EXPECT_FALSE(factsOf(vocabulary, "perro").isStored(WordCategory::sust));
  EXPECT_FALSE(factsOf(vocabulary, "cantamos").verbForm);

  const Vocabulary::Record records[] = {{WordCategory::verb, "cant"}, {WordCategory::adj, "alto"}};
  vocabulary.appendWords(records);
  EXPECT_TRUE(factsOf(vocabulary, "cantamos").verbForm);
  EXPECT_TRUE(factsOf(vocabulary, "altos").modifierForm);
}

TEST(WordFactsTest, EachVocabularyAnswersForItself) {
  Vocabulary nouns;
  Vocabulary verbs;
  nouns.appendWord(WordCategory::sust, "canto");
  verbs.appendWord(WordCategory::verb, "cant");  // the stem, as the file stores it
  // The second round asks once both vocabularies have answered for the same word.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(factsOf(nouns, "canto").isStored(WordCategory::sust));
    EXPECT_FALSE(factsOf(nouns, "canto").verbForm);
    EXPECT_FALSE(factsOf(verbs, "canto").isStored(WordCategory::sust));
    EXPECT_TRUE(factsOf(verbs, "canto").verbForm);
  }
}

// More distinct words than are kept at once, each asked twice: the answers
// are those of the word tests themselves.
TEST(WordFactsTest, KeptFactsAreTheWordTestsAnswers) {
  Vocabulary vocabulary;
  vocabulary.appendWord(WordCategory::sust, "casa1");
  vocabulary.appendWord(WordCategory::verb, "am2");
  vocabulary.appendWord(WordCategory::art, "el3");
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 40000; ++i) {
      // The digits run from 0 to 6, so the same 21 words keep coming back; "casa1s", "am2" and
      // "el3s" lie on stored entries.
      const std::string number = std::to_string(i % 7);
      for (const std::string& word : {"casa" + number + "s", "am" + number, "el" + number + "s"}) {
        const WordFacts facts = factsOf(vocabulary, word);
        ASSERT_EQ(facts.nominalForm, isNominalForm(vocabulary, word)) << word;
        ASSERT_EQ(facts.modifierForm, isModifierForm(vocabulary, word)) << word;
        ASSERT_EQ(facts.verbForm, isVerbForm(vocabulary, word)) << word;
      }
      // 40000 words that are asked once a round and never stored.
      const std::string distinct = "palabra" + std::to_string(i);
      ASSERT_FALSE(factsOf(vocabulary, distinct).isStored(WordCategory::sust)) << distinct;
    }
  }
}

}  // namespace
}  // namespace querval
