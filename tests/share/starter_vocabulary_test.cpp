// The starter vocabulary share/analisis.len, loaded with the program's own
// loader and judged by the program's own word tests, report names, grammar
// and drawing: its layout (sorted, verbs in groups with their negated
// records), the words it stores in two categories, the words that must not
// turn into verb forms, and tables of words and school sentences with the
// names and trees a school grammar expects of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/tokenizer.h"
#include "analysis/word_facts.h"
#include "analysis/word_forms.h"
#include "analysis/word_report.h"
#include "app/text_analysis.h"
#include "console/cp437.h"
#include "share/share_file.h"
#include "syntax/grammar.h"
#include "syntax/testing.h"
#include "vocabulary/category_names.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

using W = WordCategory;

std::string cp437(std::string_view utf8) { return utf8ToCp437(utf8).text; }

// The key a Spanish word list is sorted by: case and accents do not count
// and ñ comes after every other n; words with the same key go in byte order.
std::string collationKey(std::string_view word) {
  std::string key;
  for (const char byte : word) {
    switch (static_cast<unsigned char>(byte)) {
      // clang-format off
      case 0xA0: key += 'a'; break;                        // á
      case 0x82: case 0x90: key += 'e'; break;             // é É
      case 0xA1: key += 'i'; break;                        // í
      case 0xA2: key += 'o'; break;                        // ó
      case 0xA3: case 0x81: case 0x9A: key += 'u'; break;  // ú ü Ü
      case 0xA4: case 0xA5: key += "n~"; break;            // ñ Ñ
      default: key += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
        // clang-format on
    }
  }
  return key;
}

bool sortsBefore(std::string_view a, std::string_view b) {
  const std::string keyA = collationKey(a), keyB = collationKey(b);
  return keyA != keyB ? keyA < keyB : a < b;
}

// The verb records of one infinitive: the infinitive, then either its stem
// and negated stem or its negated infinitive, then pairs of an irregular
// stem or form and its negated twin.
struct VerbGroup {
  std::string_view infinitive;
  std::vector<std::string_view> records;  // the records that are not negated, the infinitive first
};

bool isInfinitive(std::string_view record) { return record.ends_with('r'); }

