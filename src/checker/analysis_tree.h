// A school analysis read back from its bracket line, as a pupil or a teacher
// writes it: "[O [Suj:SN [Det el] [N perro]] [PV:SV [N ladra]]]". Every text
// is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace querval::checker {

// One bracket: its label, then its words and inner brackets in the order
// they were written (a phrase holds brackets, a word-level node words).
struct AnalysisTree {
  std::string label;
  std::vector<std::string> words;
  std::vector<AnalysisTree> children;
};

// Where reading stopped and why: `column` counts characters from 1.
struct BracketError {
  std::size_t column = 0;
  std::string reason;  // "falta ']'", ...
};

// Reads one bracket line. A backslash makes the next '[', ']', '\' or blank
// part of a word or label.
std::variant<AnalysisTree, BracketError> readBracketLine(std::string_view line);

// "columna 12: falta ']'"
std::string describe(const BracketError& error);

}  // namespace querval::checker
