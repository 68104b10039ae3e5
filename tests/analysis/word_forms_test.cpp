/*
 * Holds two implementations of the word form tests to the same answers: the indexed one under test
 * and a literal one from the test support. Hand-written cases give a word with its expected
 * answer, and expectCases puts both implementations to it over one vocabulary. The random fixture
 * has no expected answers: it fills a small vocabulary, derives words close to the stored ones and
 * takes the literal answer as the right one. Words are CP437 bytes throughout, so an accented
 * letter is one byte.
 */
#include "analysis/word_forms.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "literal_word_forms.h"

namespace querval {
namespace {

using test_support::literalIsModifierForm;
using test_support::literalIsNominalForm;
using test_support::literalIsStoredModifier;
using test_support::literalIsStoredNominal;
using test_support::literalIsVerbForm;

void store(Vocabulary& vocabulary, WordCategory category, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) vocabulary.appendWord(category, word);
}

struct FormCase {
  std::string_view word;
  bool expected;
};

// Checks the indexed test and the literal one against the expected answer.
template <typename Indexed, typename Literal>
void expectCases(const Vocabulary& vocabulary, Indexed indexed, Literal literal,
                 std::initializer_list<FormCase> cases) {
  for (const FormCase& c : cases) {
    // The word is in CP437, whose accented bytes would not be valid UTF-8 in a failure message.
    const std::string shown = cp437ToUtf8(c.word);
    EXPECT_EQ(indexed(vocabulary, c.word), c.expected) << "indexed, word \"" << shown << "\"";
    EXPECT_EQ(literal(vocabulary, c.word), c.expected) << "literal, word \"" << shown << "\"";
  }
}

class NounAndAdjectiveForms : public ::testing::Test {
 protected:
  NounAndAdjectiveForms() {
    // Singulars for the endings that the plural patterns treat apart: z, ón, d, r and a vowel. The
    // j of "reloj" has no pattern of its own and gets by on plain "es".
    store(vocabulary, WordCategory::sust, {"luz", "canción"_cp437, "reloj", "ciudad", "abuelo", "flor"});
    store(vocabulary, WordCategory::propio, {"Juan"});
    store(vocabulary, WordCategory::pronom, {"él"_cp437});
    store(vocabulary, WordCategory::adj, {"grande", "azul"});
    store(vocabulary, WordCategory::art, {"el"});
  }
  Vocabulary vocabulary;
};

TEST_F(NounAndAdjectiveForms, NominalFormsFollowThePluralPatterns) {
  // A plural holds when undoing one pattern gives a stored word: "luces" less "ces" plus "z" is
  // "luz", and "canciones" less "ones" plus "ón" is "canción". One pattern is undone, not two, so
  // "abueloss" stops at "abuelos", which is not stored. Bytes are compared exactly: "Abuelos"
  // leads to "Abuelo" with its capital, and the é of "cancionés" does not match the e of "es".
  expectCases(vocabulary, isNominalForm, literalIsNominalForm,
              {{"luz", true},
               {"luces", true},  // pattern 1
               {"luzes", true},  // pattern 8
               {"luzs", true},   // pattern 7
               {"canción"_cp437, true},
               {"canciones", true},        // pattern 2 drops the accent
               {"canciónes"_cp437, true},  // pattern 8
               {"cancións"_cp437, true},   // pattern 7
               {"cancionés"_cp437, false},
               {"ciudades", true},   // pattern 3
               {"relojes", true},    // pattern 8 only
               {"flores", true},     // pattern 5
               {"abuelos", true},    // pattern 7
               {"abueloss", false},  // a plural of a plural
               {"abueloes", true},
               {"Abuelos", false},  // a capitalised plural
               {"abuelo ", false},
               {"Juanes", true},  // a proper name's plural
               {"Juans", true},
               {"éles"_cp437, true},  // a pronoun's plural
               {"azules", false},     // azul is only an adjective
               {"grandes", false},
               {"s", false},
               {"es", false},
               {"", false}});
}

TEST_F(NounAndAdjectiveForms, ModifierFormsAreStoredWordsOrThemPlusS) {
  // The single rule here cuts one final s: "azules" gives "azule", which is not stored, while
  // "azuls" gives "azul" and holds. "s" alone gives the empty word, which this vocabulary lacks.
  expectCases(vocabulary, isModifierForm, literalIsModifierForm,
              {{"grande", true},
               {"grandes", true},
               {"azul", true},
               {"azules", false},  // no "es" for modifiers
               {"azuls", true},
               {"els", true},
               {"Grandes", false},
               {"grandess", false},
               {"abuelos", false},
               {"s", false}});
}

TEST_F(NounAndAdjectiveForms, StoredTestsLookInTheirOwnGroupOnly) {
  expectCases(vocabulary, isStoredNominal, literalIsStoredNominal,
              {{"luz", true}, {"Juan", true}, {"él"_cp437, true}, {"luces", false}, {"grande", false}});
  expectCases(vocabulary, isStoredModifier, literalIsStoredModifier,
              {{"grande", true}, {"el", true}, {"grandes", false}, {"luz", false}});
}

// An empty stored word is an ordinary entry, so a bare ending is a form of it: "es" less "es"
// leaves the empty word. "ces" would need a stored "z" and "ones" a stored "ón", so those stay
// false.
TEST(EmptyStoredWord, MakesSAndEsNominalAndSModifier) {
  Vocabulary vocabulary;
  store(vocabulary, WordCategory::sust, {""});
  store(vocabulary, WordCategory::adv, {""});
  expectCases(vocabulary, isNominalForm, literalIsNominalForm,
              {{"", true}, {"s", true}, {"es", true}, {"ces", false}, {"ones", false}, {"des", false}, {"res", false}});
  expectCases(vocabulary, isModifierForm, literalIsModifierForm, {{"", true}, {"s", true}, {"es", false}});
}

TEST(ShortSingulars, OnlyMakeThePluralsTheirPatternsAllow) {
  Vocabulary vocabulary;
  // Singulars about as short as the patterns allow: "ones" less "ones" plus "ón" is "ón" itself.
  // "es" would need a stored "" or "e".
  store(vocabulary, WordCategory::sust, {"ón"_cp437, "z", "n", "a"});
  expectCases(vocabulary, isNominalForm, literalIsNominalForm,
              {{"ones", true},  // "ón" is just long enough for pattern 2
               {"ces", true},
               {"nes", true},
               {"aes", true},  // pattern 6 (and 8)
               {"as", true},
               {"es", false}});
}

// With cantar and coger added from the main menu (infinitive, stem and
// negated stem), and tener with its stem.
class VerbForms : public ::testing::Test {
 protected:
  VerbForms() {
    store(vocabulary, WordCategory::verb, {"cantar", "cant", "no_cant", "coger", "cog", "no_cog", "tener", "ten"});
  }
  Vocabulary vocabulary;
};

TEST_F(VerbForms, StoredEntriesFollowedByAnEnding) {
  // A form is a stored entry followed by an ending, whichever conjugation the ending comes from:
  // "cant" + "ieron", "cog" + "e", "no_cant" + "o", and "cantar" + "a" for "cantara". "tenemos" is
  // "ten" + "emos", but "tengo" would need an entry "teng".
  expectCases(vocabulary, isVerbForm, literalIsVerbForm,
              {{"canto", true},
               {"cantas", true},
               {"cantaba", true},
               {"cantábamos"_cp437, true},
               {"cantamos", true},
               {"cantaron", true},
               {"cantaré"_cp437, true},
               {"cantaría"_cp437, true},
               {"cantando", true},
               {"cantado", true},
               {"cantar", true},
               {"cant", true},
               {"coge", true},
               {"cantieron", true},  // endings cross conjugations
               {"cantiendo", true},
               {"cantara", true},  // the infinitive takes endings too
               {"cantábais"_cp437, true},
               {"cantabais", false},  // the table has only the accented form
               {"no_canto", true},
               {"cantarlo", false},  // no attached pronouns
               {"tengo", false},     // irregular
               {"tenemos", true},
               {"Canto", false},
               {"cantó"_cp437, true},
               {"canti", false},
               {"", false}});
}

TEST(VerbFormsFromTheDialog, HaveNoNegatedForms) {
  Vocabulary vocabulary;
  store(vocabulary, WordCategory::verb, {"cantar", "cant", "cantamos"});
  expectCases(vocabulary, isVerbForm, literalIsVerbForm,
              {{"no_canto", false}, {"canto", true}, {"cantamos", true}, {"cantamoso", true}, {"tengo", false}});
  // The vocabulary has answered queries by now, and the new stem must still count, so an index
  // built earlier may not go stale: "teng" + "o" turns "tengo" from false to true.
  store(vocabulary, WordCategory::verb, {"teng"});
  expectCases(vocabulary, isVerbForm, literalIsVerbForm, {{"tengo", true}});
}

// Random small vocabularies and words built from their stored words, with a
// fixed seed: the indexed tests must answer as the literal ones do.
class RandomVocabularies : public ::testing::Test {
 protected:
  // The fixture is built anew for a test, so the sequence starts from this seed again. The
  // standard fixes the engine's output but not the distribution's, so another standard library may
  // draw other words.
  std::mt19937 random{20240611};

