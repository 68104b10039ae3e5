#include "analysis/plural_forms.h"

#include <array>

#include "console/cp437.h"

namespace querval {

namespace {

// A plural pattern: a singular that ends in `singularEnding` (and fits, when
// the pattern asks more of it) makes the plural singular - singularEnding +
// pluralEnding.
struct PluralPattern {
  std::string_view singularEnding;
  std::string_view pluralEnding;
  bool (*singularFits)(std::string_view singular);
};

bool anySingular(std::string_view) { return true; }
bool endsInLToN(std::string_view singular) {
  return !singular.empty() && singular.back() >= 'l' && singular.back() <= 'n';
}
bool isOneCharacter(std::string_view singular) { return singular.size() == 1; }

// In their order of trial (the answer of a word test is the same in any
// order; the order only decides how soon it is found).
constexpr std::array<PluralPattern, 8> kPluralPatterns = {{
    // clang-format off
    // singular ends in, plural ends in, the singular also
    {"z",        "ces",  anySingular},     // luz → luces
    {"ón"_cp437, "ones", anySingular},     // canción → canciones
    {"d",        "des",  anySingular},     // ciudad → ciudades
    {"",         "es",   endsInLToN},      // papel → papeles
    {"r",        "res",  anySingular},     // flor → flores
    {"",         "es",   isOneCharacter},  // one letter plus "es"
    {"",         "s",    anySingular},     // abuelo → abuelos
    {"",         "es",   anySingular},     // reloj → relojes
    // clang-format on
}};

// A vowel with and without its written accent, in UTF-8.
struct AccentedVowel {
  std::string_view plain, accented;
};
constexpr std::array<AccentedVowel, 5> kAccentedVowels = {{{"a", "á"}, {"e", "é"}, {"i", "í"}, {"o", "ó"}, {"u", "ú"}}};

// The word with its last vowel accented: camion, camión.
std::string withLastVowelAccented(std::string_view word) {
  const auto vowel = word.find_last_of("aeiou");
  if (vowel == std::string_view::npos) return {};
  for (const auto& [plain, accented] : kAccentedVowels)
    if (word[vowel] == plain[0])
      return std::string(word.substr(0, vowel)) + std::string(accented) + std::string(word.substr(vowel + 1));
  return {};
}

// The word with its accent taken away: exámen, examen.
std::string withoutAccent(std::string_view word) {
  for (const auto& [plain, accented] : kAccentedVowels)
    if (const auto at = word.find(accented); at != std::string_view::npos)
      return std::string(word.substr(0, at)) + std::string(plain) + std::string(word.substr(at + accented.size()));
  return {};
}

}  // namespace

std::vector<std::string> grammarSingulars(std::string_view cp437Word) {
  std::vector<std::string> singulars;
  for (const PluralPattern& pattern : kPluralPatterns) {
    if (!cp437Word.ends_with(pattern.pluralEnding)) continue;
    std::string singular(cp437Word.substr(0, cp437Word.size() - pattern.pluralEnding.size()));
    singular += pattern.singularEnding;
    if (pattern.singularFits(singular)) singulars.push_back(std::move(singular));
  }
  return singulars;
}

std::vector<std::string> schoolSingulars(std::string_view utf8Word) {
  std::vector<std::string> singulars;
  if (!utf8Word.ends_with("s") || utf8Word.size() < 3) return singulars;
  singulars.emplace_back(utf8Word.substr(0, utf8Word.size() - 1));
  if (!utf8Word.ends_with("es") || utf8Word.size() < 4) return singulars;
  const std::string lessEs(utf8Word.substr(0, utf8Word.size() - 2));
  singulars.push_back(lessEs);
  if (lessEs.ends_with("c")) singulars.push_back(lessEs.substr(0, lessEs.size() - 1) + "z");
  for (std::string changed : {withLastVowelAccented(lessEs), withoutAccent(lessEs)})
    if (!changed.empty()) singulars.push_back(std::move(changed));
  return singulars;
}

}  // namespace querval
