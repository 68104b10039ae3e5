// A picture as the shapes every drawing backend draws alike: outlines,
// lines and texts in groups, each group moved and scaled as a whole, on
// pages of a size and look. The boxes of the school analysis and the
// exercise sheets are laid out once as shapes, and SVG and cairo (PNG, PDF)
// draw the same shapes.
//
// Units are those of the tree pictures: a pixel at scale 1, 96 to the inch.
// Texts are UTF-8, in the pictures' monospace font at kPictureFontSize.
#pragma once

#include <string>
#include <vector>

#include "pictures/picture_style.h"

namespace querval {

// What a text is, which the SVG names as its class.
enum class ShapeTextKind { word, label, omitted, caption, heading };

struct ShapeRect {
  double x, y, width, height;
};

struct ShapeLine {
  double x1, y1, x2, y2;
};

struct ShapeText {
  double x, baseline;
  std::string text;
  ShapeTextKind kind;
  bool centred;  // on x; otherwise it starts there
};

// Shapes in the group's own units, drawn at (x, y) of the page, `scale`
// page units to a group unit.
struct ShapeGroup {
  double x = 0, y = 0, scale = 1;
  std::vector<ShapeRect> outlines;
  std::vector<ShapeLine> lines;
  std::vector<ShapeText> texts;
};

// Groups laid out from (0, 0), `width` by `height` page units.
struct ShapeBlock {
  double width = 0, height = 0;
  std::vector<ShapeGroup> groups;

  // The block moved by (x, y) and scaled by `scale` about its origin.
  void place(double x, double y, double scale = 1) {
    for (ShapeGroup& group : groups) {
      group.x = x + group.x * scale;
      group.y = y + group.y * scale;
      group.scale *= scale;
    }
    width *= scale;
    height *= scale;
  }
};

struct ShapePage {
  double width = 0, height = 0;
  std::vector<ShapeGroup> groups;
};

// A document of pages, with its look (every stroke and text in the lines'
// colour on the background) and its title (UTF-8).
struct ShapeDocument {
  std::vector<ShapePage> pages;
  PageLook look{};
  std::string title;
};

}  // namespace querval