  // A number from 0 to n - 1; n must be at least 1, or the range is empty.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  template <typename T>
  T pick(const std::vector<T>& items) {
    return items[below(static_cast<int>(items.size()))];
  }

  // Short words over the letters that the patterns and endings look at.
  std::string randomWord() {
    // clang-format off
    static const std::vector<std::string> pieces = {
        "a", "e", "i", "o", "s", "z", "d", "r", "l", "m", "n", "c", "on", "es", "ab", "_",
        std::string("ó"_cp437), std::string("á"_cp437), std::string("í"_cp437), std::string("é"_cp437)};
    std::string word;
    for (int length = below(4); length > 0; --length) word += pick(pieces);
    return word;
    // clang-format on
  }

  std::string cutEnd(std::string word) {
    // Up to two bytes, but no more than the word has: a size below zero would wrap round to a huge
    // one.
    const int cut = std::min<int>(below(3), static_cast<int>(word.size()));
    word.resize(word.size() - cut);
    return word;
  }

  void fill(Vocabulary& vocabulary) {
    for (int count = below(8); count > 0; --count) {
      const std::string word = randomWord();
      const auto category = kDeclarationOrder[below(kCategoryCount)];
      vocabulary.appendWord(category, word);
      // About half the verbs also get their stem, so verbs with and without one both occur.
      // verbStem may give nothing for a random word.
      if (category == WordCategory::verb && below(2) == 0) {
        if (const auto stem = verbStem(word)) vocabulary.appendWord(WordCategory::verb, *stem);
      }
    }
  }

