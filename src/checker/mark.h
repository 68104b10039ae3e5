// The mark of a checked analysis by the criteria exams use (analisis.nota):
// each part of the mark (clauses separated, structure and classification,
// functions) has its points, and each mistake of that part takes its own
// away, down to nothing. A mistake to check with the teacher takes none.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checker/mistake.h"

namespace querval::checker {

struct MarkCriteria {
  struct Part {
    std::string name;  // "funciones"
    double points = 0;
  };
  struct Cost {
    MistakeKind kind;
    std::size_t part;  // index into `parts`
    double points = 0;
  };
  std::vector<Part> parts;
  std::vector<Cost> costs;
};

// The criteria, or the message of the first record that is wrong.
std::variant<MarkCriteria, std::string> readMarkCriteria(std::string_view cp437Text);

struct Mark {
  struct Part {
    std::string name;
    double points = 0, outOf = 0;
  };
  std::vector<Part> parts;
  double points = 0, outOf = 0;
};

Mark markOf(const std::vector<Mistake>& mistakes, const MarkCriteria& criteria);

// "7,5" or "8": points as a Spanish teacher writes them.
std::string pointsText(double points);

}  // namespace querval::checker
