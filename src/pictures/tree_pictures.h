// The pictures of the trees that the analysis from the command line draws:
// which ones were asked for, what they hold and where they are written.
//
// Each drawn tree can be written as an SVG image and as LaTeX (a `forest`
// fragment, or a whole document). When several sentences may come (more
// than one sentence argument, or any sentence file) every file name gets the
// sentence's number before its extension: arbol.svg becomes arbol-1.svg,
// arbol-2.svg, ... The number counts every sentence of the run in order,
// also those that were not recognised or could not be read, which get no
// picture; the blank lines of a file are no sentences. The name "-" is
// standard output.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/tree_svg.h"
#include "syntax/labelled_tree.h"

namespace querval {

inline constexpr std::string_view kStandardOutputName = "-";

struct TreePictureRequest {
  std::optional<std::string> svgFile;
  std::optional<std::string> latexFile;
  bool latexStandalone = false;          // a whole document instead of a fragment
  std::optional<SvgColours> svgColours;  // print when not given

  // Standard output then carries the pictures only.
  bool usesStandardOutput() const { return svgFile == kStandardOutputName || latexFile == kStandardOutputName; }
};

// Whether a run with so many sentence arguments and files numbers its pictures.
bool picturesNumbered(std::size_t sentenceArguments, std::size_t sentenceFiles);

// "arbol.svg" and 2 give "arbol-2.svg"; a name without an extension gets the
// number at its end; "-" stays "-".
std::string numberedFileName(const std::string& name, int number);

// The texts of one tree's pictures; empty when not asked for.
struct TreePictures {
  std::string svg;
  std::string latex;
};

// The pictures of a drawn tree whose sentence is the line (code page 437).
TreePictures drawTreePictures(const TreePictureRequest& request, const LabelNode& tree, std::string_view line);

// Writes the pictures to their files, numbered when a number (counted from
// 1) is given, or to `out`. A file that cannot be written is reported on
// `errors` as "querval: FILE: reason" and makes the result false; the
// other picture is still written.
bool writeTreePictures(const TreePictureRequest& request, std::optional<int> number, const TreePictures& pictures,
                       std::ostream& out, std::ostream& errors);

}  // namespace querval
