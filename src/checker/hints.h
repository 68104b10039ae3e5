// Hints for a pupil who analyses a sentence, one step at a time in the order
// teachers prescribe: the verbs, the nexos and where each clause ends, the
// subject by agreement, each complement by its test. Each names words of
// the sentence. Every text is UTF-8.
#pragma once

#include <string>
#include <vector>

#include "checker/analysis_tree.h"

namespace querval::checker {

std::vector<std::string> hintsFor(const AnalysisTree& key);

}  // namespace querval::checker
