// The school analysis of a sentence over the starter files, as the tables
// of decisions check it: its bracket line, or "- " and the refusal's reason.
#pragma once

#include <string>

#include "school/school_analysis.h"
#include "school_scoring.h"

namespace querval::school {

inline const StarterFiles& starter() {
  static const StarterFiles* files = [] {
    auto* loaded = new StarterFiles;
    loadStarterFiles(*loaded, QUERVAL_SHARE_DIR);
    return loaded;
  }();
  return *files;
}

inline SchoolAnalysis analyse(const std::string& utf8) {
  return analyseSchool(readSentence(utf8, starter().vocabulary), starter().vocabulary, *starter().knowledge);
}

inline std::string bracketsOf(const std::string& utf8) {
  const auto analysis = analyse(utf8);
  return analysis.tree ? bracketLine(*analysis.tree) : "- " + analysis.refusal;
}

// A sentence of a table, the decision of the conventions it shows, and its
// bracket line.
struct DecisionCase {
  const char* decision;
  const char* sentence;
  const char* brackets;
};

}  // namespace querval::school
