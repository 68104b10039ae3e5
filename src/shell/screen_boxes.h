// The boxes of a school analysis (pictures/box_layout.h) on the screen: drawn
// on a cell canvas with code page 437's box characters, single lines for a
// phrase or a word-level part and double lines for a sentence or a clause,
// in the tree screen's colours: the words black on grey, a phrase's label
// as the tree's phrases, a clause's as its clauses, a word-level part's as
// its word labels, the lines in grey. A box with an empty label (a word of
// the pupil's exercise not yet in a box) is not drawn.
#pragma once

#include <cstddef>
#include <vector>

#include "console/screen.h"
#include "pictures/box_layout.h"

namespace querval {

class CellCanvas;

// Words shown in another attribute: the exercise's selection.
struct WordHighlight {
  std::size_t begin = 0, end = 0;  // the sentence's words [begin, end)
  Attr attr = 0;
};

// Where each word's text begins on the canvas, by its index in the sentence.
struct CanvasCell {
  int row = 0, col = 0;
};

// Draws the lines of the layout from canvas row `top` on, `left` columns
// in, an empty row between two lines. Returns the row after the last one
// drawn; `wordCells`, when given, gets the place of every word.
int drawBoxLayout(CellCanvas& canvas, int top, int left, const BoxLayout& layout, const WordHighlight& highlight = {},
                  std::vector<CanvasCell>* wordCells = nullptr);

}  // namespace querval
