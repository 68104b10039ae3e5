/*
 * Gives each word category its three names from one constant table, and finds the category for a
 * record name by searching the same table. Rows are picked by the enumerator's value, so they must
 * stay in the enum's order.
 */
#include "vocabulary/category_names.h"

#include "console/cp437.h"

namespace querval {
namespace {

// The record name is plain ASCII; the other two are _cp437 literals, as some hold accented
// letters.
struct CategoryNames {
  std::string_view record;
  std::string_view display;
  std::string_view prompt;
};

// In declaration order.
constexpr CategoryNames kNames[kCategoryCount] = {
    // clang-format off
    {"sust",    "sustantivo "_cp437,  "sustantivo"_cp437},
    {"propio",  "nombre propio"_cp437, "nombre propio"_cp437},
    {"pronom",  "pronombre"_cp437,    "pronombre"_cp437},
    {"rel",     "relativo"_cp437,     "relativo"_cp437},
    {"art",     "artículo"_cp437,     "artículo"_cp437},
    {"adj",     "adjetivo"_cp437,     "adjetivo"_cp437},
    {"adv",     "adverbio"_cp437,     "adverbio"_cp437},
    {"conjunc", "conjunción"_cp437,   "conjunción"_cp437},
    {"prepos",  "preposición"_cp437,  "preposición"_cp437},
    {"verb",    "verbo"_cp437,        "verbo"_cp437},
    // clang-format on
};

// The index is not checked: the category must be one of the ten enumerators.
const CategoryNames& namesOf(WordCategory category) { return kNames[static_cast<int>(category)]; }

}  // namespace

std::string_view recordName(WordCategory category) { return namesOf(category).record; }
std::string_view displayName(WordCategory category) { return namesOf(category).display; }
std::string_view promptName(WordCategory category) { return namesOf(category).prompt; }

// Names are compared byte for byte, so "Sust" and "sust " with a blank find nothing.
std::optional<WordCategory> categoryNamed(std::string_view name) {
  for (const WordCategory category : kDeclarationOrder)
    if (recordName(category) == name) return category;
  return std::nullopt;
}

}  // namespace querval
