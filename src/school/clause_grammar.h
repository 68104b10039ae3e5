// The clause level of the school analysis, a grammar of constituents over
// the pieces of a sentence:
//
//   sentence     := [Nexo] member ((Nexo | punctuation) member)*
//   member       := clause                          (one "O" each)
//   clause       := (piece | subordinate)*          (school_clause.h)
//   subordinate  := [Nexo] body                     ("PSSust", "PSAdjSust", "PSAdv-...")
//   body         := sentence                        (its members bare "O"s)
//
// Each span of pieces is read once, left to right; where a subordinate clause
// ends is decided by the preferences of clause_grammar.cpp, kept in one table.
#pragma once

#include <optional>
#include <string>

#include "school/school_chunks.h"
#include "school/school_tree.h"

namespace querval::school {

struct ClauseOutcome {
  std::optional<SchoolNode> tree;  // the "O" node
  std::string refusal;
};

ClauseOutcome analyseClauses(const Chunking& chunking, const SchoolKnowledge::Facts& facts);

}  // namespace querval::school
