/*
 * Holds the short and full names under which the labels of the analysis are shown, and lets a file
 * replace them. A SchoolTerms starts with the built-in table; readSchoolTerms overwrites entries
 * of such a copy one record at a time and returns it only if every line was valid. The set of
 * labels is fixed by the table, so a file can rename a label but not add one. For display, a label
 * is cut at its colon into function and phrase, and each part at its hyphen into kind and class,
 * before the kind is looked up.
 */
#include "school/school_terms.h"

#include <array>

#include "console/cp437.h"
#include "system/files.h"
#include "system/text_shape.h"
#include "vocabulary/record_line.h"

namespace querval::school {

namespace {

// The views point at string literals, so they stay valid for the whole run.
struct ConventionsTerm {
  std::string_view label;
  std::string_view name;
};

// Every label the conventions use, as a function, a phrase, a clause kind or
// a word-level part, with its name in words. A clause kind's class
// ("-tiempo") is not part of the label.
constexpr std::array<ConventionsTerm, 34> kConventionsTerms = {{
    {"O", "oración"},
    {"Suj", "sujeto"},
    {"SO", "sujeto omitido"},
    {"PV", "predicado verbal"},
    {"PN", "predicado nominal"},
    {"N", "núcleo"},
    {"Det", "determinante"},
    {"Ady", "adyacente"},
    {"Cuant", "cuantificador"},
    {"CN", "complemento del nombre"},
    {"CAdj", "complemento del adjetivo"},
    {"CAdv", "complemento del adverbio"},
    {"Apos", "aposición"},
    {"E", "enlace"},
    {"Térm", "término"},
    {"CD", "complemento directo"},
    {"CI", "complemento indirecto"},
    {"CC", "complemento circunstancial"},
    {"Atrib", "atributo"},
    {"CRég", "complemento de régimen"},
    {"CPvo", "complemento predicativo"},
    {"CAg", "complemento agente"},
    {"MP", "marca de pasiva refleja"},
    {"MI", "marca de impersonalidad"},
    {"Nexo", "nexo"},
    {"SN", "sintagma nominal"},
    {"SV", "sintagma verbal"},
    {"SP", "sintagma preposicional"},
    {"SAdj", "sintagma adjetival"},
    {"SAdv", "sintagma adverbial"},
    {"PSSust", "proposición sustantiva"},
    {"PSAdj", "proposición adjetiva"},
    {"PSAdjSust", "proposición adjetiva sustantivada"},
    {"PSAdv", "proposición adverbial"},
}};

constexpr std::string_view kTermRecord = "termino";
constexpr char kFunctionMark = ':';
constexpr char kClassMark = '-';  // "PSAdv-tiempo": the kind, then its class

// "PSAdv-tiempo" → "PSAdv"; any other part stays whole.
std::string_view kindOf(std::string_view part) { return part.substr(0, part.find(kClassMark)); }

TermsLoad faultyLine(std::string_view fileName, std::size_t lineNumber, std::string_view why, std::string_view line) {
  return {std::nullopt, shownName(fileName) + ": línea " + std::to_string(lineNumber) + ": " + std::string(why) + ": " +
                            std::string(line)};
}

}  // namespace

SchoolTerms::SchoolTerms() {
  // Until a file changes it, the short name is the label itself, so shortName and shownLabel give
  // back what they were given.
  for (const auto& [label, name] : kConventionsTerms)
    terms_.try_emplace(std::string(label), SchoolTerm{std::string(label), std::string(name)});
}

// Looks up the exact text: a part with a class, such as "PSAdv-tiempo", has to go through kindOf
// first. The pointer leads into this object's own table, where set changes the term in place.
const SchoolTerm* SchoolTerms::find(std::string_view part) const {
  const auto found = terms_.find(part);
  return found == terms_.end() ? nullptr : &found->second;
}

bool SchoolTerms::set(std::string_view label, SchoolTerm term) {
  const auto found = terms_.find(label);
  // Refusing unknown labels here is what lets the reader report a misspelt one.
  if (found == terms_.end()) return false;
  found->second = std::move(term);
  return true;
}

std::string SchoolTerms::shortName(std::string_view part) const {
  const std::string_view kind = kindOf(part);
  const SchoolTerm* term = find(kind);
  if (!term) return std::string(part);
  // Only the kind is replaced and the class is put back after it: if the short name of "PSAdv"
  // were "Adv", "PSAdv-tiempo" would become "Adv-tiempo".
  return term->shortName + std::string(part.substr(kind.size()));
}

std::string SchoolTerms::shownLabel(std::string_view label) const {
  const auto colon = label.find(kFunctionMark);
  if (colon == std::string_view::npos) return shortName(label);
  // Both sides are translated separately, so "CD:PSSust" can change in either half while the colon
  // stays.
  return shortName(label.substr(0, colon)) + kFunctionMark + shortName(label.substr(colon + 1));
}

std::string_view SchoolTerms::fullName(std::string_view label) const {
  // Only the function is named when there is one: "CD:SN" gives "complemento directo". The view
  // returned points into this object's table or, for an unknown label, into the caller's own text,
  // and must not outlive either.
  const SchoolTerm* term = find(kindOf(label.substr(0, label.find(kFunctionMark))));
  return term ? std::string_view(term->fullName) : label;
}

const SchoolTerms& conventionsTerms() {
  // Built at the first call and shared from then on, read-only.
  static const SchoolTerms terms;
  return terms;
}

TermsLoad readSchoolTerms(std::string_view cp437Text, std::string_view fileName) {
  // Begins with the conventions' names, so a file need list only the labels it changes, and an
  // empty one is valid. If a label appears twice, the later record wins.
  SchoolTerms terms;
  std::size_t lineNumber = 0;
  while (!cp437Text.empty()) {
    const auto end = cp437Text.find('\n');
    std::string line(cp437Text.substr(0, end));
    cp437Text.remove_prefix(end == std::string_view::npos ? cp437Text.size() : end + 1);
    ++lineNumber;
    std::erase(line, '\r');
    if (line.empty() || line.front() == '%') continue;
    // Converted before parsing because the table's labels are in UTF-8: "Térm" or "CRég" would not
    // be found by their code page 437 bytes.
    line = cp437ToUtf8(line, false);
    const auto record = readRecordLine(line);
    if (!record || record->name != kTermRecord || record->texts.size() != 3)
      return faultyLine(fileName, lineNumber, "no es un registro termino(\"etiqueta\",\"corto\",\"nombre\")", line);
    const auto& texts = record->texts;
    if (texts[1].empty() || texts[2].empty())
      return faultyLine(fileName, lineNumber, "el nombre corto y el nombre no pueden quedar vacíos", line);
    if (!terms.set(texts[0], {texts[1], texts[2]}))
      return faultyLine(fileName, lineNumber, "«" + texts[0] + "» no es ninguna etiqueta del análisis escolar", line);
  }
  return {std::move(terms), {}};
}

TermsLoad loadSchoolTerms(const std::string& fileName) {
  const auto file = readFileText(fileName);
  if (!file) return {std::nullopt, "no se puede leer " + shownName(fileName) + ": " + file.error().reasonText()};
  return readSchoolTerms(withoutByteOrderMark(*file), fileName);
}

}  // namespace querval::school
