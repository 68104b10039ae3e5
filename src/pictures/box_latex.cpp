#include "pictures/box_latex.h"

#include "pictures/box_layout.h"
#include "pictures/picture_number.h"
#include "pictures/tree_latex.h"

namespace querval {

namespace {

// In points. A cell is a little wider than a character of the small
// typewriter font (0.525 em of 9 pt), so the words keep inside their columns.
constexpr double kCell = 5;
constexpr double kWordsHeight = 14;
constexpr double kBoxHeight = 12;
constexpr double kRowPitch = 15;
constexpr double kLineGap = 12;
// The text width of LaTeX's standard article, 345 pt, in cells, less room
// for the double lines of a clause's box at its edges.
constexpr int kPageCells = 68;

std::string point(double x, double y) {
  std::string text = "(";
  text += pictureNumber(x);
  text += ',';
  text += pictureNumber(y);
  text += ')';
  return text;
}

std::string node(double x, double y, const std::string& text) {
  return "  \\node at " + point(x, y) + " {" + texEscaped(text) + "};\n";
}

std::string boxOf(const LaidOutBox& box, bool worksheet) {
  const double left = box.x * kCell, right = (box.x + box.width) * kCell;
  const double top = kWordsHeight + box.row * kRowPitch;
  std::string tex;
  if (box.kind == BoxKind::clause) {
    tex += "  \\draw[double, double distance=1pt] " + point(left, top) + " rectangle " +
           point(right, top + kBoxHeight) + ";\n";
  } else if (box.kind != BoxKind::omittedSubject) {
    tex += "  \\draw " + point(left, top) + " rectangle " + point(right, top + kBoxHeight) + ";\n";
  }
  if (!worksheet) tex += node((left + right) / 2, top + kBoxHeight / 2, box.label());
  return tex;
}

}  // namespace

std::string boxLatex(const school::SchoolNode& root, std::string_view sentence, bool worksheet,
                     const school::SchoolTerms& terms) {
  const BoxLayout layout = layOutBoxes(root, kPageCells, terms);
  std::string tex = "% " + std::string(sentence) + "\n";
  tex +=
      "\\begin{tikzpicture}[x=1pt, y=-1pt, every node/.style={font=\\small\\ttfamily, inner sep=0pt, text "
      "height=1.5ex, text depth=0.25ex}]\n";
  double top = 0;
  for (const BoxLine& line : layout.lines) {
    tex += "\\begin{scope}[yshift=" + pictureNumber(-top) + "pt, scale=" + pictureNumber(line.scale) +
           ", transform shape]\n";
    for (const LaidOutWord& word : line.words)
      tex += node((word.x + word.width / 2.0) * kCell, kWordsHeight / 2, word.text);
    for (const LaidOutBox& box : line.boxes) tex += boxOf(box, worksheet);
    tex += "\\end{scope}\n";
    top += (kWordsHeight + line.rows * kRowPitch) * line.scale + kLineGap;
  }
  return tex + "\\end{tikzpicture}\n";
}

std::string boxLatexDocument(const school::SchoolNode& root, std::string_view sentence, bool worksheet,
                             const school::SchoolTerms& terms) {
  return "\\documentclass[border=5mm]{standalone}\n"
         "\\usepackage[utf8]{inputenc}\n"
         "\\usepackage{tikz}\n"
         "\\begin{document}\n" +
         boxLatex(root, sentence, worksheet, terms) + "\\end{document}\n";
}

}  // namespace querval
