// Syntax analysis of one sentence, as the analysis command uses it: the
// grammar yields parses in its order and the first one that can be drawn is
// drawn; when none can be, the not-recognised message is written instead.
#pragma once

#include <memory_resource>
#include <string_view>

#include "analysis/sentence.h"
#include "console/console.h"
#include "syntax/parse_tree.h"

namespace querval {

// Draws, in the current window, the first parse that can be drawn (row step
// 4, origin row 0, with `text` on the root) and gives its parse tree, which
// lives in the arena. When no parse can be drawn, writes the message at the
// cursor and gives nullptr.
const Sentence* drawFirstParse(Console& console, const SentenceWords& sentence, std::string_view text,
                               std::pmr::memory_resource& arena);

}  // namespace querval
