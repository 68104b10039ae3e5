// The properties of one clause, as its entry in the classification line
// writes them: its nature (copulativa, predicativa, sin verbo), voice,
// transitivity, its reflexive, reciprocal or pronominal form, and whether it
// is personal or which kind of impersonal. Every text is UTF-8.
#pragma once

#include <string>

#include "school/clause_map.h"
#include "school/clause_reading.h"

namespace querval::school {

// "predicativa, activa, transitiva, reflexiva directa, personal" for the
// clause of that place in the map; `readings` holds one per clause.
std::string clauseProperties(std::size_t clause, const ClauseMap& map, const std::vector<ClauseReading>& readings,
                             const VerbLookup& lookup);

// The person and number of the clause's subject, as its SO or its verb tells.
std::vector<Person> subjectPersons(const ClauseReading& reading, const SchoolKnowledge::Facts& facts);

}  // namespace querval::school
