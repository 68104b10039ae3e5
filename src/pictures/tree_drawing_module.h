// The PNG and PDF writer (tree_cairo.h, shape_cairo.h) as a module of its own, a shared
// library that the program loads only when a PNG or a PDF is asked for:
// cairo and the score of libraries it brings along (pixman, libpng,
// freetype, fontconfig...) are then loaded by that run alone, and the
// other calls start as quickly as a program without them.
//
// The module has one entry point, a C function without arguments, that
// gives the table of its functions. The table passes the program's own
// types, so a module goes only with the program built with it: the program
// refuses a table of another version, and nothing the module throws
// crosses into the program.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "pictures/shape_page.h"
#include "syntax/labelled_tree.h"

namespace querval {

// Changes with the table and with any type it passes.
inline constexpr int kTreeDrawingVersion = 2;

inline constexpr const char* kTreeDrawingModuleFile = "querval-cairo.so";
inline constexpr const char* kTreeDrawingEntryName = "querval_tree_drawing";

enum class DrawnFormat { png, pdf };

enum class DrawingOutcome { drawn, failed, outOfMemory };

struct TreeDrawingTable {
  int version;  // kTreeDrawingVersion of the module's build
  // The bytes of the picture of the tree whose root shows the sentence, the
  // caption under it, into `bytes`; when cairo fails, its reason into
  // `problem`.
  DrawingOutcome (*draw)(DrawnFormat format, const LabelNode& root, std::string_view sentence,
                         const PictureStyle& style, std::span<const std::string> caption, std::string& bytes,
                         std::string& problem) noexcept;
  // The same for a document of shapes (shape_page.h): a PNG of its first
  // page, a PDF of every page, `scale` times its size.
  DrawingOutcome (*drawShapes)(DrawnFormat format, const ShapeDocument& document, double scale, std::string& bytes,
                               std::string& problem) noexcept;
};

}  // namespace querval

// The module's entry point, named kTreeDrawingEntryName.
extern "C" const querval::TreeDrawingTable* querval_tree_drawing();
