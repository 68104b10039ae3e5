#include "analysis/word_report.h"

#include <array>

#include "console/console.h"
#include "console/cp437.h"
#include "vocabulary/category_names.h"
#include "widgets/key_reading.h"

namespace querval {

namespace {

using W = WordCategory;

template <W first, W second>
bool nominalFormNotStoredIn(const WordFacts& facts) {
  return facts.nominalForm && !facts.isStored(first) && !facts.isStored(second);
}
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

constexpr Attr kMargin = 0x0E, kWord = 0x70, kName = 0x02, kPrompt = 0x07;

void writeEntry(Console& console, std::string_view word, const WordFacts& facts) {
  console.newLine();
  console.setAttribute(kMargin);
  console.writeText("   ");
  console.setAttribute(kWord);
  console.writeText(" ");
  console.writeText(word);
  console.writeText(" ");
  console.setAttribute(kMargin);
  console.writeText(" : ");
  console.setAttribute(kName);
  writeCategoryName(console, facts);
  console.newLine();
}

}  // namespace

std::string_view categoryName(const WordFacts& facts) {
  for (const NameAlternative& alternative : kNameAlternatives)
    if (alternative.holds(facts)) return displayName(alternative.category);
  return kUnknownWordName;
}

void writeCategoryName(Console& console, const WordFacts& facts) { console.writeText(categoryName(facts)); }

void showWordReport(Console& console, const SentenceWords& sentence) {
  for (std::size_t i = 0; i < sentence.words.size(); ++i) writeEntry(console, sentence.words[i], sentence.facts[i]);
  console.newLine();
  console.setAttribute(kPrompt);
  console.writeText("  Pulsa una tecla para análisis sintáctico.."_cp437);
  waitForKey(console);  // any key goes on, and so does a failed read
  console.clearWindow();
}

}  // namespace querval
