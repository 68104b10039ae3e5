// Scoring the school analysis against lines of the conventions' form
// (UTF-8: sentence, a tab, the teacher's analysis or "-"), and the small
// reading of a written sentence the scorer and the tests use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "school/school_analysis.h"
#include "school/school_knowledge.h"
#include "vocabulary/vocabulary.h"

namespace querval::school {

// The words and marks of a UTF-8 line read as written, as one sentence.
SchoolSentence readSentence(std::string_view utf8, const Vocabulary& vocabulary);

struct Score {
  int sentences = 0;
  int exact = 0;
  long proposed = 0;  // brackets in the analysis' answers
  long expected = 0;  // brackets in the teacher's
  long matched = 0;
  double exactShare() const { return sentences ? double(exact) / sentences : 0; }
  double precision() const { return proposed ? double(matched) / double(proposed) : 1; }
  double recall() const { return expected ? double(matched) / double(expected) : 1; }
};

struct ScoredLine {
  std::string sentence;  // UTF-8
  std::string expected;  // UTF-8, "-" for a refusal
  std::string answer;    // UTF-8: the bracket line, or "- " and the refusal
  bool exact = false;
};

// Scores every line of the text; `lines` gets one entry per sentence.
Score scoreLines(std::string_view utf8Text, const Vocabulary& vocabulary, const SchoolKnowledge& knowledge,
                 std::vector<ScoredLine>* lines = nullptr);

// The starter vocabulary and knowledge of a folder (the files of share/).
struct StarterFiles {
  Vocabulary vocabulary;
  std::optional<SchoolKnowledge> knowledge;
  std::string problem;
};
void loadStarterFiles(StarterFiles& files, const std::string& folder);

}  // namespace querval::school
