/*
 * Draws a finished box layout on a canvas: for each line of the layout a row of words, then its
 * boxes in bands of three rows below. drawBoxLayout turns the layout's positions into canvas rows
 * and columns, and drawBox sets one label and its frame.
 */
#include "shell/screen_boxes.h"

#include <string_view>

#include "console/cp437.h"
#include "syntax/tree_colours.h"
#include "widgets/cell_canvas.h"

namespace querval {

namespace {

constexpr int kLinesPerRow = 3;  // the top edge, the label, the bottom edge

struct Frame {
  std::string_view topLeft, top, topRight, side, bottomLeft, bottomRight;
};
constexpr Frame kPhraseFrame = {"┌"_cp437, "─"_cp437, "┐"_cp437, "│"_cp437, "└"_cp437, "┘"_cp437};
constexpr Frame kClauseFrame = {"╔"_cp437, "═"_cp437, "╗"_cp437, "║"_cp437, "╚"_cp437, "╝"_cp437};

Attr labelAttr(BoxKind kind) {
  switch (kind) {
    case BoxKind::clause: return kComplementAttr;
    case BoxKind::word: return kWordLabelAttr;
    case BoxKind::phrase:
    case BoxKind::omittedSubject: return kPhraseAttr;
  }
  return kPhraseAttr;
}

void drawBox(CellCanvas& canvas, int top, int left, const LaidOutBox& box) {
  const std::string label = cp437Form(box.label());
  if (label.empty()) return;
  const int x = left + box.x, labelWidth = static_cast<int>(label.size());
  // Centred by whole columns, the odd one going to the right: a label of 2 in a width of 9 starts
  // 3 columns in.
  canvas.put(top + 1, x + (box.width - labelWidth) / 2, label, labelAttr(box.kind));
  // An omitted subject gets its label alone, with no frame.
  if (box.kind == BoxKind::omittedSubject) return;
  const Frame& frame = box.kind == BoxKind::clause ? kClauseFrame : kPhraseFrame;
  // The last column of the box itself: x 4 and width 5 give 8, with the horizontal lines in
  // columns 5 to 7 and the corners at 4 and 8.
  const int right = x + box.width - 1;
  for (int col = x + 1; col < right; ++col) {
    canvas.put(top, col, frame.top, kUnderlineAttr);
    canvas.put(top + 2, col, frame.top, kUnderlineAttr);
  }
  canvas.put(top, x, frame.topLeft, kUnderlineAttr);
  canvas.put(top, right, frame.topRight, kUnderlineAttr);
  canvas.put(top + 1, x, frame.side, kUnderlineAttr);
  canvas.put(top + 1, right, frame.side, kUnderlineAttr);
  canvas.put(top + 2, x, frame.bottomLeft, kUnderlineAttr);
  canvas.put(top + 2, right, frame.bottomRight, kUnderlineAttr);
}

}  // namespace

int drawBoxLayout(CellCanvas& canvas, int top, int left, const BoxLayout& layout, const WordHighlight& highlight,
                  std::vector<CanvasCell>* wordCells) {
  int row = top;
  for (const BoxLine& line : layout.lines) {
    if (row > top) ++row;
    for (const LaidOutWord& word : line.words) {
      const bool highlighted = word.index >= highlight.begin && word.index < highlight.end;
      canvas.put(row, left + word.textX, cp437Form(word.text), highlighted ? highlight.attr : kWordAttr);
      if (wordCells == nullptr) continue;
      // Grown to fit the index, so the list may come in empty or with the cells of an earlier
      // drawing.
      if (wordCells->size() <= word.index) wordCells->resize(word.index + 1);
      (*wordCells)[word.index] = {row, left + word.textX};
    }
    // With the words in row 10, boxes of row 0 take rows 11 to 13 and those of row 1 start at 14.
    for (const LaidOutBox& box : line.boxes) drawBox(canvas, row + 1 + box.row * kLinesPerRow, left, box);
    row += 1 + line.rows * kLinesPerRow;
  }
  return row;
}

}  // namespace querval
