// The pupil's classification line ("modalidad=... | estructura=... |
// oraciones=...") against the key's, field by field: each wrong field is a
// mistake naming the field, what the pupil wrote, what the key has and the
// reason the key's value is right, read off the key's analysis (the
// modality from the marks and the words of the main clauses, the structure
// from the links, each clause's properties from its parts). Every text is
// UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checker/analysis_tree.h"
#include "checker/mistake.h"

namespace querval::checker {

struct ClassificationLine {
  std::string modality, structure;
  std::vector<std::string> clauses;  // "principal: predicativa, activa, transitiva, personal", in order
};

// The line's three fields, or what is wrong with it ("falta «estructura=»").
std::variant<ClassificationLine, std::string> readClassificationLine(std::string_view line);

class InflectedForms;

// One mistake per wrong field, each with its reason in `test`, naming words
// of the key's analysis.
std::vector<Mistake> compareClassifications(const ClassificationLine& pupil, const ClassificationLine& key,
                                            const AnalysisTree& keyTree, const InflectedForms& forms);

}  // namespace querval::checker
