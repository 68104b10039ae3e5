/*
 * Breaks a classification into display lines in two passes: first into fields at " | ", then the
 * "oraciones" field into clauses at "; ". Both kinds end in headed(), but the teacher's terms are
 * applied to clause names alone. The pieces in between are views into the argument, and the
 * returned strings own their text.
 */
#include "pictures/classification_lines.h"

#include "system/unicode_text.h"

namespace querval {

namespace {

constexpr std::string_view kFieldSeparator = " | ";
constexpr std::string_view kClauseSeparator = "; ";
constexpr std::string_view kClausesField = "oraciones";

// The parts of a text between the separators.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    // For the last part `end` is npos, and substr cuts the oversized count down to what is left.
    // An empty text gives one empty part, not none.
    parts.push_back(text.substr(at, end - at));
    if (end == std::string_view::npos) return parts;
    at = end + separator.size();
  }
}

// "principal", "predicativa" as "Principal: predicativa".
std::string headed(std::string_view name, std::string_view value) {
  std::string line;
  // The first character may take several bytes, so it is capitalised whole and the rest resumes
  // after its byte length.
  if (const auto first = characterAt(name, 0)) {
    appendUtf8(line, upperCase(first->ch));
    line += name.substr(first->length);
  }
  return line + ": " + std::string(value);
}

// "subordinada sustantiva de CD" with each label in the terms given.
std::string clauseName(std::string_view name, const school::SchoolTerms& terms) {
  std::string shown;
  for (const std::string_view word : split(name, " ")) {
    if (!shown.empty()) shown += ' ';
    shown += terms.shortName(word);
  }
  return shown;
}

}  // namespace

std::vector<std::string> classificationLines(std::string_view classification, const school::SchoolTerms& terms) {
  std::vector<std::string> lines;
  // Without this test an empty classification would come back as one blank line, since split
  // returns at least one part.
  if (classification.empty() || classification == "-") return lines;
  for (const std::string_view field : split(classification, kFieldSeparator)) {
    const std::size_t equals = field.find('=');
    if (equals == std::string_view::npos) {
      lines.emplace_back(field);
      continue;
    }
    const std::string_view name = field.substr(0, equals), value = field.substr(equals + 1);
    if (name != kClausesField) {
      lines.push_back(headed(name, value));
      continue;
    }
    for (const std::string_view clause : split(value, kClauseSeparator)) {
      // In "subordinada sustantiva de CD: activa" the colon is at 28 and the value starts at 30.
      // Without a colon the whole clause becomes the heading, with an empty value.
      const std::size_t colon = clause.find(": ");
      lines.push_back(headed(clauseName(clause.substr(0, colon), terms),
                             colon == std::string_view::npos ? "" : clause.substr(colon + 2)));
    }
  }
  return lines;
}

}  // namespace querval
