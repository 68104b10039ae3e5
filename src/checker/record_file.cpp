/*
 * Splits a text into lines and turns each into a record with UTF-8 arguments, skipping blank lines
 * and comments. The first line that cannot be read ends the work, and its message replaces all
 * records read so far.
 */
#include "checker/record_file.h"

#include <optional>

#include "console/cp437.h"
#include "vocabulary/record_line.h"

namespace querval::checker {

namespace {

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// The program's one record reader; the texts come out of code page 437.
std::optional<Record> recordOf(std::string_view line) {
  auto read = readRecordLine(line);
  if (!read) return std::nullopt;
  Record record;
  record.name = std::move(read->name);
  for (const std::string& text : read->texts) record.arguments.push_back(cp437ToUtf8(text, false));
  return record;
}

}  // namespace

std::variant<std::vector<Record>, std::string> readRecords(std::string_view cp437Text) {
  std::vector<Record> records;
  std::size_t number = 0;
  while (!cp437Text.empty()) {
    const auto feed = cp437Text.find('\n');
    // On a last line without a line feed, feed is npos: substr then takes the rest and the next
    // statement empties the text, which ends the loop.
    const std::string_view line = trimmed(cp437Text.substr(0, feed));
    cp437Text.remove_prefix(feed == std::string_view::npos ? cp437Text.size() : feed + 1);
    // Counted before the skip, so messages give the line an editor shows.
    ++number;
    if (line.empty() || line.front() == '%') continue;
    auto record = recordOf(line);
    if (!record) return "línea " + std::to_string(number) + ": no es un registro";
    record->line = number;
    records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace querval::checker
