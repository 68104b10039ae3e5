// A page of shapes (shape_page.h) as an SVG image: every group a `g` moved
// and scaled as a whole, its outlines as `rect`, its lines as `line` and
// its texts as `text` of the class of their kind, all in the look's line
// colour on its background. The document is UTF-8, its texts XML-escaped;
// sizes are user units with a viewBox, the image `scale` times as large.
#pragma once

#include <string>

#include "pictures/shape_page.h"

namespace querval {

std::string shapeSvg(const ShapePage& page, const PageLook& look, std::string_view title, double scale);

}  // namespace querval
