// Which words of its sentence a drawn tree shows. A tree can leave words
// out in two ways: the drawing drew a phrase as nothing (the labelled tree
// lacks its words), or the window clipped the drawing (the labelled tree has
// them, the screen does not).
#pragma once

#include <vector>

#include "analysis/sentence.h"
#include "console/console.h"
#include "syntax/tree_drawing.h"

namespace querval {

// For each word of the sentence, whether the labelled tree holds it.
std::vector<bool> wordsInTree(const LabelNode& root, const SentenceWords& sentence);

// For each word of the sentence, whether the current window shows it whole,
// as the drawing writes it: centred on its column, in the word attribute.
std::vector<bool> wordsOnScreen(const Console& console, const SentenceWords& sentence);

}  // namespace querval
