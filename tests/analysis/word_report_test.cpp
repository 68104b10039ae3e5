/*
 * Checks the Spanish name categoryName gives a word from its facts. Each test fills a vocabulary,
 * asks factsOf about a word and compares the name whole, so the blank that ends "sustantivo "
 * counts. The cases with several categories fix the order of the alternatives and what happens
 * when none holds.
 */
#include "analysis/word_report.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "console/cp437.h"

namespace querval {
namespace {

using W = WordCategory;

struct NameCase {
  std::string_view word;
  std::initializer_list<W> storedIn;
  std::string_view name;
};

TEST(CategoryName, TakesTheFirstAlternativeThatHolds) {
  const std::initializer_list<NameCase> cases = {
      {"perro", {W::sust}, "sustantivo "},
      {"Juan", {W::propio}, "nombre propio"},
      {"yo", {W::pronom}, "pronombre"},
      {"que", {W::rel}, "relativo"},
      {"el", {W::art}, "artículo"_cp437},
      {"rojo", {W::adj}, "adjetivo"},
      {"bien", {W::adv}, "adverbio"},
      {"y", {W::conjunc}, "conjunción"_cp437},
      {"de", {W::prepos}, "preposición"_cp437},
      {"cantar", {W::verb}, "verbo"},
      {".", {}, "palabra desconocida"},
      // Two or three categories: the earliest alternative names the word.
      {"vino", {W::sust, W::verb}, "sustantivo "},
      {"joven", {W::sust, W::adj}, "sustantivo "},
      {"como", {W::rel, W::conjunc}, "relativo"},
      {"sobre", {W::prepos, W::sust, W::adv}, "sustantivo "},
      {"bajo", {W::adj, W::prepos}, "adjetivo"},
      // Two of one group exclude each other and fall through to later ones.
      {"Rosa", {W::sust, W::propio}, "palabra desconocida"},
      {"uno", {W::art, W::pronom, W::sust}, "artículo"_cp437},
      {"todo", {W::art, W::adj, W::adv}, "palabra desconocida"},
      {"cuanto", {W::propio, W::pronom, W::rel}, "relativo"},
      {"mas", {W::adj, W::adv, W::conjunc}, "conjunción"_cp437},
  };
  for (const NameCase& c : cases) {
    // New for each case, so that no word of an earlier one counts.
    Vocabulary vocabulary;
    for (W category : c.storedIn) vocabulary.appendWord(category, c.word);
    EXPECT_EQ(categoryName(factsOf(vocabulary, c.word)), c.name) << c.word;
  }
}

TEST(CategoryName, NamesFormsThatAreNotStoredByTheirGroupsFirstName) {
  Vocabulary vocabulary;
  vocabulary.appendWord(W::propio, "Juan");
  vocabulary.appendWord(W::pronom, "él"_cp437);
  vocabulary.appendWord(W::adj, "grande");
  for (std::string_view verb : {"coger", "cog", "no_cog"}) vocabulary.appendWord(W::verb, verb);
  EXPECT_EQ(categoryName(factsOf(vocabulary, "Juanes")), "sustantivo ");
  EXPECT_EQ(categoryName(factsOf(vocabulary, "éles"_cp437)), "sustantivo ");
  // The form comes from an adjective, yet its group's first name is "artículo".
  EXPECT_EQ(categoryName(factsOf(vocabulary, "grandes")), "artículo"_cp437);
  EXPECT_EQ(categoryName(factsOf(vocabulary, "coge")), "verbo");
  // Found as the stored "no_cog" plus an ending.
  EXPECT_EQ(categoryName(factsOf(vocabulary, "no_cogemos")), "verbo");
}

}  // namespace
}  // namespace querval
