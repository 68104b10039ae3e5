// One clause of the school analysis: its pieces (with the subordinate
// clauses the grammar has already built among them) joined into phrases
// (prepositional terms, complements of nouns, coordinations, relative
// clauses), the subject found by agreement, the function of every other
// phrase decided, and the clause's parts added to the node that holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "school/school_chunks.h"
#include "school/school_tree.h"

namespace querval::school {

// What the clause is: one whose link is a pronoun standing for one of its
// parts (a relative without antecedent, "quién" in an indirect question)
// has no SO.
// A comparison whose verb is left out ("que yo") keeps its phrases, each
// with the function it would have with the verb above.
enum class ClauseRole : std::uint8_t { clause, pronounLink, comparison };

// Throws SchoolRefusal (school_refusal.h) when the clause has no reading.
void analyseClause(std::vector<Chunk> chunks, SchoolNode& into, ClauseRole role, const Chunking& chunking,
                   const SchoolKnowledge::Facts& facts);

}  // namespace querval::school
