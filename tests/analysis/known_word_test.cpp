/*
 * Checks isKnownWord against a vocabulary of one word in each of eight categories, with words it
 * must take and near misses it must refuse.
 */
#include "analysis/known_word.h"

#include <gtest/gtest.h>

namespace querval {
namespace {

TEST(KnownWord, AcceptsWhatTheWordTestsAcceptAndNothingElse) {
  Vocabulary vocabulary;
  vocabulary.appendWord(WordCategory::sust, "perro");
  vocabulary.appendWord(WordCategory::propio, "Juan");
  vocabulary.appendWord(WordCategory::art, "el");
  vocabulary.appendWord(WordCategory::adj, "grande");
  vocabulary.appendWord(WordCategory::rel, "que");
  vocabulary.appendWord(WordCategory::verb, "cant");
  vocabulary.appendWord(WordCategory::conjunc, "y");
  vocabulary.appendWord(WordCategory::prepos, "de");
  for (std::string_view word : {"perro", "perros", "grandes", "que", "canto", "y", "de"})
    EXPECT_TRUE(isKnownWord(vocabulary, word)) << word;
  // Case counts, so "juan" and "Que" fail beside the stored "Juan" and "que", and so does a
  // trailing blank.
  for (std::string_view word : {"juan", "Juanito", "els ", "eles", ".", "", "Que"})
    EXPECT_FALSE(isKnownWord(vocabulary, word)) << word;
}

}  // namespace
}  // namespace querval
