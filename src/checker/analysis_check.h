// A pupil's analysis checked against the key: the closest of the analyses
// the key accepts, the mistakes with their tests, and the mark. Every text
// is UTF-8.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "checker/analysis_tree.h"
#include "checker/mark.h"
#include "checker/mistake.h"

namespace querval::school {
struct SchoolNode;
}

namespace querval::checker {

class InflectedForms;

struct AnalysisKey {
  std::vector<AnalysisTree> accepted;  // a teacher's key may accept more than one analysis
  // Without a teacher's key, the program's own analysis, which it cannot
  // vouch for: a word whose category it guessed is marked here, and a
  // mistake on it is one to check with the teacher.
  bool vouched = true;
  std::vector<bool> guessed;  // one per word of the sentence
};

// The program's school analysis as a key (its texts still code page 437,
// converted here).
AnalysisKey keyOfSchoolAnalysis(const school::SchoolNode& tree);

struct CheckedAnalysis {
  std::vector<Mistake> mistakes;  // smallest part first, each with its test
  std::size_t keyUsed = 0;        // the index of the accepted analysis compared with
  Mark mark;
  bool right() const { return mistakes.empty(); }
};

// The pupil's analysis against the closest accepted analysis; a message when
// its words are not the key's ("la palabra 3 es «perro» y el análisis pone
// «perros»").
std::variant<CheckedAnalysis, std::string> checkAnalysis(const AnalysisTree& pupil, const AnalysisKey& key,
                                                         const InflectedForms& forms, const MarkCriteria& criteria);

}  // namespace querval::checker
