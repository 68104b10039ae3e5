// The second step of the school analysis: the pieces of a sentence joined
// into phrases (prepositional terms, complements of nouns, coordinations,
// relative clauses), the subject found by agreement, the function of every
// other phrase decided, and the tree built.
#pragma once

#include <optional>
#include <string>

#include "school/school_chunks.h"
#include "school/school_sentence.h"
#include "school/school_tree.h"

namespace querval::school {

struct ClauseOutcome {
  std::optional<SchoolNode> tree;  // the "O" node
  std::string refusal;
};

ClauseOutcome analyseClauses(const Chunking& chunking, const SchoolKnowledge::Facts& facts);

}  // namespace querval::school