// The groups in file order; a record out of place is reported as a fault.
std::vector<VerbGroup> verbGroups(std::span<const std::string_view> verbs, std::vector<std::string>& faults) {
  std::vector<VerbGroup> groups;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < verbs.size() ? verbs[k] : std::string_view(); };
  while (i < verbs.size()) {
    const std::string_view infinitive = verbs[i];
    if (!isInfinitive(infinitive)) {
      faults.push_back("not in a group: " + cp437ToUtf8(infinitive));
      ++i;
      continue;
    }
    VerbGroup group{infinitive, {infinitive}};
    const std::optional<std::string> stem = verbStem(infinitive);
    if (stem && at(i + 1) == *stem && at(i + 2) == "no_" + *stem) {
      group.records.push_back(verbs[i + 1]);
      i += 3;
    } else if (at(i + 1) == "no_" + std::string(infinitive)) {
      i += 2;
    } else {
      faults.push_back("neither stem nor negated infinitive after " + cp437ToUtf8(infinitive));
      ++i;
    }
    while (i < verbs.size() && !isInfinitive(verbs[i])) {
      if (verbs[i].starts_with("no_") || at(i + 1) != "no_" + std::string(verbs[i])) {
        faults.push_back("no negated twin next to " + cp437ToUtf8(verbs[i]) + " of " + cp437ToUtf8(infinitive));
        ++i;
        continue;
      }
      group.records.push_back(verbs[i]);
      i += 2;
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

// The words stored in two categories on purpose, none of them in two
// categories of one group (noun, proper name, pronoun; article, adjective,
// adverb), which would leave the report without a name for them.
const std::map<std::string, std::set<W>>& chosenDoubles() {
  static const std::set<W> determinerAndPronoun = {W::art, W::pronom}, nounAndAdjective = {W::sust, W::adj},
                           nounAndAdverb = {W::sust, W::adv};
  static const std::map<std::string, std::set<W>> chosen = {
      // clang-format off
      // Before a noun the demonstratives and "todo" are determiners (the
      // drawing labels them MODIF); alone they are the subject's nucleus.
      // The report names them "pronombre", its first name that applies.
      {"este", determinerAndPronoun}, {"esta", determinerAndPronoun}, {"estos", determinerAndPronoun},
      {"estas", determinerAndPronoun}, {"ese", determinerAndPronoun}, {"esa", determinerAndPronoun},
      {"esos", determinerAndPronoun}, {"esas", determinerAndPronoun}, {"aquel", determinerAndPronoun},
      {"aquella", determinerAndPronoun}, {"aquellos", determinerAndPronoun}, {"aquellas", determinerAndPronoun},
      {"todo", determinerAndPronoun}, {"todos", determinerAndPronoun}, {"todas", determinerAndPronoun},
      // "bajo la mesa", "un niño bajo": named "adjetivo".
      {"bajo", {W::adj, W::prepos}},
      // Common nouns that are also a form of a common adjective; named
      // "sustantivo ", and so are their plurals.
      {"cara", nounAndAdjective}, {"cuadrado", nounAndAdjective}, {"cuarto", nounAndAdjective},
      {"frío", nounAndAdjective}, {"herida", nounAndAdjective}, {"joven", nounAndAdjective},
      {"jóvenes", nounAndAdjective}, {"lista", nounAndAdjective}, {"paciente", nounAndAdjective},
      {"pasado", nounAndAdjective}, {"plano", nounAndAdjective}, {"público", nounAndAdjective},
      // "por la mañana", "llega mañana".
      {"mañana", nounAndAdverb}, {"tarde", nounAndAdverb},
      // clang-format on
  };
  return chosen;
}

class StarterVocabulary : public testing::Test {
 protected:
  void SetUp() override {
    text_ = shareFile("analisis.len");
    ASSERT_FALSE(text_.empty());
    ASSERT_FALSE(loadVocabularyText(vocabulary_, text_).has_value());
    std::vector<std::string> faults;
    groups_ = verbGroups(vocabulary_.wordsOf(W::verb), faults);
  }

  std::string_view nameOf(std::string_view word) const { return categoryName(factsOf(vocabulary_, word)); }

  // Every word stored in a category other than verb.
  std::set<std::string_view> nonVerbWords() const {
    std::set<std::string_view> words;
    for (const W category : kDeclarationOrder)
      if (category != W::verb)
        for (const std::string_view word : vocabulary_.wordsOf(category)) words.insert(word);
    return words;
  }

  std::string text_;
  Vocabulary vocabulary_;
  std::vector<VerbGroup> groups_;
};

// ---------------------------------------------------------------------------
// The file.

TEST_F(StarterVocabulary, EveryLineIsOneRecordWithAPlainWord) {
  int lineNumber = 0;
  for (const std::string& line : linesOf(text_)) {
    ++lineNumber;
    const std::size_t open = line.find("(\"");
    ASSERT_NE(open, std::string::npos) << "line " << lineNumber;
    EXPECT_TRUE(categoryNamed(std::string_view(line).substr(0, open)).has_value()) << "line " << lineNumber;
    ASSERT_TRUE(line.ends_with("\")\r")) << "line " << lineNumber;
    const std::string_view word = std::string_view(line).substr(open + 2, line.size() - open - 5);
    EXPECT_FALSE(word.empty()) << "line " << lineNumber;
    EXPECT_EQ(word.find_first_of("\"\\\r "), std::string_view::npos) << "line " << lineNumber;
  }
}

TEST_F(StarterVocabulary, IsExactlyWhatSavingItWrites) {
  // Saving groups the records by category in declaration order, ends every
  // line in CR LF and writes no empty line.
  EXPECT_EQ(vocabularyText(vocabulary_), text_);
}

TEST_F(StarterVocabulary, ListsEveryCategoryButTheVerbsAlphabeticallyWithoutRepeats) {
  for (const W category : kDeclarationOrder) {
    if (category == W::verb) continue;
    const auto words = vocabulary_.wordsOf(category);
    for (std::size_t i = 1; i < words.size(); ++i)
      EXPECT_TRUE(sortsBefore(words[i - 1], words[i]))
          << recordName(category) << ": " << cp437ToUtf8(words[i - 1]) << " before " << cp437ToUtf8(words[i]);
  }
}

TEST_F(StarterVocabulary, StoresEveryVerbAsAGroupUnderItsInfinitiveInAlphabeticalOrder) {
  std::vector<std::string> faults;
  const std::vector<VerbGroup> groups = verbGroups(vocabulary_.wordsOf(W::verb), faults);
  EXPECT_EQ(faults, std::vector<std::string>{});
  for (std::size_t i = 1; i < groups.size(); ++i)
    EXPECT_TRUE(sortsBefore(groups[i - 1].infinitive, groups[i].infinitive))
        << cp437ToUtf8(groups[i - 1].infinitive) << " before " << cp437ToUtf8(groups[i].infinitive);
  const auto verbs = vocabulary_.wordsOf(W::verb);
  EXPECT_EQ(std::set<std::string_view>(verbs.begin(), verbs.end()).size(), verbs.size()) << "a verb record twice";
}

TEST_F(StarterVocabulary, HoldsAtLeastThreeThousandLemmas) {
  // Nouns, names and the closed classes count one word each; verbs count
  // their infinitives; adjectives their forms that end in neither -a nor -s
  // (bonito, grande, azul), which undercounts a little.
  std::size_t lemmas = groups_.size();
  for (const W category : {W::sust, W::propio, W::pronom, W::rel, W::art, W::adv, W::conjunc, W::prepos})
    lemmas += vocabulary_.wordsOf(category).size();
  std::size_t adjectives = 0;
  for (const std::string_view word : vocabulary_.wordsOf(W::adj))
    if (!word.ends_with('a') && !word.ends_with('s')) ++adjectives;
  lemmas += adjectives;
  EXPECT_GE(lemmas, 3000u);
  EXPECT_GE(vocabulary_.wordsOf(W::sust).size(), 1500u);
  EXPECT_GE(adjectives, 550u);
  EXPECT_GE(groups_.size(), 500u);
  EXPECT_GE(vocabulary_.wordsOf(W::propio).size(), 250u);
}

// The figures as the tutorial and the help write them: 9.569.
std::string spanishNumber(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

TEST_F(StarterVocabulary, TheTutorialAndTheHelpGiveTheFiguresOfTheFile) {
  const std::vector<std::string> tutorial = linesOf(shareFile("analisis.tut"));
  const auto onOneLine = [&](std::string_view label, std::size_t figure) {
    const std::string word = cp437(label), number = spanishNumber(figure);
    for (const std::string& line : tutorial) {
      const std::size_t at = line.find(word);
      if (at != std::string::npos && line.find(" " + number, at) != std::string::npos) return true;
    }
    return false;
  };
  const std::pair<std::string_view, W> table[] = {{"sustantivos", W::sust},     {"nombres propios", W::propio},
                                                  {"pronombres", W::pronom},    {"relativos", W::rel},
                                                  {"artículos", W::art},        {"adjetivos", W::adj},
                                                  {"adverbios", W::adv},        {"conjunciones", W::conjunc},
                                                  {"preposiciones", W::prepos}, {"verbos", W::verb}};
  for (const auto& [label, category] : table)
    EXPECT_TRUE(onOneLine(label, vocabulary_.wordsOf(category).size())) << label;
  const std::string lines = spanishNumber(linesOf(text_).size()) + " l" + cp437("í") + "neas";
  EXPECT_NE(shareFile("analisis.tut").find(lines), std::string::npos) << cp437ToUtf8(lines);
  EXPECT_NE(shareFile("analisis.hlp").find(lines), std::string::npos) << cp437ToUtf8(lines);
  EXPECT_NE(shareFile("analisis.tut").find("Verbos: " + spanishNumber(groups_.size())), std::string::npos);
}

TEST_F(StarterVocabulary, StoresEveryFormOfItsAdjectives) {
  // The modifier test would derive a plural in -s by itself, but the report
  // names such a derived form "artículo": every plural is stored, and so is
  // the feminine of an adjective in -o.
  const auto isAdjective = [&](const std::string& word) { return vocabulary_.contains(W::adj, word); };
  for (const std::string_view stored : vocabulary_.wordsOf(W::adj)) {
    const std::string word(stored);
    const std::string utf8 = cp437ToUtf8(word);
    if (std::string_view("aeiou\xA0\x82\xA1\xA2\xA3").find(word.back()) != std::string_view::npos) {
      EXPECT_TRUE(isAdjective(word + "s")) << utf8;
    }
    if (word.ends_with('o')) {
      const std::string stem = word.substr(0, word.size() - 1);
      EXPECT_TRUE(isAdjective(stem + "a") && isAdjective(stem + "as")) << utf8;
    }
  }
}

// ---------------------------------------------------------------------------
// Words in two categories.

TEST_F(StarterVocabulary, StoresOnlyTheChosenWordsInTwoCategories) {
  // Verb records are left out: a stored irregular form may be a noun too
  // (río, traje, vino), and the report then names it "sustantivo ".
  std::map<std::string, std::set<W>> categoriesOf;
  for (const W category : kDeclarationOrder)
    if (category != W::verb)
      for (const std::string_view word : vocabulary_.wordsOf(category))
        categoriesOf[cp437ToUtf8(word)].insert(category);
  std::map<std::string, std::set<W>> doubles;
  for (const auto& [word, categories] : categoriesOf)
    if (categories.size() > 1) doubles[word] = categories;
  EXPECT_EQ(doubles, chosenDoubles());
}

// ---------------------------------------------------------------------------
// Verb forms.

TEST_F(StarterVocabulary, CommonWordsThatShortStemsWouldTurnIntoVerbsAreNone) {
  // What stems such as v (ver), d (dar), ca (caer), le (leer), re (reír),
  // est (estar), sal (salir), par (parar) or the empty stem of ir would make
  // of ordinary words.
  for (const std::string_view utf8 :
       {"a",         "o",       "e",       "u",     "y",      "en",      "de",     "le",   "les",   "red",
        "vía",       "cada",    "cama",    "casa",  "sala",   "salas",   "salado", "esta", "este",  "esto",
        "estas",     "para",    "pared",   "entre", "sobre",  "bajo",    "tarde",  "duro", "doble", "bebé",
        "guardería", "alegría", "mentira", "costa", "varias", "sentado", "morado", "sol",  "solo",  "tos",
        "trono",     "orden",   "valor",   "salud", "señal",  "golpe",   "cruz",   "uno",  "una",   "unas",
        "caliente",  "alegre",  "día",     "dos",   "ir",     "id",      "ido",    "ve",   "da"}) {
    const std::string word = cp437(utf8);
    const bool meantAsVerb = utf8 == "ir" || utf8 == "ve" || utf8 == "da" || utf8 == "ido";
    EXPECT_EQ(isVerbForm(vocabulary_, word), meantAsVerb) << utf8;
  }
}

TEST_F(StarterVocabulary, OnlyTheChosenWordsOfOtherCategoriesAreNamedVerbo) {
  // Genuine forms of frequent verbs that are frequent adjectives too; the
  // report names them "verbo", its first name that applies. Past
  // participles (cerrado, dormido) are verb forms by their stems; their
  // feminine and plural forms are stored as adjectives and named so.
  const std::set<std::string> chosen = {
      // clang-format off
      "como",  "baja",    "bajas",  "completa", "completas", "completo", "corta",      "cortas",     "corto",
      "dura",  "duras",   "despierta", "despiertas", "despierto", "limpia", "limpias", "limpio", "llena",
      "llenas", "lleno",  "molesta", "molestas", "molesto",  "seca",     "secas",      "seco",       "viva",
      "vivas", "vivo"};
  // clang-format on
  std::set<std::string> named;
  for (const std::string_view word : nonVerbWords()) {
    if (nameOf(word) != "verbo") continue;
    const std::string utf8 = cp437ToUtf8(word);
    if (utf8.ends_with("ado") || utf8.ends_with("ido")) continue;
    named.insert(utf8);
  }
  EXPECT_EQ(named, chosen);
}

// ---------------------------------------------------------------------------
// Names in the word report.

bool isPluralOfAChosenDouble(std::string_view word) {
  const std::string utf8 = cp437ToUtf8(word);
  for (const auto& [chosen, categories] : chosenDoubles())
    if (utf8 == chosen + "s" || utf8 == chosen + "es") return true;
  return false;
}

TEST_F(StarterVocabulary, ReportNamesEveryWordStoredOnceAfterItsCategory) {
  std::map<std::string_view, int> categories;
  for (const W category : kDeclarationOrder)
    if (category != W::verb)
      for (const std::string_view word : vocabulary_.wordsOf(category)) ++categories[word];
  for (const W category : kDeclarationOrder) {
    if (category == W::verb) continue;
    for (const std::string_view word : vocabulary_.wordsOf(category)) {
      if (categories[word] > 1 || isVerbForm(vocabulary_, word) || isPluralOfAChosenDouble(word)) continue;
      EXPECT_EQ(nameOf(word), displayName(category)) << recordName(category) << " " << cp437ToUtf8(word);
    }
  }
}

TEST_F(StarterVocabulary, NamesTheWordsAsASchoolGrammarDoes) {
  struct Case {
    std::string_view word, name;
  };
  const Case cases[] = {
      // clang-format off
      // irregular forms that no ending reaches, and their negations
      {"es", "verbo"}, {"fue", "verbo"}, {"era", "verbo"}, {"está", "verbo"}, {"estás", "verbo"},
      {"estamos", "verbo"}, {"soy", "verbo"}, {"hay", "verbo"}, {"he", "verbo"}, {"voy", "verbo"},
      {"íbamos", "verbo"}, {"veo", "verbo"}, {"vio", "verbo"}, {"da", "verbo"}, {"doy", "verbo"},
      {"dieron", "verbo"}, {"tengo", "verbo"}, {"tuvo", "verbo"}, {"tendrás", "verbo"}, {"hago", "verbo"},
      {"hizo", "verbo"}, {"puedo", "verbo"}, {"pude", "verbo"}, {"dice", "verbo"}, {"dijeron", "verbo"},
      {"sé", "verbo"}, {"supo", "verbo"}, {"quiere", "verbo"}, {"quiso", "verbo"}, {"vengo", "verbo"},
      {"pongo", "verbo"}, {"salgo", "verbo"}, {"oigo", "verbo"}, {"oye", "verbo"}, {"sigue", "verbo"},
      {"sigo", "verbo"}, {"siente", "verbo"}, {"duerme", "verbo"}, {"durmió", "verbo"}, {"pide", "verbo"},
      {"pidió", "verbo"}, {"vuelve", "verbo"}, {"juega", "verbo"}, {"jugué", "verbo"}, {"cuenta", "sustantivo "},
      {"mueve", "verbo"}, {"cierra", "verbo"}, {"empiezo", "verbo"}, {"empecé", "verbo"}, {"piensa", "verbo"},
      {"conozco", "verbo"}, {"lee", "verbo"}, {"leyó", "verbo"}, {"trae", "verbo"}, {"trajo", "verbo"},
      {"cae", "verbo"}, {"cayó", "verbo"}, {"huelen", "verbo"}, {"vuela", "verbo"}, {"muere", "verbo"},
      {"ríe", "verbo"}, {"busqué", "verbo"}, {"construye", "verbo"}, {"envía", "verbo"}, {"no_es", "verbo"},
      {"no_fue", "verbo"}, {"no_hay", "verbo"}, {"no_tengo", "verbo"}, {"no_coge", "verbo"},
      {"no_cantamos", "verbo"},
      // words that short stems made verb forms before
      {"le", "pronombre"}, {"red", "sustantivo "}, {"vía", "sustantivo "}, {"de", "preposición"},
      {"en", "preposición"}, {"a", "preposición"}, {"o", "conjunción"}, {"para", "preposición"},
      {"entre", "preposición"}, {"sobre", "preposición"}, {"bajo", "adjetivo"}, {"ca", "palabra desconocida"},
      // plurals that the rules do not make, and the ones they do
      {"exámenes", "sustantivo "}, {"jóvenes", "sustantivo "}, {"jardines", "sustantivo "},
      {"autobuses", "sustantivo "}, {"lunes", "sustantivo "}, {"luces", "sustantivo "},
      {"canciones", "sustantivo "}, {"ciudades", "sustantivo "}, {"árboles", "sustantivo "},
      {"bonitas", "adjetivo"}, {"azules", "adjetivo"}, {"felices", "adjetivo"}, {"españolas", "adjetivo"},
      {"franceses", "adjetivo"}, {"grandes", "adjetivo"},
      // the closed classes
      {"el", "artículo"}, {"los", "artículo"}, {"lo", "artículo"}, {"mi", "artículo"}, {"mis", "artículo"},
      {"muchos", "artículo"}, {"dos", "artículo"}, {"este", "pronombre"}, {"eso", "pronombre"},
      {"yo", "pronombre"}, {"nosotros", "pronombre"}, {"se", "pronombre"}, {"nada", "pronombre"},
      {"que", "relativo"}, {"donde", "relativo"}, {"y", "conjunción"}, {"porque", "conjunción"},
      {"muy", "adverbio"}, {"no", "adverbio"}, {"mucho", "adverbio"}, {"ayer", "adverbio"},
      {"rápidamente", "adverbio"}, {"Madrid", "nombre propio"}, {"María", "nombre propio"},
      // common nouns and adjectives of school sentences
      {"periódico", "sustantivo "}, {"fútbol", "sustantivo "}, {"familia", "sustantivo "},
      {"gente", "sustantivo "}, {"policía", "sustantivo "}, {"televisión", "sustantivo "},
      {"interesante", "adjetivo"}, {"cansada", "adjetivo"}, {"cerrada", "adjetivo"},
      // genuine forms named by the report's first alternative
      {"como", "verbo"}, {"limpia", "verbo"}, {"cerrado", "verbo"}, {"cuento", "sustantivo "},
      // verb forms by accident that cannot be helped: es, vas, son and
      // deber must be stored, and their endings make these words verb
      // forms too; the report names them after their own category
      {"esa", "pronombre"}, {"ese", "pronombre"}, {"eso", "pronombre"}, {"esas", "pronombre"},
      {"vaso", "sustantivo "}, {"sonido", "sustantivo "}, {"deberes", "sustantivo "},
      // clang-format on
  };
  for (const Case& c : cases) EXPECT_EQ(cp437ToUtf8(nameOf(cp437(c.word))), c.name) << c.word;
}

// ---------------------------------------------------------------------------
// School sentences, analysed as from the command line.

// The number of complete parses of a sentence, and whether the search for
// them all ran out of the given budget of steps.
struct ParseCount {
  int parses = 0;
  bool budgetSpent = false;
};

ParseCount countParses(const Vocabulary& vocabulary, std::string_view sentence, std::uint64_t budget) {
  // clang-format off
  std::pmr::monotonic_buffer_resource arena;
  SentenceWords words(&arena);
  std::string_view rest = sentence;
  while (const auto token = nextToken(rest)) {
    words.words.push_back(token->text);
    words.columns.push_back(kFirstWordColumn);  // the search does not read the columns
    words.facts.push_back(factsOf(vocabulary, token->text));
    rest = token->rest;
  }
  ParseCount count;
  const SearchEnd end = searchParses(words, arena, [&](const Parse&) {
    ++count.parses;
    return false;
  }, budget);
  count.budgetSpent = end == SearchEnd::budgetSpent;
  return count;
  // clang-format on
}

TEST_F(StarterVocabulary, KnowsTheWordsOfSchoolSentencesAndDrawsWhatTheGrammarCovers) {
  struct Case {
    std::string_view sentence;
    std::string_view tree;  // the labelled-bracket notation; empty: not recognised
  };
  const Case cases[] = {
      // clang-format off
      {"mi abuelo coge el abrigo",
       "[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]"},
      {"el profesor explica el problema",
       "[O [SN [MODIF el] [NúCL profesor]] [SV [VERBO explica] [COMPL [MODIF el] [SUST problema]]]]"},
      {"mi padre lee el periódico",
       "[O [SN [MODIF mi] [NúCL padre]] [SV [VERBO lee] [COMPL [MODIF el] [SUST periódico]]]]"},
      {"la maestra corrige los exámenes",
       "[O [SN [MODIF la] [NúCL maestra]] [SV [VERBO corrige] [COMPL [MODIF los] [SUST exámenes]]]]"},
      {"los jóvenes juegan al baloncesto",
       "[O [SN [MODIF los] [NúCL jóvenes]] [SV [VERBO juegan] [COMPL [PREP al] [* baloncesto]]]]"},
      {"el gato duerme en el sofá",
       "[O [SN [MODIF el] [NúCL gato]] [SV [VERBO duerme] [COMPL [MODIF en] [MODIF el] [NúCL sofá]]]]"},
      {"la luna es blanca", "[O [SN [MODIF la] [NúCL luna]] [SV [VERBO es] [PN [ADJ blanca]]]]"},
      {"el agua está fría", "[O [SN [MODIF el] [NúCL agua]] [SV [VERBO está] [PN [ADJ fría]]]]"},
      {"nosotros vamos al colegio", "[O [SN [NúCL nosotros]] [SV [VERBO vamos] [COMPL [PREP al] [* colegio]]]]"},
      {"tú eres mi amigo", "[O [SN [NúCL tú]] [SV [VERBO eres] [COMPL [MODIF mi] [SUST amigo]]]]"},
      {"la película es muy divertida",
       "[O [SN [MODIF la] [NúCL película]] [SV [VERBO es] [COMPL [ADV muy] [DET divertida]]]]"},
      {"los niños ven la televisión",
       "[O [SN [MODIF los] [NúCL niños]] [SV [VERBO ven] [COMPL [MODIF la] [SUST televisión]]]]"},
      {"la policía busca al ladrón", "[O [SN [MODIF la] [NúCL policía]] [SV [VERBO busca] [COMPL [PREP al] [* ladrón]]]]"},
      {"mi familia vive en Madrid", "[O [SN [MODIF mi] [NúCL familia]] [SV [VERBO vive] [COMPL [PREP en] [* Madrid]]]]"},
      {"las flores huelen bien", "[O [SN [MODIF las] [NúCL flores]] [SV [VERBO huelen] [COMPL [ADV bien]]]]"},
      {"el niño mueve la mesa", "[O [SN [MODIF el] [NúCL niño]] [SV [VERBO mueve] [COMPL [MODIF la] [SUST mesa]]]]"},
      {"mi padre cierra la puerta",
       "[O [SN [MODIF mi] [NúCL padre]] [SV [VERBO cierra] [COMPL [MODIF la] [SUST puerta]]]]"},
      {"la clase empieza pronto", "[O [SN [MODIF la] [NúCL clase]] [SV [VERBO empieza] [COMPL [ADV pronto]]]]"},
      {"el viento trae la lluvia",
       "[O [SN [MODIF el] [NúCL viento]] [SV [VERBO trae] [COMPL [MODIF la] [SUST lluvia]]]]"},
      {"la manzana cae del árbol", "[O [SN [MODIF la] [NúCL manzana]] [SV [VERBO cae] [COMPL [PREP del] [* árbol]]]]"},
      {"el perro sigue al gato", "[O [SN [MODIF el] [NúCL perro]] [SV [VERBO sigue] [COMPL [PREP al] [* gato]]]]"},
      {"yo veo el mar", "[O [SN [NúCL yo]] [SV [VERBO veo] [COMPL [MODIF el] [SUST mar]]]]"},
      {"yo doy un paseo", "[O [SN [NúCL yo]] [SV [VERBO doy] [COMPL [MODIF un] [SUST paseo]]]]"},
      {"el pájaro vuela alto", "[O [SN [MODIF el] [NúCL pájaro]] [SV [VERBO vuela] [PN [ADJ alto]]]]"},
      {"el examen fue difícil", "[O [SN [MODIF el] [NúCL examen]] [SV [VERBO fue] [PN [ADJ difícil]]]]"},
      {"la fiesta era divertida", "[O [SN [MODIF la] [NúCL fiesta]] [SV [VERBO era] [PN [ADJ divertida]]]]"},
      {"estás cansado", "[O [SV [VERBO estás] [PN [ADJ cansado]]]]"},
      {"el niño se lava las manos",
       "[O [SN [MODIF el] [NúCL niño] [REFL se]] [SV [VERBO lava] [COMPL [MODIF las] [SUST manos]]]]"},
      {"mi hermana no_tiene frío", "[O [SN [MODIF mi] [NúCL hermana]] [SV [VERBO no_tiene] [COMPL [SUST frío]]]]"},
      {"el niño que llora tiene hambre",
       "[O [SN [MODIF el] [NúCL niño] [CLREL [REL que] [SV [VERBO llora]]]] [SV [VERBO tiene] [COMPL [SUST "
       "hambre]]]]"},
      {"la casa de mi abuela es vieja",
       "[O [SN [MODIF la] [NúCL casa] [SP [NEXO de] [COMPL [MODIF mi] [SUST abuela]]]] [SV [VERBO es] [PN [ADJ "
       "vieja]]]]"},
      {"yo como pan", "[O [SN [NúCL yo]] [SV [VERBO como] [COMPL [SUST pan]]]]"},
      {"la niña sonríe", "[O [SN [MODIF la] [NúCL niña]] [SV [VERBO sonríe]]]"},
      {"mi abuelo oye la radio", "[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO oye] [COMPL [MODIF la] [SUST radio]]]]"},
      {"mi madre hace la comida",
       "[O [SN [MODIF mi] [NúCL madre]] [SV [VERBO hace] [COMPL [MODIF la] [SUST comida]]]]"},
      {"el niño dice la verdad", "[O [SN [MODIF el] [NúCL niño]] [SV [VERBO dice] [COMPL [MODIF la] [SUST verdad]]]]"},
      {"el niño nada en la piscina",
       "[O [SN [MODIF el] [NúCL niño]] [SV [VERBO nada] [COMPL [MODIF en] [MODIF la] [NúCL piscina]]]]"},
      {"me gusta el chocolate", "[O [SN [NúCL me]] [SV [VERBO gusta] [COMPL [MODIF el] [SUST chocolate]]]]"},
      {"hay pan", "[O [SV [VERBO hay] [COMPL [SUST pan]]]]"},
      {"mi madre limpia la casa", "[O [SN [MODIF mi] [NúCL madre]] [SV [VERBO limpia] [COMPL [MODIF la] [SUST casa]]]]"},
      {"la casa está limpia", "[O [SN [MODIF la] [NúCL casa]] [SV [VERBO está] [PN [ADJ limpia]]]]"},
      {"ese libro es mío", "[O [SN [MODIF ese] [NúCL libro]] [SV [VERBO es] [PN [ADJ mío]]]]"},
      {"eso es verdad", "[O [SN [NúCL eso]] [SV [VERBO es] [COMPL [SUST verdad]]]]"},
      {"todos los niños cantan", "[O [SN [MODIF todos] [MODIF los] [NúCL niños]] [SV [VERBO cantan]]]"},
      {"el vaso está lleno", "[O [SN [MODIF el] [NúCL vaso]] [SV [VERBO está] [PN [ADJ lleno]]]]"},
      {"el bebé duerme", "[O [SN [MODIF el] [NúCL bebé]] [SV [VERBO duerme]]]"},
      // "no" alone is a word of the subject; no_come ties it to the verb
      {"Juan no come", "[O [SN [SUST Juan] [COMPL no]] [SV [VERBO come]]]"},
      // beyond the grammar: a complement with a preposition inside the
      // verb's complement, two words after a noun, two verbs, coordination
      {"los niños comen manzanas en el jardín", ""},
      {"mi hermana lee un libro muy interesante", ""},
      {"el alumno pone el libro en la mesa", ""},
      {"el niño puede correr", ""},
      {"Juan y María comen", ""},
      {"el perro come y bebe", ""},
      // clang-format on
  };
  int drawn = 0;
  int mostParses = 0;
  for (const Case& c : cases) {
    // Every complete reading is found within a hundredth of the budget the
    // analysis has: the words are not ambiguous enough to slow a line down.
    const ParseCount count = countParses(vocabulary_, cp437(c.sentence), kSearchStepBudget / 100);
    EXPECT_FALSE(count.budgetSpent) << c.sentence;
    mostParses = std::max(mostParses, count.parses);
    const TextAnalysis analysis = analyseText(vocabulary_, c.sentence, false);
    EXPECT_EQ(analysis.output.find("palabra desconocida"), std::string::npos) << c.sentence;
    EXPECT_EQ(analysis.output.find("AMBIGUA"), std::string::npos) << c.sentence;
    EXPECT_EQ(analysis.recognised, !c.tree.empty()) << c.sentence;
    if (c.tree.empty()) continue;
    ++drawn;
    const std::vector<std::string> lines = linesOf(analysis.output);
    ASSERT_FALSE(lines.empty()) << c.sentence;
    EXPECT_EQ(lines.back(), c.tree) << c.sentence;
  }
  EXPECT_EQ(drawn, 47);
  EXPECT_LE(mostParses, 8);
}

}  // namespace
}  // namespace querval
