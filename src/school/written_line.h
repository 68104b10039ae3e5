// The school analysis of a line as people write it: the line read by the
// written-text reading (capitals, punctuation, several sentences), and each
// of its sentences analysed. The command line and the analysis command's F2
// view both start here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/written_text.h"
#include "school/school_analysis.h"

namespace querval::school {

struct WrittenAnalysis {
  std::string text;   // UTF-8, as written
  std::string shown;  // code page 437: as written, the letters it lacks replaced
  SchoolAnalysis analysis;
  std::vector<std::string> words = {};  // UTF-8, each as written, in sentence order
};

// The words of the reading's sentence as written.
std::vector<std::string> writtenWords(const WrittenSentence& sentence);

// Every sentence of the UTF-8 line in order; none for a line of blanks.
std::vector<WrittenAnalysis> analyseWrittenLine(std::string_view utf8Line, const Vocabulary& vocabulary,
                                                const SchoolKnowledge& knowledge);

}  // namespace querval::school
