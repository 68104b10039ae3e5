/*
 * Lays out numbered sentences as a worksheet or its key, by two routes that share the boxes of
 * boxBlock and one style. For the PDF each sentence becomes a block of heading and boxes, and
 * PageFiller stacks the blocks down A4 pages. For LaTeX the boxes go into minipages and TeX breaks
 * the pages. The file function at the end picks the route and hands back a module problem as text.
 */
#include "pictures/exercise_sheet.h"

#include <algorithm>
#include <vector>

#include "pictures/box_layout.h"
#include "pictures/box_picture.h"
#include "pictures/loaded_tree_drawing.h"
#include "pictures/shape_latex.h"
#include "pictures/tree_latex.h"
#include "pictures/tree_layout.h"

namespace querval {

namespace {

// An A4 page at 96 units to the inch, and its margins (about 13 mm).
constexpr double kPageWidth = 210 / 25.4 * 96;
constexpr double kPageHeight = 297 / 25.4 * 96;
constexpr double kPageMargin = 48;
constexpr double kHeadingPitch = 28;  // the line of a heading and the gap under it
constexpr double kExerciseGap = 30;   // between two exercises
// The same share of the font size that textBaseline uses, so a heading sits around its middle line
// as the box texts do.
constexpr double kBaselineDrop = 0.35 * kPictureFontSize;
constexpr int kPageCells = static_cast<int>((kPageWidth - 2 * kPageMargin) / kPictureCharWidth);
// The text width of the LaTeX sheet, 184 mm or 521 pt, in cells of 5 pt,
// less room for the double lines of a clause's box.
constexpr int kLatexSheetCells = 102;

// Black on white, for the photocopier; the sheet a worksheet, the key not.
PictureStyle styleOf(SheetKind kind, WorksheetForm form) {
  return {PictureColours::mono, 1, kind == SheetKind::exercises, form};
}

std::string numbered(const SheetSentence& sentence) {
  return std::to_string(sentence.number) + ". " + sentence.sentence;
}

// `y` moves the whole group, while the text inside is placed relative to it, centred in the
// heading's 28 units.
ShapeGroup headingLine(std::string_view text, double y) {
  ShapeGroup group;
  group.y = y;
  group.texts.push_back({0, kHeadingPitch / 2 + kBaselineDrop, std::string(text), ShapeTextKind::heading, false});
  return group;
}

// The numbered sentence and, under it, its boxes or the room for them.
ShapeBlock exerciseBlock(const SheetSentence& sentence, const PictureStyle& style, const school::SchoolTerms& terms) {
  ShapeBlock boxes = boxBlock(sentence.tree, sentence.classification, style, kPageCells, terms);
  // The boxes move below the heading before the groups are merged, so that the finished block has
  // one origin and can be moved or shrunk as a whole.
  boxes.place(0, kHeadingPitch);
  ShapeBlock block;
  block.groups.push_back(headingLine(numbered(sentence), 0));
  for (ShapeGroup& group : boxes.groups) block.groups.push_back(std::move(group));
  // A long sentence can be wider than its boxes, so the block takes the larger of the two widths.
  block.width = std::max(boxes.width, cellsOf(numbered(sentence)) * kPictureCharWidth);
  block.height = kHeadingPitch + boxes.height;
  return block;
}

// Stacks blocks from the top margin down and opens pages as needed. The constructor opens the
// first page, so pages.back() is valid in add. It holds a reference to the document, which must
// outlive it.
class PageFiller {
 public:
  explicit PageFiller(ShapeDocument& document) : document_(document) { newPage(); }

  void add(ShapeBlock block) {
    const double room = kPageHeight - 2 * kPageMargin;
    // The room is 1122.5 - 96 = 1026.5 units, so a block 2053 units tall is drawn at half size.
    // The page test below reads block.height again and relies on place having updated it.
    if (block.height > room) block.place(0, 0, room / block.height);
    // The second condition keeps a block that starts at the top margin on its page, even if
    // rounding makes it a hair too tall; otherwise a blank page would come before it. After the
    // title top_ is 48 + 28 + 30 = 106, so an exercise 1000 units tall would end at 1106, past
    // 1074.5, and opens a new page.
    if (top_ + block.height > kPageHeight - kPageMargin && top_ > kPageMargin) newPage();
    block.place(kPageMargin, top_);
    for (ShapeGroup& group : block.groups) document_.pages.back().groups.push_back(std::move(group));
    // The gap may carry top_ past the bottom margin; the next block then simply starts a page.
    top_ += block.height + kExerciseGap;
  }

 private:
  void newPage() {
    document_.pages.push_back({kPageWidth, kPageHeight, {}});
    top_ = kPageMargin;
  }

  ShapeDocument& document_;
  double top_ = 0;
};

}  // namespace

ShapeDocument exerciseSheetPages(std::span<const SheetSentence> sentences, SheetKind kind, WorksheetForm form,
                                 const school::SchoolTerms& terms) {
  const PictureStyle style = styleOf(kind, form);
  const std::string_view heading = kind == SheetKind::exercises ? kExercisesHeading : kKeyHeading;
  ShapeDocument document{{}, pageLook(style.colours), std::string(heading)};
  PageFiller pages(document);
  ShapeBlock title;
  title.groups.push_back(headingLine(heading, 0));
  title.height = kHeadingPitch;
  pages.add(std::move(title));
  // Sentences are added in the order given and keep their own numbers, so the sheet and key match
  // when both get the same span.
  for (const SheetSentence& sentence : sentences) pages.add(exerciseBlock(sentence, style, terms));
  return document;
}

std::string exerciseSheetLatex(std::span<const SheetSentence> sentences, SheetKind kind, WorksheetForm form,
                               const school::SchoolTerms& terms) {
  const PictureStyle style = styleOf(kind, form);
  std::string tex =
      "\\documentclass[a4paper]{article}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage[margin=13mm]{geometry}\n"
      "\\usepackage{tikz}\n"
      "\\pagestyle{empty}\n"
      "\\begin{document}\n"
      "\\noindent ";
  tex += texEscaped(kind == SheetKind::exercises ? kExercisesHeading : kKeyHeading);
  tex += "\n\\bigskip\n\n";
  for (const SheetSentence& sentence : sentences) {
    // A minipage keeps each exercise whole on one page.
    tex += "\\noindent\\begin{minipage}{\\linewidth}\n";
    // The sentence is free text, so characters special to TeX have to be escaped before it enters
    // the document.
    tex += texEscaped(numbered(sentence)) + "\\par\\smallskip\n";
    tex += shapeTikz(boxBlock(sentence.tree, sentence.classification, style, kLatexSheetCells, terms).groups);
    tex += "\\end{minipage}\n\\bigskip\n\n";
  }
  return tex + "\\end{document}\n";
}

SheetFile exerciseSheetFile(std::span<const SheetSentence> sentences, SheetKind kind, WorksheetForm form,
                            SheetFormat format, const school::SchoolTerms& terms) {
  // LaTeX is plain text and returns before the cairo module is touched, so it works where the
  // module is not installed.
  if (format == SheetFormat::latex) return {exerciseSheetLatex(sentences, kind, form, terms), {}};
  const LoadedTreeDrawing& cairo = LoadedTreeDrawing::programModule();
  // This test must come before draw, which uses the module's table without checking it. Errors
  // during the drawing itself are thrown and pass through to the caller.
  if (!cairo.problem().empty()) return {{}, cairo.problem()};
  return {cairo.draw(DrawnFormat::pdf, exerciseSheetPages(sentences, kind, form, terms), 1), {}};
}

}  // namespace querval
