#include "app/school_boxes.h"

#include "pictures/box_latex.h"
#include "pictures/box_layout.h"
#include "pictures/box_svg.h"
#include "pictures/box_text.h"

namespace querval {

SchoolBoxes::SchoolBoxes(const school::SchoolNode& tree, const school::WrittenAnalysis& written,
                         const school::SchoolTerms& terms)
    : tree_(tree), sentence_(written.text), terms_(terms) {}

std::string SchoolBoxes::text() const {
  std::string text;
  for (const std::string& line : boxText(layOutBoxes(tree_, kBoxTextColumns, terms_))) text += line + "\n";
  return text;
}

TreePictures SchoolBoxes::pictures(const TreePictureRequest& request) const {
  TreePictures pictures;
  if (request.svgFile) pictures.svg = boxSvg(tree_, sentence_, request.style(), terms_);
  if (request.latexFile)
    pictures.latex = request.latexStandalone ? boxLatexDocument(tree_, sentence_, request.worksheet, terms_)
                                             : boxLatex(tree_, sentence_, request.worksheet, terms_);
  return pictures;
}

}  // namespace querval
