/*
 * Shows the stored words of one category at a time, in a loop between a menu and a list. The
 * menu's 1-based choice selects both the header and the category, so the two text tables and
 * kMenuOrder must keep the same order. The vocabulary is only read.
 */
#include "shell/vocabulary_listing.h"

#include "console/console.h"
#include "console/cp437.h"
#include "shell/category_menu.h"
#include "widgets/message.h"

namespace querval {
namespace {

// Both in menu order (kMenuOrder).
constexpr std::string_view kListingMenu[kCategoryCount] = {
    " Verbos"_cp437,    " Sustantivos"_cp437, " N.Propios"_cp437, " Pronombres "_cp437,  " Relativos"_cp437,
    " Artículos"_cp437, " Adjetivos"_cp437,   " Adverbios"_cp437, " Conjunciones"_cp437, " Preposiciones "_cp437,
};

// Line feed, title line, line feed, underline, line feed.
constexpr std::string_view kListingHeaders[kCategoryCount] = {
    "\n   VERBOS:\n   *******\n"_cp437,
    "\n   SUSTANTIVOS:\n   **********\n"_cp437,
    "\n   N.PROPIOS:\n   *********\n"_cp437,
    "\n   PRONOMBRES:\n   **********\n"_cp437,
    "\n   RELATIVOS:\n   *********\n"_cp437,
    "\n   ARTíCULOS:\n   *********\n"_cp437,
    "\n   ADJETIVOS:\n   *********\n"_cp437,
    "\n   ADVERBIOS:\n   *********\n"_cp437,
    "\n   CONJUNCIONES:\n   ************\n"_cp437,
    "\n   PREPOSICIONES:\n   *************\n"_cp437,
};

constexpr Attr kHeaderAttr = 0x0E, kWordAttr = 0x02;

}  // namespace

void listVocabulary(Console& console, int window, const Vocabulary& vocabulary) {
  while (true) {
    const auto choice = categoryMenu(console, kListingMenu, " MOSTRAR "_cp437);
    // An unreadable key and choice 0 both end the command.
    if (!choice || *choice == 0) return;
    // Nothing comes back from the list, so after a failed key read there the loop still offers the
    // menu again.
    listCategory(console, window, vocabulary, *choice);
  }
}

void listCategory(Console& console, int window, const Vocabulary& vocabulary, int entry) {
  // Guards both table lookups below: entry 10 reads index 9, the last one.
  if (entry < 1 || entry > kCategoryCount) return;
  console.selectWindow(window);
  console.setAttribute(kHeaderAttr);
  console.clearWindow();
  console.writeText(kListingHeaders[entry - 1]);
  console.setAttribute(kWordAttr);
  // An empty category shows just its header and still waits for a key.
  for (const std::string_view word : vocabulary.wordsOf(kMenuOrder[entry - 1])) {
    // Two blanks on each side leave four between neighbouring words.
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
