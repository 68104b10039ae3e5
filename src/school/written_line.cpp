/*
 * Cuts the line into written sentences and runs the school analysis on them one by one, in order,
 * pairing the text as written with its result.
 */
#include "school/written_line.h"

namespace querval::school {

std::vector<WrittenAnalysis> analyseWrittenLine(std::string_view utf8Line, const Vocabulary& vocabulary,
                                                const SchoolKnowledge& knowledge) {
  std::vector<WrittenAnalysis> analyses;
  for (const WrittenSentence& written : readWrittenText(utf8Line, vocabulary)) {
    SchoolAnalysis analysis = analyseSchool(schoolSentenceOf(written), vocabulary, knowledge);
    analyses.push_back({written.text, std::move(analysis)});
  }
  return analyses;
}

}  // namespace querval::school
