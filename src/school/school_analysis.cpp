#include "school/school_analysis.h"

#include "console/cp437.h"
#include "school/school_knowledge.h"
#include "vocabulary/vocabulary.h"

namespace querval::school {

SchoolAnalysis analyseSchool(const SchoolSentence& sentence, const Vocabulary&, const SchoolKnowledge&) {
  SchoolAnalysis analysis;
  for (const auto& word : sentence.words) analysis.words.push_back({word, std::string(), true});
  analysis.refusal = std::string("no sé analizar esta oración"_cp437);
  return analysis;
}

}  // namespace querval::school
