// Scoring the school analysis against lines of the conventions' form
// (UTF-8: sentence, a tab, the teacher's analysis or "-") or against
// classification lines (sentence, a tab, "modalidad=..." or "-"), the
// classification alone against the teacher's trees, and the small reading
// of a written sentence the scorer and the tests use.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "school/school_analysis.h"
#include "school/school_knowledge.h"
#include "vocabulary/vocabulary.h"

namespace querval::school {

// The words and marks of a UTF-8 line read as written, as one sentence.
SchoolSentence readSentence(std::string_view utf8, const Vocabulary& vocabulary);

// What the teacher's lines hold: bracket lines, or classification lines.
enum class ScoredForm { analysis, classification };

// The three fields of a classification line.
inline constexpr std::size_t kClassificationFields = 3;
// The slots of a clause entry's properties: naturaleza, voz, transitividad, forma, personalidad.
inline constexpr std::size_t kPropertySlots = 5;

struct Score {
  ScoredForm form = ScoredForm::analysis;
  int sentences = 0;
  int exact = 0;
  long proposed = 0;  // brackets (clause entries) in the analysis' answers
  long expected = 0;  // brackets (clause entries) in the teacher's
  long matched = 0;
  int classified = 0;                                    // the teacher's lines other than "-"
  std::array<int, kClassificationFields> agreeing = {};  // of those, the lines whose field agrees
  double agreement(std::size_t field) const { return classified ? double(agreeing[field]) / classified : 0; }
  // Of the teacher's clause entries (`expected`), those whose paired entry
  // (the same name, the same rank among entries of that name) has the same
  // value in the slot, an absent slot being a value of its own.
  std::array<long, kPropertySlots> slotAgreeing = {};
  double slotAgreement(std::size_t slot) const { return expected ? double(slotAgreeing[slot]) / double(expected) : 0; }
  double exactShare() const { return sentences ? double(exact) / sentences : 0; }
  double precision() const { return proposed ? double(matched) / double(proposed) : 1; }
  double recall() const { return expected ? double(matched) / double(expected) : 1; }
};

struct ScoredLine {
  std::string sentence;  // UTF-8
  std::string expected;  // UTF-8, "-" for a refusal
  std::string answer;    // UTF-8: the bracket (classification) line, or "- " and the refusal
  bool exact = false;
};

// Scores every line of the text, of the form its first line other than
// "-" shows; `lines` gets one entry per sentence.
Score scoreLines(std::string_view utf8Text, const Vocabulary& vocabulary, const SchoolKnowledge& knowledge,
                 std::vector<ScoredLine>* lines = nullptr);

// Scores the classification read off the teacher's own analysis, so that it
// is measured apart from the analysis: lines of the sentence, its bracket
// line ("-" for a refusal) and its classification line, tab-separated.
Score scoreKeyTrees(std::string_view utf8Text, const Vocabulary& vocabulary, const SchoolKnowledge& knowledge,
                    std::vector<ScoredLine>* lines = nullptr);

// The text with every line whose sentence `preferred` keys too replaced by
// that line of `preferred`: where two sets key one sentence, one of them holds.
std::string keyedBy(std::string_view utf8Text, std::string_view preferred);

// The starter vocabulary and knowledge of a folder (the files of share/).
struct StarterFiles {
  Vocabulary vocabulary;
  std::optional<SchoolKnowledge> knowledge;
  std::string problem;
};
void loadStarterFiles(StarterFiles& files, const std::string& folder);

}  // namespace querval::school
