// Which words of its sentence a drawn tree shows. A tree can leave words
// out in two ways: the drawing drew a phrase as nothing (the labelled tree
// lacks its words), or the window clipped the drawing (the labelled tree has
// them, the screen does not).
#pragma once

#include <optional>
#include <vector>

#include "analysis/sentence.h"
#include "console/console.h"
#include "syntax/tree_drawing.h"

namespace querval {

// For each word of the sentence, whether the labelled tree holds it.
std::vector<bool> wordsInTree(const LabelNode& root, const SentenceWords& sentence);

struct ScreenPlace {
  int row;
  int column;  // of the word's first character
};

// For each word of the sentence, where the current window shows it whole as
// the drawing writes it (below the root row, centred on its column, in the
// word attribute), or nothing. The tree is drawn from the origin row 0.
std::vector<std::optional<ScreenPlace>> wordPlaces(const Console& console, const SentenceWords& sentence);

}  // namespace querval
