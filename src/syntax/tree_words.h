// Which words of its sentence a drawn tree shows. A tree can leave words
// out in two ways: the drawing drew a phrase as nothing (the labelled tree
// lacks its words), or the window clipped the drawing (the labelled tree has
// them, but they are not shown whole).
#pragma once

#include <optional>
#include <vector>

#include "analysis/sentence.h"
#include "syntax/labelled_tree.h"

namespace querval {
class Console;
}

namespace querval {

// For each word of the sentence, whether the labelled tree holds it.
std::vector<bool> wordsInTree(const LabelNode& root, const SentenceWords& sentence);

// For each word of the sentence, where the current window shows it whole,
// or nothing. A word of the labelled tree stands where its drawing put it,
// unless that clipped it. A word the tree left out may still show where a
// refused parse's drawing left it (below the root row, centred on its
// column, in the word attribute): that is read from the window's cells.
// The tree is drawn from the origin row 0.
std::vector<std::optional<ScreenPlace>> wordPlaces(const Console& console, const LabelNode& root,
                                                   const SentenceWords& sentence);

}  // namespace querval
