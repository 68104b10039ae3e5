#include "pictures/tree_layout.h"

#include <algorithm>
#include <cmath>

#include "console/cp437.h"
#include "console/screen.h"
#include "syntax/drawing_primitives.h"
#include "syntax/tree_colours.h"
#include "system/unicode_text.h"

namespace querval {
namespace {

constexpr double kMargin = 12;
constexpr double kPaddingX = 5;  // each side of a text inside its box
constexpr double kBoxHeight = 20;
constexpr double kUnderlineGap = 6;  // between a word label and its word; the underline runs in its middle
constexpr double kLevelGap = 30;     // between a level's boxes and the next level's
constexpr double kLevelPitch = kBoxHeight + kLevelGap;
constexpr double kSiblingGap = 14;  // between the bands of two siblings

// A box as wide as the columns of what it shows: as written, when that is
// given (a wide character takes two), else one a byte of code page 437.
double boxWidth(std::string_view cp437, std::string_view written = {}) {
  const std::size_t columns = written.empty() ? cp437.size() : displayWidth(withControlGlyphs(written));
  return static_cast<double>(columns) * kPictureCharWidth + 2 * kPaddingX;
}

bool isWord(const LabelNode& node) { return !node.word.empty(); }

// How far a subtree reaches left and right of its node's centre, and where
// the centres of its children lie from it.
struct Extent {
  double left, right;  // left <= 0 <= right
  std::vector<double> childOffsets;
  std::vector<Extent> children;
};

// The width of a node's own boxes below the root: a phrase's label, or a
// word's label and word.
double labelWidth(const LabelNode& node, bool worksheet) {
  if (worksheet) return kWorksheetLabelWidth;
  if (node.function.empty()) return boxWidth(node.label);
  return std::max(boxWidth(node.label), boxWidth(node.function));
}

double ownWidth(const LabelNode& node, bool worksheet) {
  if (isWord(node)) return std::max(labelWidth(node, worksheet), boxWidth(node.word, node.written));
  return labelWidth(node, worksheet);
}

bool hasFunctions(const LabelNode& node) {
  if (!node.function.empty()) return true;
  return std::any_of(node.children.begin(), node.children.end(),
                     [](const LabelNode* child) { return hasFunctions(*child); });
}

// The children's bands side by side; the node, `width` wide, centred between
// the centres of the first and the last child.
Extent measure(const LabelNode& node, double width, bool worksheet) {
  Extent extent{-width / 2, width / 2, {}, {}};
  if (node.children.empty()) return extent;
  double nextLeft = 0;
  for (const LabelNode* child : node.children) {
    Extent measured = measure(*child, ownWidth(*child, worksheet), worksheet);
    const double centre = nextLeft - measured.left;
    nextLeft = centre + measured.right + kSiblingGap;
    extent.childOffsets.push_back(centre);
    extent.children.push_back(std::move(measured));
  }
  const double blockRight = nextLeft - kSiblingGap;
  const double middle = (extent.childOffsets.front() + extent.childOffsets.back()) / 2;
  for (double& offset : extent.childOffsets) offset -= middle;
  extent.left = std::min(extent.left, -middle);
  extent.right = std::max(extent.right, blockRight - middle);
  return extent;
}

class Placer {
 public:
  Placer(TreeLayout& layout, std::string_view sentence, bool functions, bool worksheet)
      : layout_(layout), sentence_(sentence), functionRoom_(functions ? kBoxHeight : 0), worksheet_(worksheet) {}

  double bottom() const { return bottom_; }

  void place(const LabelNode& node, const Extent& extent, double centre, int depth) {
    const bool isRoot = depth == 0;
    const double top = isRoot ? kMargin : levelTop(depth) + functionRoom_;  // of the label
    if (isRoot) {
      box(sentence_, boxWidth(sentence_, node.written), node.attr, PictureTextKind::sentence, centre, top,
          node.written);
    } else {
      const double width = labelWidth(node, worksheet_);
      if (!node.function.empty())
        box(node.function, width, node.attr, PictureTextKind::function, centre, top - kBoxHeight, {});
      placeLabel(node, width, centre, top);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      const LabelNode& child = *node.children[i];
      const double childCentre = centre + extent.childOffsets[i];
      const double childTop = levelTop(depth + 1) + (child.function.empty() ? functionRoom_ : 0);
      layout_.lines.push_back({centre, top + kBoxHeight, top + kBoxHeight + kLevelGap / 2, childCentre, childTop});
      place(child, extent.children[i], childCentre, depth + 1);
    }
  }

 private:
  // The top of a level below the root: the top of its functions' room.
  double levelTop(int depth) const { return kMargin + kLevelPitch + (depth - 1) * (kLevelPitch + functionRoom_); }

  void placeLabel(const LabelNode& node, double width, double centre, double top) {
    if (!isWord(node)) {
      box(node.label, width, node.attr, PictureTextKind::phraseLabel, centre, top, {});
      return;
    }
    const PictureBox& label = box(node.label, width, node.attr, PictureTextKind::wordLabel, centre, top, {});
    const double underline = top + kBoxHeight + kUnderlineGap / 2;
    layout_.lines.push_back({label.left, underline, underline, label.right(), underline});
    box(node.word, boxWidth(node.word, node.written), kWordAttr, PictureTextKind::word, centre,
        top + kBoxHeight + kUnderlineGap, node.written);
  }

  const PictureBox& box(std::string_view text, double width, Attr attr, PictureTextKind kind, double centre, double top,
                        std::string_view written) {
    layout_.boxes.push_back({centre - width / 2, top, width, kBoxHeight, text, attr, kind, written});
    bottom_ = std::max(bottom_, top + kBoxHeight);
    return layout_.boxes.back();
  }

  TreeLayout& layout_;
  std::string_view sentence_;
  double functionRoom_;  // above every label of a level: none when the tree has no functions
  bool worksheet_;
  double bottom_ = 0;
};

}  // namespace

std::string shownText(std::string_view cp437, std::string_view written) {
  return written.empty() ? cp437ToUtf8(cp437, false) : withControlGlyphs(written);
}

std::string PictureBox::shownText() const {
  const bool label =
      kind == PictureTextKind::phraseLabel || kind == PictureTextKind::wordLabel || kind == PictureTextKind::function;
  return label ? readerText(text) : querval::shownText(text, written);
}

TreeLayout layOutTree(const LabelNode& root, std::string_view sentence, std::span<const std::string> caption,
                      bool worksheet) {
  const Extent extent = measure(root, boxWidth(sentence, root.written), worksheet);
  TreeLayout layout;
  Placer placer(layout, sentence, hasFunctions(root), worksheet);
  placer.place(root, extent, kMargin - extent.left, 0);
  double width = extent.right - extent.left, bottom = placer.bottom();
  if (!caption.empty()) bottom += kLevelGap / 2;
  for (const std::string& line : caption) {
    const double lineWidth = boxWidth({}, line);
    layout.boxes.push_back({kMargin, bottom, lineWidth, kBoxHeight, {}, kWordAttr, PictureTextKind::caption, line});
    width = std::max(width, lineWidth);
    bottom += kBoxHeight;
  }
  layout.width = static_cast<int>(std::ceil(width + 2 * kMargin));
  layout.height = static_cast<int>(std::ceil(bottom + kMargin));
  return layout;
}

}  // namespace querval