  std::vector<std::string> storedWords(const Vocabulary& vocabulary) {
    // Starting with the empty word keeps the list from being empty when fill() stored nothing,
    // which pick() relies on, and yields bare endings such as "es" as test words.
    std::vector<std::string> words{""};
    for (WordCategory category : kDeclarationOrder)
      for (std::string_view word : vocabulary.wordsOf(category)) words.emplace_back(word);
    return words;
  }

  std::string wordToTest(const std::vector<std::string>& stored) {
    static const std::vector<std::string> pluralEndings = {"", "s", "es", "ces", "ones", "des", "res", "ss"};
    std::string base = pick(stored);
    // One draw in four ignores the stored word. The others build on it: a cut end with a plural
    // ending, as "luz" less one letter plus "ces" gives "luces"; a verb ending added whole; and
    // the same cut short, which gives near misses.
    switch (below(4)) {
      case 0: return randomWord();
      case 1: return cutEnd(base) + pick(pluralEndings);
      case 2: return base + std::string(test_support::kLiteralVerbEndings[below(75)]);
      default: return cutEnd(base + std::string(test_support::kLiteralVerbEndings[below(75)]));
    }
  }
};

TEST_F(RandomVocabularies, IndexedTestsAnswerAsTheLiteralOnes) {
  int nominal = 0, modifier = 0, verb = 0;  // the yes answers, so the cases are not all trivial noes
  for (int round = 0; round < 400; ++round) {
    Vocabulary vocabulary;
    fill(vocabulary);
    const auto stored = storedWords(vocabulary);
    for (int i = 0; i < 25; ++i) {
      const std::string word = wordToTest(stored);
      const std::string shown = cp437ToUtf8(word);
      ASSERT_EQ(isStoredNominal(vocabulary, word), literalIsStoredNominal(vocabulary, word)) << shown;
      ASSERT_EQ(isStoredModifier(vocabulary, word), literalIsStoredModifier(vocabulary, word)) << shown;
      const bool isNominal = literalIsNominalForm(vocabulary, word);
      const bool isModifier = literalIsModifierForm(vocabulary, word);
      const bool isVerb = literalIsVerbForm(vocabulary, word);
      ASSERT_EQ(isNominalForm(vocabulary, word), isNominal) << shown;
      ASSERT_EQ(isModifierForm(vocabulary, word), isModifier) << shown;
      ASSERT_EQ(isVerbForm(vocabulary, word), isVerb) << shown;
      nominal += isNominal;
      modifier += isModifier;
      verb += isVerb;
    }
  }
  // The 400 rounds of 25 words make 10,000 answers of a kind, so generators that drifted to mostly
  // unrelated words would show here.
  EXPECT_GT(nominal, 300);
  EXPECT_GT(modifier, 300);
  EXPECT_GT(verb, 300);
}

}  // namespace
}  // namespace querval
