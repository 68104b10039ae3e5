// One record line of the program's files (the vocabulary, the school
// analysis's knowledge file): a name and quoted texts in parentheses,
// sust("casa") or forma("fue","ir","3","sg"). The name ends at the first
// "(", ")", "," or "]", or with the line. Inside the quotes a line feed is
// written \n, a double quote \" and a backslash \\; a backslash before any
// other byte stands for itself, and every other byte stands for itself, a
// NUL included. A text runs to the next unescaped double quote.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace querval {

// Where the name of the line's record ends.
std::size_t recordNameEnd(std::string_view line);

// Reads the quoted text that starts at `at`, just after its opening quote;
// `at` ends just after the closing quote. A text without escapes is a view of
// the line, one with escapes is decoded into `buffer`. False when the line
// ends before the closing quote.
bool readQuotedText(std::string_view line, std::size_t& at, std::string& buffer, std::string_view& text);

struct RecordLine {
  std::string name;
  std::vector<std::string> texts;
};

// A whole line of the form name("a","b",...), with at least one text and
// nothing after the ")"; nothing when the line is not of that form.
std::optional<RecordLine> readRecordLine(std::string_view line);

}  // namespace querval
