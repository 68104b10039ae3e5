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
  std::string text;  // as written
  SchoolAnalysis analysis;
};

// Every sentence of the UTF-8 line in order; none for a line of blanks.
std::vector<WrittenAnalysis> analyseWrittenLine(std::string_view utf8Line, const Vocabulary& vocabulary,
                                                const SchoolKnowledge& knowledge);

}  // namespace querval::school
