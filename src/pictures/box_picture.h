// The box layout as the shapes of a picture (shape_page.h), which the SVG
// and cairo (PNG, PDF) draw alike: the words on top of every line of the
// layout and under them its rows of boxes, each box outlined with its label
// centred in it; a clause's box is outlined twice, and the omitted subject
// is its label alone. A line of the layout too wide for the page is drawn
// smaller, to the page's width, so no box is cut. The classification
// follows under the last line, one line a field and a clause
// (classification_lines.h).
//
// A worksheet keeps the words and leaves the rest to the pupil, at a size a
// hand can write in: its columns are as wide as their words alone
// (BoxSizing::words), and either every box is as high as every other, at
// least 8 mm on a page at scale 1, and split by a line into the function's
// part above and the phrase's below (WorksheetForm::boxes), or there are no
// boxes at all but ruled lines under the words (WorksheetForm::lines). The
// omitted subject has a line to write it on, and the classification a
// heading and ruled lines.
#pragma once

#include <string_view>

#include "pictures/picture_style.h"
#include "pictures/shape_page.h"
#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

// The page the layout is fitted to: an A4 page's width at 96 units to the
// inch, less its margins, in character cells.
inline constexpr int kBoxPageCells = 88;

// The height of a worksheet's box, in picture units: 44 units are 11.6 mm
// at 96 to the inch.
inline constexpr double kWorksheetBoxHeight = 44;

// The ruled lines under each line of words of a worksheet of lines.
inline constexpr int kWorksheetRuledLines = 6;

// The shapes of the boxes of a school tree whose texts are UTF-8, with its
// classification line under them, fitted to `pageCells` cells and labelled
// in the terms given.
ShapeBlock boxBlock(const school::SchoolNode& root, std::string_view classification, const PictureStyle& style,
                    int pageCells = kBoxPageCells, const school::SchoolTerms& terms = school::conventionsTerms());

// That block alone on a page of its size, with a margin around it, titled
// with the sentence (UTF-8).
ShapeDocument boxDocument(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                          const PictureStyle& style, const school::SchoolTerms& terms = school::conventionsTerms());

}  // namespace querval
