/*
 * Parses a line of the form name("text","text") into its name and decoded texts. readRecordLine
 * finds the name's end, then alternates between readQuotedText and the separator after it, both
 * moving the same position along the line. At least one text is required, and blanks between the
 * parts make the line invalid.
 */
#include "vocabulary/record_line.h"

namespace querval {

// Gives the line's size when no delimiter is found, so callers must check before indexing.
std::size_t recordNameEnd(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && line[end] != '(' && line[end] != ')' && line[end] != ',' && line[end] != ']') ++end;
  return end;
}

// Expects `at` just past the opening quote and leaves it just past the closing one. The text views
// either the line or the buffer, so it lasts only until the buffer is used again.
bool readQuotedText(std::string_view line, std::size_t& at, std::string& buffer, std::string_view& text) {
  const std::size_t start = at;
  bool decoding = false;
  while (true) {
    std::size_t run = at;
    while (run < line.size() && line[run] != '"' && line[run] != '\\') ++run;
    // No backslash came before the closing quote, so the text is a slice of the line and nothing
    // is copied.
    if (!decoding && run < line.size() && line[run] == '"') {
      text = line.substr(start, run - start);
      at = run + 1;
      return true;
    }
    if (!decoding) buffer.clear();
    decoding = true;
    buffer.append(line.substr(at, run - at));
    at = run;
    if (at == line.size()) return false;
    const char c = line[at++];
    if (c == '"') {
      text = buffer;
      return true;
    }
    // A backslash: \n, \\ and \" are escapes; before any other byte it stands for itself.
    if (at == line.size()) return false;
    switch (line[at]) {
      // clang-format off
      case 'n': buffer.push_back('\n'); ++at; break;
      case '\\': buffer.push_back('\\'); ++at; break;
      case '"': buffer.push_back('"'); ++at; break;
      // The byte after the backslash is not consumed; the next turn appends it, so \q stays \q.
      default: buffer.push_back('\\'); break;
        // clang-format on
    }
  }
}

std::optional<RecordLine> readRecordLine(std::string_view line) {
  const std::size_t nameEnd = recordNameEnd(line);
  if (nameEnd == line.size() || line[nameEnd] != '(') return std::nullopt;
  RecordLine record{std::string(line.substr(0, nameEnd)), {}};
  std::string buffer;
  for (std::size_t at = nameEnd + 1;;) {
    std::string_view text;
    if (at == line.size() || line[at] != '"' || !readQuotedText(line, ++at, buffer, text)) return std::nullopt;
    record.texts.emplace_back(text);
    if (at == line.size()) return std::nullopt;
    // The parenthesis must be the line's last byte.
    if (line[at] == ')') return at + 1 == line.size() ? std::optional(std::move(record)) : std::nullopt;
    if (line[at++] != ',') return std::nullopt;
  }
}

}  // namespace querval
