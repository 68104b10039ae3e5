// A pupil's analysis checked against the key: the closest of the analyses
// the key accepts, the mistakes with their tests, and the mark. Every text
// is UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checker/analysis_tree.h"
#include "checker/mark.h"
#include "checker/mistake.h"

namespace querval {
class Vocabulary;
}

namespace querval::school {
struct SchoolNode;
struct SchoolSentence;
class SchoolKnowledge;
}  // namespace querval::school

namespace querval::checker {

class InflectedForms;

struct AnalysisKey {
  std::vector<AnalysisTree> accepted;  // a teacher's key may accept more than one analysis
  // Without a teacher's key, the program's own analysis, which it cannot
  // vouch for: a word whose category it guessed is marked here, and a
  // mistake on it is one to check with the teacher.
  bool vouched = true;
  std::vector<bool> guessed;  // one per word of the sentence
  // The sentence as written, whose punctuation the rewritten sentences of
  // the tests keep; may be left empty.
  std::string sentence;
  // The classification line of each accepted analysis, where it is known
  // (none, or one per analysis).
  std::vector<std::string> classifications;
};

// The program's school analysis as a key, with its classification line.
AnalysisKey keyOfSchoolAnalysis(const school::SchoolNode& tree, std::string classification = {});

// The classification line of an analysis a teacher wrote, read off its
// tree as the program classifies its own, and off the sentence as written.
std::string classificationOf(const AnalysisTree& tree, const school::SchoolSentence& sentence,
                             const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge);

struct CheckedAnalysis {
  std::vector<Mistake> mistakes;  // smallest part first, each with its test
  std::size_t keyUsed = 0;        // the index of the accepted analysis compared with
  Mark mark;
  bool right() const { return mistakes.empty(); }
};

// The pupil's analysis against the closest accepted analysis; a message when
// its words are not the key's ("la palabra 3 es «perro» y el análisis pone
// «perros»").
std::variant<CheckedAnalysis, std::string> checkAnalysis(const AnalysisTree& pupil, const AnalysisKey& key,
                                                         const InflectedForms& forms, const MarkCriteria& criteria);

// The same, with the pupil's classification line checked field by field
// against the key's; a message too when the line cannot be read ("la
// clasificación no se puede leer: falta «estructura=»").
std::variant<CheckedAnalysis, std::string> checkAnalysis(const AnalysisTree& pupil,
                                                         std::string_view pupilClassification, const AnalysisKey& key,
                                                         const InflectedForms& forms, const MarkCriteria& criteria);

}  // namespace querval::checker
