/*
 * Draws a box layout as text by filling a grid of cells and then joining each grid line into a
 * string. Each layout line becomes one line of words and three lines for every row of boxes.
 * Positions come from the layout as they are, so its scale has no effect here.
 */
#include "pictures/box_text.h"

#include <string_view>

namespace querval {

namespace {

constexpr int kLinesPerRow = 3;  // the top edge, the label, the bottom edge

struct Frame {
  std::string_view topLeft, top, topRight, side, bottomLeft, bottomRight;
};
constexpr Frame kPhraseFrame = {"┌", "─", "┐", "│", "└", "┘"};
constexpr Frame kClauseFrame = {"╔", "═", "╗", "║", "╚", "╝"};

// A text line as cells: a cell holds the whole text that starts there, and
// the cells that text covers beyond the first hold nothing.
class CellLine {
 public:
  explicit CellLine(int width) : cells_(static_cast<std::size_t>(width), " ") {}

  // Clearing the covered cells keeps a text of several cells from pushing later ones right when
  // the cells are joined. A position outside the line throws, through at().
  void put(int x, std::string_view text, int width) {
    cells_.at(static_cast<std::size_t>(x)) = text;
    for (int i = 1; i < width; ++i) cells_.at(static_cast<std::size_t>(x + i)).clear();
  }
  void put(int x, const std::string& text) { put(x, text, cellsOf(text)); }

  std::string text() const {
    std::string joined;
    for (const std::string& cell : cells_) joined += cell;
    // On an all-blank line find_last_not_of gives npos, and adding 1 wraps it to 0, so the result
    // is empty.
    return joined.substr(0, joined.find_last_not_of(' ') + 1);
  }

 private:
  std::vector<std::string> cells_;
};

void drawBox(const LaidOutBox& box, CellLine& top, CellLine& middle, CellLine& bottom) {
  const std::string label = box.label();
  const int labelWidth = cellsOf(label);
  // An 8-cell label in a box 10 wide starts 1 cell in, just past the side; in a box 11 wide the
  // odd cell falls on the right. The layout must therefore be sized for labels.
  middle.put(box.x + (box.width - labelWidth) / 2, label, labelWidth);
  if (box.kind == BoxKind::omittedSubject) return;
  const Frame& frame = box.kind == BoxKind::clause ? kClauseFrame : kPhraseFrame;
  const int right = box.x + box.width - 1;
  for (int x = box.x + 1; x < right; ++x) {
    top.put(x, frame.top, 1);
    bottom.put(x, frame.top, 1);
  }
  top.put(box.x, frame.topLeft, 1);
  top.put(right, frame.topRight, 1);
  middle.put(box.x, frame.side, 1);
  middle.put(right, frame.side, 1);
  bottom.put(box.x, frame.bottomLeft, 1);
  bottom.put(right, frame.bottomRight, 1);
}

void appendLine(const BoxLine& line, std::vector<std::string>& text) {
  CellLine words(line.width);
  for (const LaidOutWord& word : line.words) words.put(word.textX, word.text);
  text.push_back(words.text());
  std::vector<CellLine> rows(static_cast<std::size_t>(line.rows * kLinesPerRow), CellLine(line.width));
  for (const LaidOutBox& box : line.boxes) {
    const auto first = static_cast<std::size_t>(box.row * kLinesPerRow);
    drawBox(box, rows[first], rows[first + 1], rows[first + 2]);
  }
  for (const CellLine& row : rows) text.push_back(row.text());
}

}  // namespace

std::vector<std::string> boxText(const BoxLayout& layout) {
  std::vector<std::string> text;
  for (const BoxLine& line : layout.lines) {
    if (!text.empty()) text.emplace_back();
    appendLine(line, text);
  }
  return text;
}

}  // namespace querval
