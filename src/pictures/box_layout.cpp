#include "pictures/box_layout.h"

#include <algorithm>
#include <string_view>

#include "system/unicode_text.h"

namespace querval {

namespace {

constexpr std::string_view kOmittedSubject = "SO";
constexpr std::string_view kSentence = "O";
constexpr std::string_view kClausePrefix = "PS";  // PSSust, PSAdj, PSAdjSust, PSAdv-...

// A column of the layout: a word of the sentence, or the empty column of an
// omitted subject.
struct Column {
  const std::string* word = nullptr;
  std::size_t index = 0;  // the word's in the sentence
  int width = 0;
};

struct PlacedBox {
  LaidOutBox box;
  std::size_t firstColumn, endColumn;
};

// A part of the first row, with every box and column inside it.
struct FirstRowPart {
  std::size_t firstBox, endBox;
  std::size_t firstColumn, endColumn;
  bool leaf;  // an omitted subject or a "Nexo": kept on the line of the part after it
};

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

BoxKind kindOf(const school::SchoolNode& node, std::string_view phrase) {
  if (node.children.empty()) return node.label == kOmittedSubject ? BoxKind::omittedSubject : BoxKind::word;
  if (phrase == kSentence || phrase.starts_with(kClausePrefix)) return BoxKind::clause;
  return BoxKind::phrase;
}

class BoxCollector {
 public:
  BoxCollector(const school::SchoolNode& root, const school::SchoolTerms& terms) : terms_(terms) {
    for (const school::SchoolNode& part : root.children) {
      const FirstRowPart first{boxes_.size(), 0, columns_.size(), 0, part.children.empty()};
      add(part, 0);
      parts_.push_back(first);
      parts_.back().endBox = boxes_.size();
      parts_.back().endColumn = columns_.size();
    }
  }

  std::vector<Column>& columns() { return columns_; }
  std::vector<PlacedBox>& boxes() { return boxes_; }
  const std::vector<FirstRowPart>& parts() const { return parts_; }

 private:
  void add(const school::SchoolNode& node, int row) {
    const std::size_t at = boxes_.size();
    PlacedBox& placed = boxes_.emplace_back();
    const std::string_view label = node.label;
    const auto colon = label.find(':');
    const std::string_view phrase = colon == std::string_view::npos ? label : label.substr(colon + 1);
    placed.box.kind = kindOf(node, phrase);
    if (colon != std::string_view::npos) placed.box.function = terms_.shortName(label.substr(0, colon));
    placed.box.phrase = terms_.shortName(phrase);
    placed.box.row = row;
    placed.box.firstWord = words_;
    placed.firstColumn = columns_.size();
    if (placed.box.kind == BoxKind::omittedSubject) {
      placed.box.text = joined(node.words);
      columns_.push_back({nullptr, words_, 0});
    } else if (node.children.empty()) {
      for (const std::string& word : node.words) columns_.push_back({&word, words_++, cellsOf(word)});
      if (node.words.empty()) columns_.push_back({nullptr, words_, 0});
    } else {
      for (const school::SchoolNode& child : node.children) add(child, row + 1);
    }
    boxes_[at].box.endWord = words_;  // `placed` may have moved with the boxes added inside it
    boxes_[at].endColumn = columns_.size();
  }

