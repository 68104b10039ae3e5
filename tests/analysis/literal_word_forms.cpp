/*
 * Answers whether a word is a form of something in the vocabulary by building candidate forms and
 * comparing them whole. Each form test first looks for the word as stored, then falls back to a
 * full search over patterns or endings and stored words. The results are plain yes or no, so the
 * order of trial affects only the time taken.
 */
#include "literal_word_forms.h"

#include <optional>
#include <string>

#include "console/cp437.h"

namespace querval::test_support {

namespace {

using Plural = std::optional<std::string>;

// The count must not exceed the word's size, or the subtraction wraps and the whole word comes
// back; the patterns check the ending first.
std::string dropLast(std::string_view word, std::size_t count) {
  return std::string(word.substr(0, word.size() - count));
}

// Each pattern: the plural it makes of a singular, or nothing when the
// singular does not fit it.
Plural pattern1(std::string_view s) { return s.ends_with('z') ? Plural(dropLast(s, 1) + "ces") : std::nullopt; }
// In code page 437 "ón" is two bytes, so dropping 2 turns "cañón" into "cañones".
Plural pattern2(std::string_view s) {
  return s.size() >= 2 && s.ends_with("ón"_cp437) ? Plural(dropLast(s, 2) + "ones") : std::nullopt;
}
Plural pattern3(std::string_view s) { return s.ends_with('d') ? Plural(dropLast(s, 1) + "des") : std::nullopt; }
// The range covers l, m and n: "papel" gives "papeles". The test for empty must come first, as
// back() needs a character.
Plural pattern4(std::string_view s) {
  return !s.empty() && s.back() >= 'l' && s.back() <= 'n' ? Plural(std::string(s) + "es") : std::nullopt;
}
Plural pattern5(std::string_view s) { return s.ends_with('r') ? Plural(dropLast(s, 1) + "res") : std::nullopt; }
// A word of a single byte, so "y" gives "yes".
Plural pattern6(std::string_view s) { return s.size() == 1 ? Plural(std::string(s) + "es") : std::nullopt; }
// This pattern and the next fit every singular, so "perro" yields both "perros" and "perroes".
Plural pattern7(std::string_view s) { return std::string(s) + "s"; }
Plural pattern8(std::string_view s) { return std::string(s) + "es"; }

constexpr std::array<Plural (*)(std::string_view), 8> kPatterns = {pattern1, pattern2, pattern3, pattern4,
                                                                   pattern5, pattern6, pattern7, pattern8};

}  // namespace

// The size is fixed: with fewer entries the rest would be empty views, and an empty ending would
// match the bare stored word.
const std::array<std::string_view, 75> kLiteralVerbEndings = {
    // clang-format off
    "ar", "er", "ir",
    "a", "aba", "ábais"_cp437, "ábamos"_cp437, "aban", "abas", "ad", "ado", "áis"_cp437, "amos", "an", "ando",
    "ará"_cp437, "arán"_cp437, "arás"_cp437, "aré"_cp437, "aréis"_cp437, "aremos", "aría"_cp437,
    "aríais"_cp437, "aríamos"_cp437, "arían"_cp437, "arías"_cp437, "aron", "as", "aste", "asteis",
    "e", "é"_cp437, "ed", "éis"_cp437, "emos", "en", "erá"_cp437, "erán"_cp437, "erás"_cp437, "eré"_cp437,
    "eréis"_cp437, "eremos", "ería"_cp437, "eríais"_cp437, "eríamos"_cp437, "erían"_cp437, "erías"_cp437, "es",
    "í"_cp437, "ía"_cp437, "íais"_cp437, "íamos"_cp437, "ían"_cp437, "ías"_cp437, "id", "ido", "iendo",
    "ieron", "imos", "ió"_cp437, "irá"_cp437, "irán"_cp437, "irás"_cp437, "iré"_cp437, "iréis"_cp437,
    "iremos", "iría"_cp437, "iríais"_cp437, "iríamos"_cp437, "irían"_cp437, "irías"_cp437, "iste", "isteis",
    "o", "ó"_cp437,
    // clang-format on
};

bool literalIsStoredNominal(const Vocabulary& vocabulary, std::string_view word) {
  return vocabulary.lookupWord(WordCategory::propio, word) > 0 || vocabulary.lookupWord(WordCategory::sust, word) > 0 ||
         vocabulary.lookupWord(WordCategory::pronom, word) > 0;
}

bool literalIsNominalForm(const Vocabulary& vocabulary, std::string_view word) {
  if (literalIsStoredNominal(vocabulary, word)) return true;
  // An empty optional never equals a word, so singulars that do not fit a pattern drop out in the
  // comparison.
  for (auto pattern : kPatterns)
    for (std::string_view singular : vocabulary.wordsOfNominal())
      if (pattern(singular) == word) return true;
  return false;
}

bool literalIsStoredModifier(const Vocabulary& vocabulary, std::string_view word) {
  return vocabulary.lookupWord(WordCategory::art, word) > 0 || vocabulary.lookupWord(WordCategory::adj, word) > 0 ||
         vocabulary.lookupWord(WordCategory::adv, word) > 0;
}

bool literalIsModifierForm(const Vocabulary& vocabulary, std::string_view word) {
  if (literalIsStoredModifier(vocabulary, word)) return true;
  // Only "s" is added here: "grande" gives "grandes", but "azul" gives "azuls" and not "azules".
  for (std::string_view stored : vocabulary.wordsOfModifier())
    if (std::string(stored) + "s" == word) return true;
  return false;
}

bool literalIsVerbForm(const Vocabulary& vocabulary, std::string_view word) {
  if (vocabulary.lookupWord(WordCategory::verb, word) > 0) return true;
  // Endings go on the whole entry: "cant" and "o" make "canto". An empty entry makes each bare
  // ending a verb form, such as "ido".
  for (std::string_view ending : kLiteralVerbEndings)
    for (std::string_view entry : vocabulary.wordsOf(WordCategory::verb))
      if (std::string(entry) + std::string(ending) == word) return true;
  return false;
}

}  // namespace querval::test_support
