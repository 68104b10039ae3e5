// The geometry of a labelled tree as a picture: a box for every text and
// the lines between them, in picture units (one unit is a pixel at the
// picture's natural size).
//
// The root is the sentence text. Every phrase's label sits one level below
// its parent, centred between its first and its last child; a word sits
// under its word label, with the label's underline between them. A node's
// function, when the tree gives one, stands right above its label in a box
// as wide, so the two read as one box of two lines; in such a tree every
// level keeps room for a function above its labels. Each
// subtree takes a band of its own, as wide as the widest of its levels, and
// the bands of siblings stand side by side with a gap, so no two boxes ever
// overlap and the words keep the order of the sentence.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/labelled_tree.h"

namespace querval {

// What a box shows, in the screen's look: a phrase label, a word label, the
// word under it, the function above a label, the sentence on the root, or a
// line of the caption under the tree.
enum class PictureTextKind { sentence, phraseLabel, wordLabel, word, function, caption };

struct PictureBox {
  double left, top, width, height;
  std::string_view text;  // code page 437
  std::uint8_t attr;      // the screen's attribute byte for the text
  PictureTextKind kind;
  std::string_view written;  // UTF-8, the text as written; empty: the glyphs of `text`

  // The text as the picture shows it, in UTF-8.
  std::string shownText() const;

  double centre() const { return left + width / 2; }
  double bottom() const { return top + height; }
  double right() const { return left + width; }
};

// A sentence or a word as the pictures show it, in UTF-8: as written when
// that is given (its control characters as their glyphs), else the glyphs
// of its code page 437. The title of a picture is the sentence so:
// shownText(sentence, root.written). Labels and functions are the
// program's own texts and show as a reader expects them ("NÚCL").
std::string shownText(std::string_view cp437, std::string_view written);

// A line between two boxes: down from (x1, y1) to `bendY`, across to x2 and
// down to y2; straight down when x1 equals x2. The underline of a word label
// is a line with y1 == bendY == y2.
struct PictureLine {
  double x1, y1, bendY, x2, y2;
};

struct TreeLayout {
  int width = 0;  // the picture's size, margins included, rounded up
  int height = 0;
  std::vector<PictureBox> boxes;  // the texts in the tree's order, from the root down, left to right
  std::vector<PictureLine> lines;
};

// The font the sizes are made for: a monospace font of this size, whose
// characters are at most kPictureCharWidth wide.
inline constexpr double kPictureFontSize = 14;
inline constexpr double kPictureCharWidth = 8.6;
// Six characters and the padding: room for any label written by hand.
inline constexpr double kWorksheetLabelWidth = 6 * kPictureCharWidth + 10;

// The root's label is not shown: the sentence (code page 437, as it is to be
// shown, or as the root's `written` text has it) stands in its place. The
// caption's lines (UTF-8), when given, stand under the tree from its left
// margin on, one a box. On a worksheet every label and function box is
// kWorksheetLabelWidth wide, whatever label it hides. The boxes view the
// texts of the tree, the sentence and the caption, which must outlive the
// layout.
TreeLayout layOutTree(const LabelNode& root, std::string_view sentence, std::span<const std::string> caption = {},
                      bool worksheet = false);

}  // namespace querval
