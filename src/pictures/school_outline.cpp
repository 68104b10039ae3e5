#include "pictures/school_outline.h"

#include <algorithm>
#include <array>
#include <optional>

#include "system/unicode_text.h"

namespace querval {

namespace {

struct LabelName {
  std::string_view label;  // a function, or a phrase or word-level label
  std::string_view name;
};

// A label with a function ("Suj:SN") is named by its function, a bare
// phrase label ("SN") by its kind.
constexpr std::array<LabelName, 28> kLabelNames = {{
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
    {"Apos", "aposición"},
    {"E", "enlace"},
    {"Térm", "término"},
    {"CD", "complemento directo"},
    {"CI", "complemento indirecto"},
    {"CC", "complemento circunstancial"},
    {"Atrib", "atributo"},
    {"CRég", "complemento de régimen"},
    {"CPvo", "complemento predicativo"},
    {"MP", "marca de pasiva refleja"},
    {"MI", "marca de impersonalidad"},
    {"CAg", "complemento agente"},
    {"Nexo", "nexo"},
    {"SN", "sintagma nominal"},
    {"SV", "sintagma verbal"},
    {"SP", "sintagma preposicional"},
    {"SAdj", "sintagma adjetival"},
    {"SAdv", "sintagma adverbial"},
}};

// A clause is named in full, by its kind and the function it has:
// "proposición subordinada sustantiva de CD".
constexpr std::array<LabelName, 4> kClauseNames = {{
    {"PSSust", "proposición subordinada sustantiva"},
    {"PSAdjSust", "proposición subordinada adjetiva sustantivada"},
    {"PSAdj", "proposición subordinada adjetiva"},
    {"PSAdv-", "proposición subordinada adverbial de "},
}};

// The full name of a clause label, or nothing for any other label.
std::optional<std::string> clauseName(std::string_view label) {
  const auto colon = label.find(':');
  const auto function = colon == std::string_view::npos ? std::string_view() : label.substr(0, colon);
  const auto kind = colon == std::string_view::npos ? label : label.substr(colon + 1);
  for (const auto& [prefix, name] : kClauseNames) {
    const bool adverbial = prefix.ends_with('-');
    if (adverbial ? !kind.starts_with(prefix) : kind != prefix) continue;
    std::string full(name);
    if (adverbial) full += kind.substr(prefix.size());
    // A relative clause with an antecedent is always its noun's adyacente;
    // an adverbial one names its class instead of its function.
    else if (!function.empty() && prefix != "PSAdj") full += std::string(" de ") + std::string(function);
    return full;
  }
  return std::nullopt;
}

constexpr std::string_view kOmittedSubject = "SO";
constexpr std::string_view kClassificationHeading = "Clasificación: ";
constexpr std::size_t kIndentStep = 2;
constexpr std::size_t kColumnGap = 2;

struct OutlineLine {
  std::size_t depth;
  std::string name;
  std::string_view label;
  std::string words;
};

void appendWords(const school::SchoolNode& node, bool marked, std::string& words) {
  for (std::size_t i = 0; i < node.words.size(); ++i) {
    if (!words.empty()) words += ' ';
    words += node.words[i];
    if (marked && i < node.guessed.size() && node.guessed[i]) {
      words += ' ';
      words += kGuessedMark;
    }
  }
  for (const school::SchoolNode& child : node.children)
    if (child.label != kOmittedSubject) appendWords(child, false, words);  // its "(yo)" is no word of the sentence
}

void collect(const school::SchoolNode& node, std::size_t depth, std::vector<OutlineLine>& lines) {
  OutlineLine line{depth, schoolLabelName(node.label), node.label, {}};
  appendWords(node, node.children.empty(), line.words);
  lines.push_back(std::move(line));
  for (const school::SchoolNode& child : node.children) collect(child, depth + 1, lines);
}

void padTo(std::string& text, std::size_t width) {
  const std::size_t columns = displayWidth(text);
  if (columns < width) text.append(width - columns, ' ');
}

}  // namespace

std::string schoolLabelName(std::string_view label) {
  if (auto clause = clauseName(label)) return std::move(*clause);
  for (const std::string_view key : {label, label.substr(0, label.find(':'))}) {
    const auto known = std::find_if(kLabelNames.begin(), kLabelNames.end(),
                                    [key](const LabelName& entry) { return entry.label == key; });
    if (known != kLabelNames.end()) return std::string(known->name);
  }
  return std::string(label);
}

std::string classificationLine(std::string_view classification) {
  std::string line(kClassificationHeading);
  line += classification;
  return line;
}

std::vector<std::string> schoolOutline(const school::SchoolNode& root) {
  std::vector<OutlineLine> lines;
  collect(root, 0, lines);
  std::size_t nameColumn = 0, labelColumn = 0;
  for (const OutlineLine& line : lines) {
    nameColumn = std::max(nameColumn, line.depth * kIndentStep + displayWidth(line.name) + kColumnGap);
    labelColumn = std::max(labelColumn, displayWidth(line.label) + kColumnGap);
  }
  std::vector<std::string> texts;
  for (const OutlineLine& line : lines) {
    std::string text(line.depth * kIndentStep, ' ');
    text += line.name;
    padTo(text, nameColumn);
    text += line.label;
    padTo(text, nameColumn + labelColumn);
    text += line.words;
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace querval
