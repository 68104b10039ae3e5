/*
 * Turns a line into one analysis per sentence: readWrittenText splits it, schoolSentenceOf adapts
 * each sentence for analyseSchool, and the result is kept beside the sentence's own texts and
 * words.
 */
#include "school/written_line.h"

namespace querval::school {

std::vector<std::string> writtenWords(const WrittenSentence& sentence) {
  std::vector<std::string> words;
  for (const WrittenWord& word : sentence.words) words.push_back(word.written);
  return words;
}

std::vector<WrittenAnalysis> analyseWrittenLine(std::string_view utf8Line, const Vocabulary& vocabulary,
                                                const SchoolKnowledge& knowledge) {
  std::vector<WrittenAnalysis> analyses;
  for (const WrittenSentence& written : readWrittenText(utf8Line, vocabulary)) {
    SchoolAnalysis analysis = analyseSchool(schoolSentenceOf(written), vocabulary, knowledge);
    // The analysis is moved because nothing uses it afterwards; the sentence is const, so its
    // texts are copied.
    analyses.push_back({written.text, written.shownText, std::move(analysis), writtenWords(written)});
  }
  return analyses;
}

}  // namespace querval::school
