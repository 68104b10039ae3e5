// The searches as the tests drive them: the grammar's plain search to its
// end, and the analysis of one sentence on the screen as the analysis
// command runs it.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <string_view>

#include "analysis/sentence.h"
#include "shell/analysis_command.h"
#include "syntax/grammar.h"
#include "syntax/parse_tree.h"

namespace querval {

class Console;

// Calls onParse with each complete parse in order until it returns true or
// the budget runs out.
inline SearchEnd searchParses(const SentenceWords& sentence, std::pmr::memory_resource& arena,
                              ParseContinuation onParse, std::uint64_t stepBudget = kSearchStepBudget) {
  Grammar grammar(sentence, arena, stepBudget);
  if (grammar.parseSentence(onParse)) return grammar.budgetSpent() ? SearchEnd::budgetSpent : SearchEnd::accepted;
  return SearchEnd::exhausted;
}

// The same; true when onParse accepted a parse.
inline bool forEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse) {
  return searchParses(sentence, arena, onParse) == SearchEnd::accepted;
}

// The tree drawn, or the message written when there is none; the parse
// drawn, or nullptr.
inline const Sentence* drawFirstParse(Console& console, const SentenceWords& sentence, std::string_view text,
                                      std::pmr::memory_resource& arena) {
  return drawSentenceTree(console, sentence, text, arena).parse;
}

}  // namespace querval
