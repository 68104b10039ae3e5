#include "pictures/box_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pictures/box_layout.h"
#include "pictures/classification_lines.h"
#include "pictures/tree_layout.h"

namespace querval {

namespace {

constexpr double kMargin = 12;
constexpr double kLineGap = 18;                            // between two lines of the layout
constexpr double kClauseInset = 3;                         // the inner outline of a clause's box
constexpr double kBaselineDrop = 0.35 * kPictureFontSize;  // centres capitals and small letters alike
constexpr double kCaptionPitch = 20;                       // between two lines of the classification
constexpr double kWritingPitch = 30;                       // between two ruled lines to classify on
constexpr int kClassificationRuledLines = 3;

// The heights of a line of the layout: the words' line, a box, and a row
// (a box and the gap under it).
struct RowSizes {
  double words, box, row;
};
constexpr RowSizes kAnswerSizes{24, 22, 28};
constexpr RowSizes kWorksheetSizes{24, kWorksheetBoxHeight, kWorksheetBoxHeight + 8};

double unitsOf(int cells) { return cells * kPictureCharWidth; }

class BlockBuilder {
 public:
  BlockBuilder(const PictureStyle& style, int pageCells)
      : style_(style), sizes_(style.worksheet ? kWorksheetSizes : kAnswerSizes), pageCells_(pageCells) {}

  void addLine(const BoxLine& line) {
    ShapeGroup group;
    group.scale = line.scale;
    for (const LaidOutWord& word : line.words) addWord(word, word.x, group);
    for (const LaidOutBox& box : line.boxes) addBox(box, group);
    finishLine(std::move(group), line.width, line.rows);
  }

  // The words with ruled lines under them and nothing else, broken into
  // lines only by the page's width, so that nothing tells where a part of
  // the sentence ends.
  void addRuledWords(const BoxLayout& layout) {
    ShapeGroup group;
    int x = 0;
    for (const BoxLine& line : layout.lines) {
      for (const LaidOutWord& word : line.words) {
        if (x > 0 && x + word.width > pageCells_) {
          rule(group);
          finishLine(std::move(group), pageCells_, kWorksheetRuledLines);
          group = {};
          x = 0;
        }
        addWord(word, x, group);
        x += word.width + kBoxColumnGap;
      }
    }
    rule(group);
    finishLine(std::move(group), pageCells_, kWorksheetRuledLines);
  }

  // The classification under the lines; on a worksheet, room to write it.
  void addClassification(std::string_view classification, const school::SchoolTerms& terms) {
    ShapeGroup group;
    group.y = top_;
    double bottom = 0;
    if (style_.worksheet) {
      group.texts.push_back(
          {0, kCaptionPitch / 2 + kBaselineDrop, std::string(kClassificationHeading), ShapeTextKind::heading, false});
      width_ = std::max(width_, unitsOf(pageCells_));
      for (int line = 1; line <= kClassificationRuledLines; ++line) {
        bottom = kCaptionPitch / 2 + line * kWritingPitch;
        group.lines.push_back({0, bottom, width_, bottom});
      }
    } else {
      for (const std::string& line : classificationLines(classification, terms)) {
        group.texts.push_back({0, bottom + kCaptionPitch / 2 + kBaselineDrop, line, ShapeTextKind::caption, false});
        width_ = std::max(width_, unitsOf(cellsOf(line)));
        bottom += kCaptionPitch;
      }
    }
    if (group.texts.empty()) return;
    bottom_ = top_ + bottom;
    block_.groups.push_back(std::move(group));
  }

  ShapeBlock finish() {
    block_.width = width_;
    block_.height = bottom_;
    return std::move(block_);
  }

 private:
  double rowTop(int row) const { return sizes_.words + row * sizes_.row; }

  // The word centred in its column, which starts at cell `x`.
  void addWord(const LaidOutWord& word, int x, ShapeGroup& group) const {
    group.texts.push_back(
        {unitsOf(x) + unitsOf(word.width) / 2, sizes_.words / 2 + kBaselineDrop, word.text, ShapeTextKind::word, true});
  }

  void finishLine(ShapeGroup group, int cells, int rows) {
    group.y = top_;
    width_ = std::max(width_, unitsOf(cells) * group.scale);
    bottom_ = top_ + (sizes_.words + rows * sizes_.row) * group.scale;
    top_ = bottom_ + kLineGap;
    block_.groups.push_back(std::move(group));
  }

  // Lines across the page, whatever the sentence's length.
  void rule(ShapeGroup& group) const {
    for (int row = 0; row < kWorksheetRuledLines; ++row) {
      const double y = rowTop(row) + sizes_.box;
      group.lines.push_back({0, y, unitsOf(pageCells_), y});
    }
  }

  void addBox(const LaidOutBox& box, ShapeGroup& group) const {
    const double x = unitsOf(box.x), width = unitsOf(box.width), y = rowTop(box.row), height = sizes_.box;
    const double middle = y + height / 2;
    if (box.kind == BoxKind::omittedSubject) {
      if (style_.worksheet) {
        group.lines.push_back({x, y + height, x + width, y + height});  // to write it on
      } else {
        group.texts.push_back({x + width / 2, middle + kBaselineDrop, box.label(), ShapeTextKind::omitted, true});
      }
      return;
    }
    group.outlines.push_back({x, y, width, height});
    if (box.kind == BoxKind::clause)
      group.outlines.push_back(
          {x + kClauseInset, y + kClauseInset, width - 2 * kClauseInset, height - 2 * kClauseInset});
    if (style_.worksheet) {
      group.lines.push_back({x, middle, x + width, middle});  // the function's part above, the phrase's below
    } else {
      group.texts.push_back({x + width / 2, middle + kBaselineDrop, box.label(), ShapeTextKind::label, true});
    }
  }

  const PictureStyle& style_;
  RowSizes sizes_;
  int pageCells_;
  ShapeBlock block_;
  double top_ = 0, bottom_ = 0, width_ = 0;
};

}  // namespace

ShapeBlock boxBlock(const school::SchoolNode& root, std::string_view classification, const PictureStyle& style,
                    int pageCells, const school::SchoolTerms& terms) {
  const BoxLayout layout = layOutBoxes(root, pageCells, style.worksheet ? BoxSizing::words : BoxSizing::labels, terms);
  BlockBuilder builder(style, pageCells);
  if (style.worksheet && style.worksheetForm == WorksheetForm::lines) {
    builder.addRuledWords(layout);
  } else {
    for (const BoxLine& line : layout.lines) builder.addLine(line);
  }
  builder.addClassification(classification, terms);
  return builder.finish();
}

ShapeDocument boxDocument(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                          const PictureStyle& style, const school::SchoolTerms& terms) {
  ShapeBlock block = boxBlock(root, classification, style, kBoxPageCells, terms);
  block.place(kMargin, kMargin);
  ShapeDocument document{{}, pageLook(style.colours), std::string(sentence)};
  document.pages.push_back({block.width + 2 * kMargin, block.height + 2 * kMargin, std::move(block.groups)});
  return document;
}

}  // namespace querval
