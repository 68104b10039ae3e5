/*
 * Writes the box picture as TikZ source: boxBlock lays the shapes out within kLatexPageCells and
 * shapeTikz turns their groups into code. The document form only wraps that same picture in a
 * preamble, so both draw alike.
 */
#include "pictures/box_latex.h"

#include "console/cp437.h"
#include "pictures/box_picture.h"
#include "pictures/shape_latex.h"

namespace querval {

std::string boxLatex(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                     const PictureStyle& style, const school::SchoolTerms& terms) {
  // The sentence travels as a LaTeX comment; a line break left inside it would end the comment
  // early.
  return "% " + withControlGlyphs(sentence) + "\n" +
         shapeTikz(boxBlock(root, classification, style, kLatexPageCells, terms).groups);
}

std::string boxLatexDocument(const school::SchoolNode& root, std::string_view sentence, std::string_view classification,
                             const PictureStyle& style, const school::SchoolTerms& terms) {
  return "\\documentclass[border=5mm]{standalone}\n"
         "\\usepackage[utf8]{inputenc}\n"
         "\\usepackage{tikz}\n"
         "\\begin{document}\n" +
         boxLatex(root, sentence, classification, style, terms) + "\\end{document}\n";
}

}  // namespace querval
