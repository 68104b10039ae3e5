/*
 * Checks two ways from a plural to its possible singulars: grammarSingulars must give an exact
 * list, order and repeats included, while schoolSingulars need only include the expected word.
 */
#include "analysis/plural_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace querval {
namespace {

TEST(GrammarSingulars, UndoEachPatternInItsOrder) {
  // "ciudades" gives "ciudad" without "es", "ciudade" without "s", then "ciudad" again; "s" gives
  // one empty singular, and "abuelo" none.
  const struct {
    std::string plural;
    std::vector<std::string> singulars;
  } cases[] = {
      {"luces", {"luz", "luce", "luc"}},
      {"canciones", {std::string("canción"_cp437), "cancion", "cancione", "cancion"}},
      {"ciudades", {"ciudad", "ciudade", "ciudad"}},
      {"papeles", {"papel", "papele", "papel"}},
      {"flores", {"flor", "flore", "flor"}},
      {"aes", {"a", "ae", "a"}},  // a single letter plus "es"
      {"abuelos", {"abuelo"}},
      {"s", {""}},
      {"abuelo", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(grammarSingulars(c.plural), c.singulars) << c.plural;
}

TEST(SchoolSingulars, KnowTheChangesOfSpellingAndAccent) {
  const struct {
    std::string plural, singular;
  } cases[] = {
      {"casas", "casa"},      {"flores", "flor"},   {"felices", "feliz"},   {"camiones", "camión"},
      {"exámenes", "examen"}, {"jóvenes", "joven"}, {"imágenes", "imagen"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> singulars = schoolSingulars(c.plural);
    EXPECT_NE(std::find(singulars.begin(), singulars.end(), c.singular), singulars.end()) << c.plural;
  }
  // A final "s" is not enough: "es" and "as" must give nothing, like words without one.
  for (const std::string word : {"es", "as", "casa", "luz"}) EXPECT_EQ(schoolSingulars(word).size(), 0u) << word;
}

}  // namespace
}  // namespace querval
