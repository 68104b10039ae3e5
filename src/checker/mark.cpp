/*
 * Reads marking criteria from text into parts with points and costs per kind of mistake, then
 * charges a list of mistakes against them. Records pass one at a time through store, and the first
 * that does not fit ends the reading with its line number. A cost points to its part by index, so
 * markOf builds the mark's parts in the order of the criteria's.
 */
#include "checker/mark.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "checker/record_file.h"

namespace querval::checker {

namespace {

// Since from_chars takes only a dot as decimal sign, "0,5" becomes "0.5" first. The number must
// fill the whole text; an empty or negative one is refused.
std::optional<double> pointsOf(std::string_view text) {
  double value = 0;
  std::string dotted(text);
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  const auto [end, error] = std::from_chars(dotted.data(), dotted.data() + dotted.size(), value);
  if (error != std::errc{} || end != dotted.data() + dotted.size() || value < 0) return std::nullopt;
  return value;
}

// Relies on classification being the last enumerator: a kind added after it would not be found
// here, nor demanded by readMarkCriteria.
std::optional<MistakeKind> kindNamed(std::string_view name) {
  for (int kind = 0; kind <= static_cast<int>(MistakeKind::classification); ++kind)
    if (kindName(static_cast<MistakeKind>(kind)) == name) return static_cast<MistakeKind>(kind);
  return std::nullopt;
}

std::optional<std::string> store(MarkCriteria& criteria, const Record& record) {
  const auto& a = record.arguments;
  if (record.name == "parte" && a.size() == 2) {
    const auto points = pointsOf(a[1]);
    if (!points) return "unos puntos que no son un número";
    criteria.parts.push_back({a[0], *points});
    return std::nullopt;
  }
  if (record.name == "falta" && a.size() == 3) {
    const auto kind = kindNamed(a[0]);
    if (!kind) return "una falta que no se conoce: «" + a[0] + "»";
    const auto part = std::find_if(criteria.parts.begin(), criteria.parts.end(),
                                   [&](const MarkCriteria::Part& each) { return each.name == a[1]; });
    if (part == criteria.parts.end()) return "una parte de la nota que no está antes: «" + a[1] + "»";
    const auto points = pointsOf(a[2]);
    if (!points) return "unos puntos que no son un número";
    criteria.costs.push_back({*kind, static_cast<std::size_t>(part - criteria.parts.begin()), *points});
    return std::nullopt;
  }
  return "un registro que este archivo no lleva";
}

}  // namespace

std::variant<MarkCriteria, std::string> readMarkCriteria(std::string_view cp437Text) {
  auto records = readRecords(cp437Text);
  if (auto* problem = std::get_if<std::string>(&records)) return std::move(*problem);
  MarkCriteria criteria;
  for (const Record& record : std::get<std::vector<Record>>(records))
    if (auto problem = store(criteria, record)) return "línea " + std::to_string(record.line) + ": " + *problem;
  // A kind that costs nothing still needs its record, with 0 points.
  for (int kind = 0; kind <= static_cast<int>(MistakeKind::classification); ++kind)
    if (std::none_of(criteria.costs.begin(), criteria.costs.end(),
                     [&](const MarkCriteria::Cost& cost) { return cost.kind == static_cast<MistakeKind>(kind); }))
      return "falta el registro falta(\"" + std::string(kindName(static_cast<MistakeKind>(kind))) + "\",...)";
  return criteria;
}

Mark markOf(const std::vector<Mistake>& mistakes, const MarkCriteria& criteria) {
  Mark mark;
  for (const MarkCriteria::Part& part : criteria.parts) mark.parts.push_back({part.name, part.points, part.points});
  for (const Mistake& mistake : mistakes) {
    if (mistake.toCheck) continue;
    for (const MarkCriteria::Cost& cost : criteria.costs)
      if (cost.kind == mistake.kind) mark.parts[cost.part].points -= cost.points;
  }
  // Cut at zero only after every cost is taken: five mistakes of 0.5 bring a part of 2 to -0.5,
  // which counts as 0 and takes nothing from the other parts.
  for (Mark::Part& part : mark.parts) {
    part.points = std::max(part.points, 0.0);
    mark.points += part.points;
    mark.outOf += part.outOf;
  }
  return mark;
}

std::string pointsText(double points) {
  // Rounding to tenths first lets the carry reach the whole points: 7.96 gives 80 tenths, "8";
  // 7.25 gives 73, "7,3".
  const long tenths = std::lround(points * 10);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += ',';
    text += std::to_string(tenths % 10);
  }
  return text;
}

}  // namespace querval::checker
