/*
 * Shows the vocabulary's words one category at a time, chosen from a menu. listVocabulary
 * alternates between the menu and listCategory, which writes a header and the words, then waits
 * for a key. The entry number links them: entry k takes element k - 1 of both kListingEntries and
 * kMenuOrder, so the two arrays must keep the same order.
 */
#include "vocabulary/vocabulary_listing.h"

#include "console/cp437.h"
#include "shell/popup_menu.h"
#include "vocabulary/category_menu.h"

namespace querval {
namespace {

struct ListingEntry {
  std::string_view menuText;
  std::string_view header;  // line feed, title line, line feed, underline, line feed
};

// In menu order (kMenuOrder).
constexpr ListingEntry kListingEntries[kCategoryCount] = {
    {" Verbos"_cp437,          "\n   VERBOS:\n   *******\n"_cp437},
    {" Sustantivos"_cp437,     "\n   SUSTANTIVOS:\n   **********\n"_cp437},
    {" N.Propios"_cp437,       "\n   N.PROPIOS:\n   *********\n"_cp437},
    {" Pronombres "_cp437,     "\n   PRONOMBRES:\n   **********\n"_cp437},
    {" Relativos"_cp437,       "\n   RELATIVOS:\n   *********\n"_cp437},
    {" Artículos"_cp437,       "\n   ARTíCULOS:\n   *********\n"_cp437},
    {" Adjetivos"_cp437,       "\n   ADJETIVOS:\n   *********\n"_cp437},
    {" Adverbios"_cp437,       "\n   ADVERBIOS:\n   *********\n"_cp437},
    {" Conjunciones"_cp437,    "\n   CONJUNCIONES:\n   ************\n"_cp437},
    {" Preposiciones "_cp437,  "\n   PREPOSICIONES:\n   *************\n"_cp437},
};

constexpr int kWorkWindow = 2;
constexpr Attr kHeaderAttr = 0x0E, kWordAttr = 0x02;

// Built once, on the first call, from the same rows as the headers, so a menu text and its header
// stay paired.
const MenuEntries& listingMenu() {
  static const MenuEntries entries = [] {
    MenuEntries texts;
    for (const ListingEntry& entry : kListingEntries) texts.push_back(entry.menuText);
    return texts;
  }();
  return entries;
}

}  // namespace

void listVocabulary(Console& console, const Vocabulary& vocabulary) {
  while (true) {
    const auto choice = categoryMenu(console, listingMenu(), " MOSTRAR "_cp437);
    if (!choice || *choice == 0) return;
    listCategory(console, vocabulary, *choice);
  }
}

void listCategory(Console& console, const Vocabulary& vocabulary, int entry) {
  // Entry 2 reads index 1 of both arrays, the SUSTANTIVOS header and the sust words; 0 or 11 would
  // index outside them.
  if (entry < 1 || entry > kCategoryCount) return;
  console.selectWindow(kWorkWindow);
  console.setAttribute(kHeaderAttr);
  console.clearWindow();
  console.writeText(kListingEntries[entry - 1].header);
  console.setAttribute(kWordAttr);
  for (const std::string_view word : vocabulary.wordsOf(kMenuOrder[entry - 1])) {
    // Two blanks on each side put four between neighbours; a word stored twice is written twice.
    console.writeText("  ");
    console.writeText(word);
    console.writeText("  ");
  }
  console.newLine();
  // A key that cannot be read gives the list up: it stays on the screen.
  if (!pressAnyKey(console)) return;
  console.clearWindow();
}

}  // namespace querval