  const school::SchoolTerms& terms_;
  std::vector<Column> columns_;
  std::vector<PlacedBox> boxes_;
  std::vector<FirstRowPart> parts_;
  std::size_t words_ = 0;
};

int spanWidth(const std::vector<Column>& columns, std::size_t first, std::size_t end) {
  if (first == end) return 0;
  int width = kBoxColumnGap * static_cast<int>(end - first - 1);
  for (std::size_t i = first; i < end; ++i) width += columns[i].width;
  return width;
}

// Widens the columns under every box too narrow for its label, the
// narrowest boxes first, so that widening a box never leaves one inside it
// too narrow; the extra cells are shared out evenly between its columns.
void widenForLabels(std::vector<Column>& columns, const std::vector<PlacedBox>& boxes) {
  std::vector<const PlacedBox*> order;
  for (const PlacedBox& placed : boxes) order.push_back(&placed);
  std::stable_sort(order.begin(), order.end(), [](const PlacedBox* a, const PlacedBox* b) {
    return a->endColumn - a->firstColumn < b->endColumn - b->firstColumn;
  });
  for (const PlacedBox* placed : order) {
    const int needed = cellsOf(placed->box.label()) + 2 * kBoxBorder;
    const int missing = needed - spanWidth(columns, placed->firstColumn, placed->endColumn);
    const int count = static_cast<int>(placed->endColumn - placed->firstColumn);
    for (int i = 0; i < count && missing > 0; ++i)
      columns[placed->firstColumn + i].width += missing / count + (i < missing % count ? 1 : 0);
  }
}

// The first-row parts each line holds: as many whole parts as fit the page,
// a leaf part kept with the one after it.
std::vector<std::pair<std::size_t, std::size_t>> wrapParts(const std::vector<FirstRowPart>& parts,
                                                           const std::vector<Column>& columns, int pageWidth) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;  // [first, end) of `parts`
  std::size_t first = 0, end = 0;
  while (end < parts.size()) {
    std::size_t next = end;  // the unit [end, next): leaves and the part they go with
    while (next + 1 < parts.size() && parts[next].leaf) ++next;
    ++next;
    if (end > first && spanWidth(columns, parts[first].firstColumn, parts[next - 1].endColumn) > pageWidth) {
      lines.emplace_back(first, end);
      first = end;
    }
    end = next;
  }
  if (first < end) lines.emplace_back(first, end);
  return lines;
}

BoxLine lineOf(const std::vector<Column>& columns, const std::vector<int>& columnX, const std::vector<PlacedBox>& boxes,
               const FirstRowPart& first, const FirstRowPart& last, int pageWidth) {
  BoxLine line;
  const int left = columnX[first.firstColumn];
  for (std::size_t i = first.firstColumn; i < last.endColumn; ++i) {
    if (!columns[i].word) continue;
    const int x = columnX[i] - left;
    const std::string& text = *columns[i].word;
    line.words.push_back({text, columns[i].index, x, columns[i].width, x + (columns[i].width - cellsOf(text)) / 2});
  }
  for (std::size_t i = first.firstBox; i < last.endBox; ++i) {
    LaidOutBox box = boxes[i].box;
    box.x = columnX[boxes[i].firstColumn] - left;
    box.width = spanWidth(columns, boxes[i].firstColumn, boxes[i].endColumn);
    line.rows = std::max(line.rows, box.row + 1);
    line.boxes.push_back(std::move(box));
  }
  line.width = spanWidth(columns, first.firstColumn, last.endColumn);
  if (line.width > pageWidth) line.scale = static_cast<double>(pageWidth) / line.width;
  return line;
}

// A worksheet's columns: as wide as their words, and never too narrow to
// write in.
void widenForWriting(std::vector<Column>& columns) {
  for (Column& column : columns)
    column.width = column.word ? std::max(column.width, kWorksheetColumnCells) : kWorksheetOmittedCells;
}

}  // namespace

std::string LaidOutBox::label() const {
  if (kind == BoxKind::omittedSubject) return phrase + " " + text;
  return function.empty() ? phrase : function + ": " + phrase;
}

int cellsOf(std::string_view utf8) { return static_cast<int>(displayWidth(utf8)); }

BoxLayout layOutBoxes(const school::SchoolNode& root, int pageWidth, BoxSizing sizing,
                      const school::SchoolTerms& terms) {
  BoxCollector collected(root, terms);
  std::vector<Column>& columns = collected.columns();
  if (sizing == BoxSizing::labels) widenForLabels(columns, collected.boxes());
  else widenForWriting(columns);
  std::vector<int> columnX(columns.size());
  for (std::size_t i = 1; i < columns.size(); ++i) columnX[i] = columnX[i - 1] + columns[i - 1].width + kBoxColumnGap;

  BoxLayout layout;
  const std::vector<FirstRowPart>& parts = collected.parts();
  for (const auto& [first, end] : wrapParts(parts, columns, pageWidth))
    layout.lines.push_back(lineOf(columns, columnX, collected.boxes(), parts[first], parts[end - 1], pageWidth));
  return layout;
}

}  // namespace querval
