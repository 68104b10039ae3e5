/*
 * Asks for a part of the exercise's analysis through one or two pop-up menus and builds its label
 * from the answers. choosePart shows the functions first, and that choice decides whether persons,
 * word roles or kinds of phrase come next. The menus are tables that pair the text shown with the
 * label returned, and `chosen` turns a menu position into that label. Giving up in either menu
 * gives up the whole choice.
 */
#include "shell/exercise_menus.h"

#include <span>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "widgets/popup_menu.h"

namespace querval {

namespace {

// The two texts differ in encoding: only `shown` goes to the console and only `label` goes into
// the result.
struct Entry {
  std::string_view shown;  // code page 437, as the menu shows it
  std::string_view label;  // UTF-8
};

// Labels that steer choosePart. "palabra" never reaches the result, while "SO" is also the label
// given back. The empty label is a real choice, distinct from the nullopt of Esc.
constexpr std::string_view kWordPart = "palabra", kOmitted = "SO", kNoFunction = "";
// Steers choosePart as well: a pronoun is labelled by its function alone, so this word stays out
// of the result.
constexpr std::string_view kPronoun = "pronombre";

// clang-format off
constexpr Entry kFunctions[] = {
    {" Suj    sujeto "_cp437, "Suj"},
    {" PV     predicado verbal "_cp437, "PV"},
    {" PN     predicado nominal "_cp437, "PN"},
    {" CD     complemento directo "_cp437, "CD"},
    {" CI     complemento indirecto "_cp437, "CI"},
    {" CC     complemento circunstancial "_cp437, "CC"},
    {" Atrib  atributo "_cp437, "Atrib"},
    {" CRég   complemento de régimen "_cp437, "CRég"},
    {" CPvo   complemento predicativo "_cp437, "CPvo"},
    {" CAg    complemento agente "_cp437, "CAg"},
    {" CN     complemento del nombre "_cp437, "CN"},
    {" Ady    adyacente "_cp437, "Ady"},
    {" Apos   aposición "_cp437, "Apos"},
    {" Térm   término "_cp437, "Térm"},
    {" sin función (en una coordinación) "_cp437, kNoFunction},
    {" palabra: N, Det, E, Nexo... "_cp437, kWordPart},
    {" SO     sujeto omitido "_cp437, kOmitted},
};

constexpr Entry kKinds[] = {
    {" SN                  sintagma nominal "_cp437, "SN"},
    {" SV                  sintagma verbal "_cp437, "SV"},
    {" SAdj                sintagma adjetival "_cp437, "SAdj"},
    {" SAdv                sintagma adverbial "_cp437, "SAdv"},
    {" SP                  sintagma preposicional "_cp437, "SP"},
    {" O                   oración "_cp437, "O"},
    {" PSSust              proposición sustantiva "_cp437, "PSSust"},
    {" PSAdj               proposición adjetiva "_cp437, "PSAdj"},
    {" PSAdjSust           adjetiva sustantivada "_cp437, "PSAdjSust"},
    {" PSAdv-tiempo        adverbial de tiempo "_cp437, "PSAdv-tiempo"},
    {" PSAdv-lugar         adverbial de lugar "_cp437, "PSAdv-lugar"},
    {" PSAdv-modo          adverbial de modo "_cp437, "PSAdv-modo"},
    {" PSAdv-causa         adverbial causal "_cp437, "PSAdv-causa"},
    {" PSAdv-finalidad     final "_cp437, "PSAdv-finalidad"},
    {" PSAdv-condición     condicional "_cp437, "PSAdv-condición"},
    {" PSAdv-concesión     concesiva "_cp437, "PSAdv-concesión"},
    {" PSAdv-consecuencia  consecutiva "_cp437, "PSAdv-consecuencia"},
    {" PSAdv-comparación   comparativa "_cp437, "PSAdv-comparación"},
    {" pronombre: una palabra (lo, le...) "_cp437, kPronoun},
};

// Offered after the "palabra" entry; the label chosen here is the whole result, without a function
// before it.
constexpr Entry kWordRoles[] = {
    {" N      núcleo "_cp437, "N"},
    {" Det    determinante "_cp437, "Det"},
    {" E      enlace (preposición) "_cp437, "E"},
    {" Nexo   nexo "_cp437, "Nexo"},
    {" Cuant  cuantificador "_cp437, "Cuant"},
    {" MP     marca de pasiva refleja "_cp437, "MP"},
    {" MI     marca de impersonalidad "_cp437, "MI"},
};

// Offered after "SO". The parentheses belong to the label, and the last entry stands for a verb
// form that fits both persons.
constexpr Entry kPersons[] = {
    {" (yo) "_cp437, "(yo)"},       {" (tú) "_cp437, "(tú)"},           {" (él) "_cp437, "(él)"},
    {" (nosotros) "_cp437, "(nosotros)"}, {" (vosotros) "_cp437, "(vosotros)"}, {" (ellos) "_cp437, "(ellos)"},
    {" (yo/él) "_cp437, "(yo/él)"},
};
// clang-format on

constexpr int kMenuRow = 2, kMenuCol = 40;
constexpr Attr kMenuAttr = 0x74, kMenuFrameAttr = 0x5E;  // as the category menus

// The label of the entry chosen, or nothing after Esc.
std::optional<std::string_view> chosen(Console& console, std::span<const Entry> entries, std::string_view title) {
  std::vector<std::string_view> shown;
  for (const Entry& entry : entries) shown.push_back(entry.shown);
  // The menu gets the texts in table order, so its answer, counted from 1, also finds the label.
  const auto choice = popupMenu(console, kMenuRow, kMenuCol, kMenuAttr, kMenuFrameAttr, shown, title, 1);
  // No value means that no key could be read and 0 means Esc; callers see both as no choice.
  if (!choice || *choice == 0) return std::nullopt;
  // Entry 4 of kFunctions is at index 3, "CD". The view stays valid because the tables are static.
  return entries[static_cast<std::size_t>(*choice - 1)].label;
}

}  // namespace

std::optional<ChosenPart> choosePart(Console& console) {
  // Code page 437 has no capital Ó, so the title keeps the small letter.
  const auto function = chosen(console, kFunctions, "FUNCIóN"_cp437);
  if (!function) return std::nullopt;
  if (*function == kOmitted) {
    const auto person = chosen(console, kPersons, "PERSONA");
    if (!person) return std::nullopt;
    // The only result with a second text, such as "SO" with "(yo)".
    return ChosenPart{std::string(kOmitted), std::string(*person)};
  }
  if (*function == kWordPart) {
    const auto role = chosen(console, kWordRoles, "PALABRA");
    if (!role) return std::nullopt;
    return ChosenPart{std::string(*role), {}};
  }
  const auto kind = chosen(console, kKinds, "SINTAGMA"_cp437);
  if (!kind) return std::nullopt;
  if (*kind == kPronoun) {
    // Without a function there would be no label left to give, so this pair counts as no choice.
    if (function->empty()) return std::nullopt;  // a pronoun has a function
    return ChosenPart{std::string(*function), {}};
  }
  // A part without a function is labelled by its kind alone, "SN", with no colon before it.
  if (function->empty()) return ChosenPart{std::string(*kind), {}};
  // Function and kind are joined by a colon: entry 4 and then entry 5 give "CD:SP".
  return ChosenPart{std::string(*function) + ":" + std::string(*kind), {}};
}

}  // namespace querval
