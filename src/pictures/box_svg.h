// The box layout as an SVG image: the words on top of every line of the
// layout and under them its rows of boxes, each box outlined in the page's
// line colour with its label centred in it; a clause's box is outlined
// twice, and the omitted subject is its label alone. A line of the layout
// too wide for the page is drawn smaller, to the page's width, so no box is
// cut. The worksheet leaves every box empty, the words kept.
//
// The document is UTF-8, its texts XML-escaped; sizes are user units (a
// pixel at scale 1) with a viewBox.
#pragma once

#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

// The page the layout is fitted to: an A4 page's width at 96 units to the
// inch, less its margins, in character cells.
inline constexpr int kBoxPageCells = 88;

// The image of a school tree whose texts are UTF-8; the title is the
// sentence (UTF-8).
std::string boxSvg(const school::SchoolNode& root, std::string_view sentence, const PictureStyle& style,
                   const school::SchoolTerms& terms = school::conventionsTerms());

}  // namespace querval
