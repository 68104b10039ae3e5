// The box layout as LaTeX source for TikZ: the same words, rows and labels
// as the terminal text and the SVG, each box a rectangle with its label in
// the typewriter font, a clause's box drawn with double lines and the
// omitted subject's label alone. The layout is fitted to the text width of
// LaTeX's standard article; a line of it too wide for that is scaled down
// to its width, text included. TeX's special characters are
// escaped; the source is UTF-8. On a worksheet every box is left empty, the
// words kept.
#pragma once

#include <string>
#include <string_view>

#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

// A `tikzpicture` of a school tree whose texts are UTF-8, to be \input into
// a document that loads tikz.
std::string boxLatex(const school::SchoolNode& root, std::string_view sentence, bool worksheet = false,
                     const school::SchoolTerms& terms = school::conventionsTerms());

// A complete document around it, cropped to the picture, that pdflatex
// compiles as it is.
std::string boxLatexDocument(const school::SchoolNode& root, std::string_view sentence, bool worksheet = false,
                             const school::SchoolTerms& terms = school::conventionsTerms());

}  // namespace querval
