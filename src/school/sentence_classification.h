// The classification of an analysed sentence, as exam papers ask for it
// after the analysis: its modality, its structure and, for every clause in
// sentence order, its name and its properties, in one line:
//
//   modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: copulativa, personal;
//   subordinada adjetiva especificativa: predicativa, activa, intransitiva, personal
//
// It is read off the school tree, and off the sentence as written for the
// marks the tree leaves out (¿? ¡! and the comma before a relative).
// A sentence the analysis refuses is classified "-"
// (SchoolAnalysis::classification).
#pragma once

#include <string>

#include "school/school_sentence.h"
#include "school/school_tree.h"

namespace querval {
class Vocabulary;
}  // namespace querval

namespace querval::school {

class SchoolKnowledge;

std::string classifySentence(const SchoolNode& tree, const SchoolSentence& sentence, const Vocabulary& vocabulary,
                             const SchoolKnowledge& knowledge);

}  // namespace querval::school
