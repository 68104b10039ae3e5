// Syntax analysis of one sentence, as the analysis command uses it: the
// grammar yields parses in its order and the first one that can be drawn is
// drawn. What to say when none can be is the command's.
#pragma once

#include <memory_resource>
#include <string_view>

#include "analysis/sentence.h"
#include "syntax/grammar.h"
#include "syntax/parse_tree.h"
#include "syntax/tree_drawing.h"

namespace querval {

class Console;

// The parse that was drawn and the tree as it was labelled; both live in the
// arena, and both are nullptr when no parse could be drawn. The search ended
// `accepted` when one was drawn; `budgetSpent` tells a sentence too ambiguous
// to analyse from one that is not recognised.
struct DrawnParse {
  const Sentence* parse = nullptr;
  const LabelNode* labels = nullptr;
  SearchEnd end = SearchEnd::exhausted;

  explicit operator bool() const { return parse != nullptr; }
};

// Draws, in the current window, the first parse that can be drawn (row step
// 4, origin row 0, with `text` on the root).
DrawnParse drawFirstLabelledParse(Console& console, const SentenceWords& sentence, std::string_view text,
                                  std::pmr::memory_resource& arena);

}  // namespace querval
