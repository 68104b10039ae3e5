/*
 * Writes groups of shapes as the text of one `tikzpicture`, a scope for each group. Lengths are
 * converted to points in point() alone, while the group's scale is left for TikZ to apply.
 */
#include "pictures/shape_latex.h"

#include "pictures/picture_number.h"
#include "pictures/tree_latex.h"

namespace querval {

namespace {

std::string point(double x, double y) {
  std::string text = "(";
  // A cell 8.6 units wide becomes 8.6 * 5 / 8.6 = 5 points.
  text += pictureNumber(x * kLatexPointsPerUnit);
  text += ',';
  text += pictureNumber(y * kLatexPointsPerUnit);
  return text += ')';
}

// The shift stands before the scale, so it is not scaled itself; `transform shape` makes the scale
// reach the node texts as well as the coordinates.
std::string scopeOf(const ShapeGroup& group) {
  std::string tex = "\\begin{scope}[shift={" + point(group.x, group.y) + "}, scale=" + pictureNumber(group.scale) +
                    ", transform shape]\n";
  for (const ShapeText& text : group.texts)
    tex += "  \\node[anchor=" + std::string(text.centred ? "base" : "base west") + "] at " +
           point(text.x, text.baseline) + " {" + texEscaped(text.text) + "};\n";
  for (const ShapeRect& rect : group.outlines)
    tex +=
        "  \\draw " + point(rect.x, rect.y) + " rectangle " + point(rect.x + rect.width, rect.y + rect.height) + ";\n";
  for (const ShapeLine& line : group.lines)
    tex += "  \\draw " + point(line.x1, line.y1) + " -- " + point(line.x2, line.y2) + ";\n";
  return tex + "\\end{scope}\n";
}

}  // namespace

std::string shapeTikz(const std::vector<ShapeGroup>& groups) {
  // The negative y unit makes y grow downwards, as the shapes have it.
  std::string tex =
      "\\begin{tikzpicture}[x=1pt, y=-1pt, every node/.style={font=\\small\\ttfamily\\frenchspacing, inner sep=0pt}]\n";
  for (const ShapeGroup& group : groups) tex += scopeOf(group);
  return tex + "\\end{tikzpicture}\n";
}

}  // namespace querval
