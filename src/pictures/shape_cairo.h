// A document of shapes (shape_page.h) drawn by cairo, as shape_svg.h draws
// it: a PNG of its first page, or a PDF of all its pages, whose texts are
// real text in the pictures' font (cairo_drawing.h).
#pragma once

#include <string>

#include "pictures/shape_page.h"

namespace querval {

std::string shapePng(const ShapeDocument& document, double scale);
std::string shapePdf(const ShapeDocument& document, double scale);

}  // namespace querval
