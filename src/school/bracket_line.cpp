/*
 * Turns a school analysis into nested brackets, appending depth first to one string.
 */
#include "school/school_analysis.h"
#include "syntax/bracket_notation.h"

namespace querval::school {

namespace {

void appendBrackets(std::string& out, const SchoolNode& node) {
  out += '[';
  appendBracketText(out, node.label);
  // A node's own words come before its children, so a reader finds label, words and parts in that
  // order.
  for (const auto& word : node.words) {
    out += ' ';
    appendBracketText(out, word);
  }
  for (const auto& child : node.children) {
    out += ' ';
    appendBrackets(out, child);
  }
  out += ']';
}

}  // namespace

std::string bracketLine(const SchoolNode& tree) {
  std::string out;
  appendBrackets(out, tree);
  return out;
}

}  // namespace querval::school
