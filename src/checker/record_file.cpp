#include "checker/record_file.h"

#include <optional>

#include "console/cp437.h"

namespace querval::checker {

namespace {

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

std::optional<Record> recordOf(std::string_view line) {
  const auto open = line.find('(');
  if (open == std::string_view::npos || open == 0 || line.back() != ')') return std::nullopt;
  Record record;
  record.name = std::string(line.substr(0, open));
  std::size_t at = open + 1;
  const std::size_t end = line.size() - 1;
  while (at < end) {
    if (line[at] != '"') return std::nullopt;
    const auto close = line.find('"', at + 1);
    if (close == std::string_view::npos || close >= end) return std::nullopt;
    record.arguments.push_back(cp437ToUtf8(line.substr(at + 1, close - at - 1), false));
    at = close + 1;
    if (at < end && line[at++] != ',') return std::nullopt;
  }
  return record;
}

}  // namespace

std::variant<std::vector<Record>, std::string> readRecords(std::string_view cp437Text) {
  std::vector<Record> records;
  std::size_t number = 0;
  while (!cp437Text.empty()) {
    const auto feed = cp437Text.find('\n');
    const std::string_view line = trimmed(cp437Text.substr(0, feed));
    cp437Text.remove_prefix(feed == std::string_view::npos ? cp437Text.size() : feed + 1);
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
