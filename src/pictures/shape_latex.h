// Shapes (shape_page.h) as TikZ: every group a scope moved and scaled as a
// whole, its outlines as rectangles, its lines as lines and its texts as
// nodes on their baseline in the small typewriter font, TeX's special
// characters escaped. A picture unit is kLatexPointsPerUnit points, so that
// a cell of the box layout is 5 pt, a little wider than a character of that
// font (0.525 em of 9 pt). The source is UTF-8; LaTeX pictures are black on
// white.
#pragma once

#include <string>
#include <vector>

#include "pictures/shape_page.h"

namespace querval {

inline constexpr double kLatexPointsPerUnit = 5 / 8.6;

// A `tikzpicture` of the groups, to be \input into a document that loads
// tikz.
std::string shapeTikz(const std::vector<ShapeGroup>& groups);

}  // namespace querval
