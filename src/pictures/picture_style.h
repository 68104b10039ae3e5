// How the tree pictures look: their colours, their size and the worksheet
// form, shared by every picture drawn from the tree layout (SVG, PNG, PDF).
//
// The "print" and "screen" colours give every box the background and the
// text colour of its screen attribute, on a white page with black lines or
// on a black one with grey lines. "mono" is black on white throughout, each
// box outlined, for photocopies. The worksheet form leaves every label box
// and every function box empty and outlined (its colour would tell the
// answer) and keeps the sentence and the words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/tree_layout.h"

namespace querval {

enum class PictureColours { print, screen, mono };

// "print", "screen" or "mono".
std::optional<PictureColours> pictureColoursNamed(std::string_view name);

// What a worksheet of boxes gives the pupil to write in: the boxes left
// blank, or ruled lines under the sentence and nothing else.
enum class WorksheetForm { boxes, lines };

struct PictureStyle {
  PictureColours colours = PictureColours::print;
  double scale = 1;        // of the layout's units: 1 is a pixel a unit
  bool worksheet = false;  // the labels left blank
  WorksheetForm worksheetForm = WorksheetForm::boxes;
};

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// "#RRGGBB".
std::string hexColour(Rgb colour);

struct PageLook {
  Rgb background;
  Rgb lines;  // the lines of the tree and the outlines of the boxes
};
PageLook pageLook(PictureColours colours);

struct BoxLook {
  Rgb fill;
  Rgb text;
  bool outlined;  // in the page's line colour
  bool showsText;
};
BoxLook boxLook(const PictureBox& box, const PictureStyle& style);

// Whether a box of this kind keeps its text on a worksheet (the LaTeX
// worksheet keeps the same).
bool keptOnWorksheet(PictureTextKind kind);

// The widths of the picture's strokes, in layout units.
inline constexpr double kPictureLineWidth = 1.5;
inline constexpr double kPictureOutlineWidth = 1;

// The baseline of a box's text that centres capitals and small letters
// alike in it.
double textBaseline(const PictureBox& box);

}  // namespace querval
