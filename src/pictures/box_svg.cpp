/*
 * Renders the box picture as SVG; boxDocument puts exactly one page in its document, so front() is
 * valid and holds the whole picture.
 */
#include "pictures/box_svg.h"

#include "pictures/box_picture.h"
#include "pictures/shape_svg.h"

namespace querval {

std::string boxSvg(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                   const PictureStyle& style, const school::SchoolTerms& terms) {
  const ShapeDocument document = boxDocument(root, sentence, classification, style, terms);
  return shapeSvg(document.pages.front(), document.look, document.title, style.scale);
}

}  // namespace querval
