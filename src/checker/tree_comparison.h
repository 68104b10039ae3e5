// The pupil's analysis against a key, bracket by bracket over the spans of
// words they cover.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checker/analysis_tree.h"
#include "checker/mistake.h"

namespace querval::checker {

// The words of the analysis in order (the text of an omitted subject is
// not one).
std::vector<std::string> wordsOf(const AnalysisTree& tree);

// Every difference, smallest part first; the pupil's analysis must hold the
// key's words in the key's order.
std::vector<Mistake> compareAnalyses(const AnalysisTree& pupil, const AnalysisTree& key);

}  // namespace querval::checker
