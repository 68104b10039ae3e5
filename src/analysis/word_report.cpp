#include "analysis/word_report.h"

#include <array>

#include "vocabulary/category_names.h"

namespace querval {

namespace {

using W = WordCategory;

// Excludes the other two nominal categories but does not require the named one. A plural found
// only through its singular therefore meets all three nominal conditions, and sust wins by coming
// first. A word stored as both sust and pronom meets none of them and falls through to the later
// entries.
template <W first, W second>
bool nominalFormNotStoredIn(const WordFacts& facts) {
  return facts.nominalForm && !facts.isStored(first) && !facts.isStored(second);
}
// The same test for the modifier group: a word stored as both adj and adv fails all three entries,
// and is reported as unknown unless a rel, verb, conjunc or prepos entry holds.
template <W first, W second>
bool modifierFormNotStoredIn(const WordFacts& facts) {
  return facts.modifierForm && !facts.isStored(first) && !facts.isStored(second);
}
template <W category>
bool storedIn(const WordFacts& facts) {
  return facts.isStored(category);
}
bool verbForm(const WordFacts& facts) { return facts.verbForm; }

// An alternative names the word by the category's display name when its
// condition holds.
struct NameAlternative {
  // The category whose name is printed; the word itself need not be stored in it.
  W category;
  bool (*holds)(const WordFacts&);
};

// In their order of trial; a word none of them names is unknown.
constexpr std::array<NameAlternative, 10> kNameAlternatives = {{
    // clang-format off
    {W::sust,    nominalFormNotStoredIn<W::pronom, W::propio>},
    {W::propio,  nominalFormNotStoredIn<W::sust, W::pronom>},
    {W::pronom,  nominalFormNotStoredIn<W::sust, W::propio>},
    {W::rel,     storedIn<W::rel>},
    {W::verb,    verbForm},
    {W::art,     modifierFormNotStoredIn<W::adj, W::adv>},
    {W::adj,     modifierFormNotStoredIn<W::art, W::adv>},
    {W::adv,     modifierFormNotStoredIn<W::art, W::adj>},
    {W::conjunc, storedIn<W::conjunc>},
    {W::prepos,  storedIn<W::prepos>},
    // clang-format on
}};

constexpr std::string_view kUnknownWordName = "palabra desconocida";

}  // namespace

std::string_view categoryName(const WordFacts& facts) {
  for (const NameAlternative& alternative : kNameAlternatives)
    if (alternative.holds(facts)) return displayName(alternative.category);
  return kUnknownWordName;
}

}  // namespace querval
