#include "school/written_line.h"

#include "console/cp437.h"

namespace querval::school {

namespace {

// The mark's byte: itself, or its nearest character ("…" is "."); a mark
// with neither is left out.
std::optional<char> markByte(std::string_view utf8Mark) {
  const auto decoded = decodeUtf8(utf8Mark, 0);
  if (!decoded) return std::nullopt;
  auto byte = toCp437(decoded->ch);
  if (!byte) byte = nearestCp437(decoded->ch);
  if (!byte) return std::nullopt;
  return static_cast<char>(*byte);
}

}  // namespace

SchoolSentence schoolSentence(const WrittenSentence& written) {
  SchoolSentence sentence;
  for (const WrittenWord& word : written.words) sentence.words.push_back(word.shown);
  for (const PunctuationMark& mark : written.marks)
    if (const auto byte = markByte(mark.mark)) sentence.marks.push_back({mark.wordsBefore, *byte});
  return sentence;
}

std::vector<WrittenAnalysis> analyseWrittenLine(std::string_view utf8Line, const Vocabulary& vocabulary,
                                                const SchoolKnowledge& knowledge) {
  std::vector<WrittenAnalysis> analyses;
  for (const WrittenSentence& written : readWrittenText(utf8Line, vocabulary))
    analyses.push_back({written.text, written.shownText, analyseSchool(schoolSentence(written), vocabulary, knowledge)});
  return analyses;
}

}  // namespace querval::school
