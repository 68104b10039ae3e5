/*
 * Answers whether a word is stored, or is an inflected form of a stored word, by undoing endings
 * and looking up what remains. Nominals go through the plural patterns, modifiers lose a final
 * "s", and verbs lose each ending of the table in turn. Words and endings are compared as code
 * page 437 bytes.
 */
#include "analysis/word_forms.h"

#include <array>
#include <string>

#include "analysis/plural_forms.h"
#include "console/cp437.h"

namespace querval {

namespace {

// Verb endings in their order of trial.
constexpr std::array<std::string_view, 75> kVerbEndings = {
    // clang-format off
    // 1-3
    "ar", "er", "ir",
    // 4-30
    "a", "aba", "ábais"_cp437, "ábamos"_cp437, "aban", "abas", "ad", "ado", "áis"_cp437, "amos", "an",
    "ando", "ará"_cp437, "arán"_cp437, "arás"_cp437, "aré"_cp437, "aréis"_cp437, "aremos", "aría"_cp437,
    "aríais"_cp437, "aríamos"_cp437, "arían"_cp437, "arías"_cp437, "aron", "as", "aste", "asteis",
    // 31-48
    "e", "é"_cp437, "ed", "éis"_cp437, "emos", "en", "erá"_cp437, "erán"_cp437, "erás"_cp437, "eré"_cp437,
    "eréis"_cp437, "eremos", "ería"_cp437, "eríais"_cp437, "eríamos"_cp437, "erían"_cp437, "erías"_cp437,
    "es",
    // 49-73
    "í"_cp437, "ía"_cp437, "íais"_cp437, "íamos"_cp437, "ían"_cp437, "ías"_cp437, "id", "ido", "iendo",
    "ieron", "imos", "ió"_cp437, "irá"_cp437, "irán"_cp437, "irás"_cp437, "iré"_cp437, "iréis"_cp437,
    "iremos", "iría"_cp437, "iríais"_cp437, "iríamos"_cp437, "irían"_cp437, "irías"_cp437, "iste",
    "isteis",
    // 74-75
    "o", "ó"_cp437,
    // clang-format on
};

bool isStoredInAny(const Vocabulary& vocabulary, const auto& categories, std::string_view word) {
  for (WordCategory category : categories)
    if (vocabulary.contains(category, word)) return true;
  return false;
}

}  // namespace

bool isStoredNominal(const Vocabulary& vocabulary, std::string_view word) {
  return isStoredInAny(vocabulary, kNominalGroup, word);
}

// One stored candidate is enough: "luces" gives "luz", "luce" and "luc", and is a nominal form if
// any of them is stored.
bool isNominalForm(const Vocabulary& vocabulary, std::string_view word) {
  if (isStoredNominal(vocabulary, word)) return true;
  // Undoing each pattern gives the one singular the word could come from.
  for (const std::string& singular : grammarSingulars(word))
    if (isStoredNominal(vocabulary, singular)) return true;
  return false;
}

bool isStoredModifier(const Vocabulary& vocabulary, std::string_view word) {
  return isStoredInAny(vocabulary, kModifierGroup, word);
}

// Just the "s" is undone here, not the plural patterns: "rojos" is found through "rojo", but
// "azules" is looked up as "azule", so a stored "azul" does not make it a modifier form.
bool isModifierForm(const Vocabulary& vocabulary, std::string_view word) {
  if (isStoredModifier(vocabulary, word)) return true;
  return word.ends_with('s') && isStoredModifier(vocabulary, word.substr(0, word.size() - 1));
}

// Every ending that fits is tried, not just the first: "cantaba" less "a" leaves "cantab", and the
// search goes on to "aba", which leaves "cant". The ends_with test comes first, so the length
// subtraction cannot wrap around.
bool isVerbForm(const Vocabulary& vocabulary, std::string_view word) {
  if (vocabulary.contains(WordCategory::verb, word)) return true;
  for (std::string_view ending : kVerbEndings)
    if (word.ends_with(ending) && vocabulary.contains(WordCategory::verb, word.substr(0, word.size() - ending.size())))
      return true;
  return false;
}

}  // namespace querval
