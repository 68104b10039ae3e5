/*
 * Draws one analysed school sentence as boxes, as terminal text through text() or as picture data
 * through pictures(). The constructor copies the tree, the sentence and the classification but
 * keeps only a reference to the terms, so the terms must outlive the object. Both methods are
 * const and work from those members alone, so either may be called first, or without the other.
 */
#include "app/school_boxes.h"

#include "pictures/box_latex.h"
#include "pictures/box_layout.h"
#include "pictures/box_picture.h"
#include "pictures/box_svg.h"
#include "pictures/box_text.h"
#include "pictures/classification_lines.h"
#include "pictures/loaded_tree_drawing.h"

namespace querval {

SchoolBoxes::SchoolBoxes(const school::SchoolNode& tree, const school::WrittenAnalysis& written,
                         const school::SchoolTerms& terms)
    : tree_(tree), sentence_(written.text), classification_(written.analysis.classification), terms_(terms) {}

std::string SchoolBoxes::text() const {
  std::string text;
  for (const std::string& line : boxText(layOutBoxes(tree_, kBoxTextColumns, BoxSizing::labels, terms_)))
    text += line + "\n";
  const std::vector<std::string> classification = classificationLines(classification_, terms_);
  // The blank line goes in only when classification lines follow, so the text never ends in a
  // stray empty line.
  if (!classification.empty()) text += "\n";
  for (const std::string& line : classification) text += line + "\n";
  return text;
}

TreePictures SchoolBoxes::pictures(const TreePictureRequest& request) const {
  const PictureStyle style = request.style();
  TreePictures pictures;
  if (request.svgFile) pictures.svg = boxSvg(tree_, sentence_, classification_, style, terms_);
  if (request.latexFile)
    pictures.latex = request.latexStandalone ? boxLatexDocument(tree_, sentence_, classification_, style, terms_)
                                             : boxLatex(tree_, sentence_, classification_, style, terms_);
  // The drawing module is fetched only past this point, so a request for SVG or LaTeX alone does
  // not depend on it.
  if (!request.pngFile && !request.pdfFile) return pictures;
  const LoadedTreeDrawing& cairo = LoadedTreeDrawing::programModule();
  if (!cairo.problem().empty()) {
    // The SVG and LaTeX made above are still returned, together with the reason why PNG and PDF
    // are absent.
    pictures.drawingProblem = cairo.problem();
    return pictures;
  }
  const ShapeDocument document = boxDocument(tree_, sentence_, classification_, style, terms_);
  if (request.pngFile) pictures.png = cairo.draw(DrawnFormat::png, document, style.scale);
  if (request.pdfFile) pictures.pdf = cairo.draw(DrawnFormat::pdf, document, style.scale);
  return pictures;
}

}  // namespace querval
