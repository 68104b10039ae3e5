// Syntax analysis of one sentence, as the analysis command uses it: the
// grammar yields parses in its order and the first one that can be drawn is
// drawn; when none can be, the not-recognised message is written instead.
#pragma once

#include <memory_resource>
#include <string_view>

#include "analysis/sentence.h"
#include "console/console.h"
#include "syntax/parse_tree.h"
#include "syntax/tree_drawing.h"

namespace querval {

// The parse that was drawn and the tree as it was labelled; both live in the
// arena, and both are nullptr when no parse could be drawn.
struct DrawnParse {
  const Sentence* parse = nullptr;
  const LabelNode* labels = nullptr;

  explicit operator bool() const { return parse != nullptr; }
};

// Draws, in the current window, the first parse that can be drawn (row step
// 4, origin row 0, with `text` on the root). When no parse can be drawn,
// writes the message at the cursor and gives an empty result.
DrawnParse drawFirstLabelledParse(Console& console, const SentenceWords& sentence, std::string_view text,
                                  std::pmr::memory_resource& arena);

// The same, giving only the parse tree that was drawn, or nullptr.
const Sentence* drawFirstParse(Console& console, const SentenceWords& sentence, std::string_view text,
                               std::pmr::memory_resource& arena);

}  // namespace querval
