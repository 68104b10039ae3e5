// The box layout as an SVG image: the shapes of box_picture.h on a page of
// their size, drawn by shape_svg.h, at the style's scale.
#pragma once

#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

// The image of a school tree whose texts are UTF-8, labelled in the terms
// given, with its classification line under it; the title is the sentence
// (UTF-8).
std::string boxSvg(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                   const PictureStyle& style, const school::SchoolTerms& terms = school::conventionsTerms());

}  // namespace querval
