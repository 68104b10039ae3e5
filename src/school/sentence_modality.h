// The modality of a sentence, read from its main-level clauses only: a wish,
// an order, a direct question (total or partial), doubt, an exclamation, or
// a statement, affirmative or negative. Code page 437.
#pragma once

#include <string>
#include <vector>

#include "school/clause_map.h"
#include "school/clause_reading.h"

namespace querval::school {

// "enunciativa negativa", "interrogativa directa parcial"...; `readings` has
// one reading per clause of the map.
std::string sentenceModality(const ClauseMap& map, const std::vector<ClauseReading>& readings,
                             const SchoolSentence& sentence, const SchoolKnowledge::Facts& facts);

}  // namespace querval::school
