// The box layout as LaTeX source for TikZ: the shapes of box_picture.h,
// the same words, rows, labels and classification as the terminal text and
// the SVG, drawn by shape_latex.h and fitted to the text width of LaTeX's
// standard article; a line of it too wide for that is scaled down to its
// width, text included. A worksheet is the worksheet of box_picture.h.
#pragma once

#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

// The text width of LaTeX's standard article, 345 pt, in cells of 5 pt,
// less room for the double lines of a clause's box at its edges.
inline constexpr int kLatexPageCells = 68;

// A `tikzpicture` of a school tree whose texts are UTF-8, labelled in the
// terms given, with the classification under it, to be \input into a
// document that loads tikz.
std::string boxLatex(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                     const PictureStyle& style, const school::SchoolTerms& terms = school::conventionsTerms());

// A complete document around it, cropped to the picture, that pdflatex
// compiles as it is.
std::string boxLatexDocument(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                             const PictureStyle& style, const school::SchoolTerms& terms = school::conventionsTerms());

}  // namespace querval
