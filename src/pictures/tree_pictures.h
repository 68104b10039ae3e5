// The pictures of the trees that the analysis from the command line draws:
// which ones were asked for, what they hold and where they are written.
//
// Each drawn tree can be written as an SVG image, a PNG image, a PDF page
// and as LaTeX (a `forest` fragment, or a whole document), in any of the
// looks of picture_style.h (LaTeX is always black on white, and its size
// is the document's). When several sentences may come (more
// than one sentence argument, or any sentence file) every file name gets the
// sentence's number before its extension, padded with zeros so that the
// names sort: arbol.svg becomes arbol-01.svg ... arbol-12.svg for twelve
// sentence arguments, and arbol-001.svg, arbol-002.svg, ... when any come
// from a file, whose count is not known in advance. The number counts every
// sentence of the run in order,
// also those that were not recognised or could not be read, which get no
// picture; the blank lines of a file are no sentences. The name "-" is
// standard output.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "syntax/labelled_tree.h"

namespace querval {

inline constexpr std::string_view kStandardOutputName = "-";

struct TreePictureRequest {
  std::optional<std::string> svgFile;
  std::optional<std::string> latexFile;
  bool latexStandalone = false;           // a whole document instead of a fragment
  std::optional<PictureColours> colours;  // print when not given
  std::optional<std::string> pngFile = {};
  std::optional<std::string> pdfFile = {};
  std::optional<double> scale = {};  // 1 when not given
  bool worksheet = false;            // the labels left blank
  bool boxes = false;                // the school analysis drawn as boxes (box_layout.h) instead of a tree
  WorksheetForm worksheetForm = WorksheetForm::boxes;
  std::optional<std::string> sheetFile = {};     // the exercise sheet of every sentence (exercise_sheet.h)
  std::optional<std::string> sheetKeyFile = {};  // its key

  PictureStyle style() const {
    return {colours.value_or(PictureColours::print), scale.value_or(1), worksheet, worksheetForm};
  }
  bool drawsSheets() const { return sheetFile || sheetKeyFile; }
  // Pictures drawn from the layout, whose look and size can be chosen.
  bool drawsLayout() const { return svgFile || pngFile || pdfFile; }
  bool drawsAny() const { return drawsLayout() || latexFile; }
  // Standard output then carries the pictures only.
  bool usesStandardOutput() const {
    for (const auto* file : {&svgFile, &latexFile, &pngFile, &pdfFile})
      if (*file == kStandardOutputName) return true;
    return false;
  }
};

// What an exercise sheet's file holds, by its extension: ".pdf" or ".tex";
// nothing for any other name.
enum class SheetFormat { pdf, latex };
std::optional<SheetFormat> sheetFormatOf(std::string_view file);

// A sentence's number in the picture files' names, written with at least
// `digits` digits.
struct PictureNumber {
  int value;
  int digits;
};

// How many digits a run with so many sentence arguments and files gives its
// picture numbers: 0 when it numbers none (a single sentence argument), the
// digits of the count for arguments alone, at least three with a file.
int pictureNumberDigits(std::size_t sentenceArguments, std::size_t sentenceFiles);

// "arbol.svg" and {2, 3} give "arbol-002.svg"; a name without an extension
// gets the number at its end; "-" stays "-".
std::string numberedFileName(const std::string& name, PictureNumber number);

// The texts of one tree's pictures; empty when not asked for.
struct TreePictures {
  std::string svg;
  std::string latex;
  std::string png = {};
  std::string pdf = {};
  std::string drawingProblem = {};  // why the PNG and PDF could not be drawn
};

// The pictures of a drawn tree whose sentence is the line: in code page 437,
// or, when the root gives the sentence as written, only that (the root's
// `written` is what shows); the caption's lines (UTF-8) under the tree,
// except on a worksheet, where they would tell the answer.
TreePictures drawTreePictures(const TreePictureRequest& request, const LabelNode& tree, std::string_view line,
                              std::span<const std::string> caption = {});

// Writes the pictures to their files, numbered when a number (counted from
// 1) is given, or to `out`. A file that cannot be written is reported on
// `errors` as "querval: FILE: reason" and makes the result false; the
// other picture is still written. So are PNG and PDF pictures that could
// not be drawn, as "querval: no puedo dibujar PNG ni PDF: reason".
bool writeTreePictures(const TreePictureRequest& request, std::optional<PictureNumber> number,
                       const TreePictures& pictures, std::ostream& out, std::ostream& errors);

}  // namespace querval
