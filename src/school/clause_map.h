// The clauses of a school tree, as the classification of the sentence names
// and orders them: the main-level clauses (the one clause of a simple or
// complex sentence, or every member of a compound one) and every
// subordinate clause, each with the words that are its own (those of no
// clause inside it), and the sentence's structure ("simple", "compleja con
// coordinación copulativa", "compuesta por yuxtaposición con
// subordinación"...). Every text is UTF-8.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "school/knowledge_facts.h"
#include "school/school_sentence.h"
#include "school/school_tree.h"

namespace querval::school {

inline constexpr std::size_t kNoClause = std::numeric_limits<std::size_t>::max();

struct TreeWord {
  std::string lower;               // lower case
  const SchoolNode* leaf;          // its word-level node
  std::size_t clause = kNoClause;  // the clause it belongs to; none for a link between main-level members
};

struct TreeClause {
  const SchoolNode* node = nullptr;  // its bracket
  std::string name;                  // "principal", "coordinada", "subordinada sustantiva de CD"...
  std::string kind;                  // "O" for a main-level clause, else "PSSust", "PSAdj", "PSAdv-causa"...
  bool mainLevel = false;
  const SchoolNode* link = nullptr;        // its Nexo, or the one its coordinated members share
  const SchoolNode* antecedent = nullptr;  // a relative clause's: the N of the phrase it is in
  std::size_t firstWord = 0;               // the first of its own words (of its words when it has none)
  std::size_t above = kNoClause;           // the clause it depends on; none for a main-level one
};

struct ClauseMap {
  std::vector<TreeWord> words;      // every word of the tree in sentence order
  std::vector<TreeClause> clauses;  // in the order of their first own words
  std::string structure;
};

ClauseMap mapClauses(const SchoolNode& root, const SchoolSentence& sentence, const SchoolKnowledge::Facts& facts);

// The kind of a label: "PSSust" for "CD:PSSust", "SN" for "SN".
std::string_view kindOf(std::string_view label);
// The function of a label: "CD" for "CD:PSSust", "" for a bare label.
std::string_view functionOf(std::string_view label);

// A word-level node's words, lower case and joined by blanks.
std::string leafText(const SchoolNode& leaf);

}  // namespace querval::school
