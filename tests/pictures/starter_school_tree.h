// The school analysis of a sentence on the starter files, for the tests of
// its pictures.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "school_scoring.h"

namespace querval::test_support {

inline const school::StarterFiles& starterSchoolFiles() {
  static const school::StarterFiles* files = [] {
    auto* loaded = new school::StarterFiles;
    school::loadStarterFiles(*loaded, QUERVAL_SHARE_DIR);
    return loaded;
  }();
  return *files;
}

inline school::SchoolAnalysis starterSchoolAnalysis(const std::string& utf8) {
  const school::StarterFiles& starter = starterSchoolFiles();
  school::SchoolAnalysis analysis =
      school::analyseSchool(school::readSentence(utf8, starter.vocabulary), starter.vocabulary, *starter.knowledge);
  if (!analysis.tree) ADD_FAILURE() << utf8 << ": " << analysis.refusal;
  return analysis;
}

// The tree of the sentence's analysis; a failure of the test and an empty
// tree (no label) when the analysis refuses the sentence.
inline school::SchoolNode starterSchoolTree(const std::string& utf8) {
  const school::SchoolAnalysis analysis = starterSchoolAnalysis(utf8);
  return analysis.tree ? *analysis.tree : school::SchoolNode{};
}

}  // namespace querval::test_support
