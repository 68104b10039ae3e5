// The school analysis: a simple sentence analysed as a teacher marks it on the
// board (subject and predicate, the phrase and function of every part, the
// núcleo of every phrase), beside the program's own grammar, which it does
// not change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "school/school_sentence.h"
#include "school/school_tree.h"

namespace querval {
class Vocabulary;
}  // namespace querval

namespace querval::school {

// One word of the sentence as the school analysis read it, for the word report.
struct SchoolWord {
  std::string written;   // as in the sentence
  std::string category;  // the category's name, e.g. "verbo", "sustantivo", "artículo"
  bool guessed = false;  // the vocabulary does not know the word: the category is a guess
};

struct SchoolAnalysis {
  std::optional<SchoolNode> tree;  // the analysis, when the sentence is a simple sentence it can analyse
  std::string refusal;  // otherwise why not, e.g. "no es una oración simple: «cuando» introduce una subordinada"
  std::vector<SchoolWord> words;     // every word of the sentence in order
  std::string classification = "-";  // the classification line (sentence_classification.h); "-": refused
};

class SchoolKnowledge;  // what the school analysis knows beyond the vocabulary (school_knowledge.h)

SchoolAnalysis analyseSchool(const SchoolSentence& sentence, const Vocabulary& vocabulary,
                             const SchoolKnowledge& knowledge);

// The tree in the conventions' bracket notation, "[O [Suj:SN [Det el] [N perro]] [PV:SV [N ladra]]]".
std::string bracketLine(const SchoolNode& tree);

}  // namespace querval::school
