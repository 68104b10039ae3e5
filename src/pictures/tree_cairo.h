// The drawn tree as a PNG image or a PDF page, drawn by cairo from the
// layout of tree_layout.h in the look of picture_style.h, in the SVG's font
// (DejaVu Sans Mono). A PNG has a pixel for every layout unit times the
// style's scale, and at most 32767 a side (a larger tree is drawn smaller); a PDF page a pixel of 96 to the inch, so
// that a PDF and an SVG of the same scale print at the same size. The PDF's texts are real text, which readers can
// search and copy.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "syntax/labelled_tree.h"

namespace querval {

// The bytes of a PNG file of the tree whose root shows the sentence (code
// page 437), with the caption's lines under it.
std::string treePng(const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                    std::span<const std::string> caption = {});

// The bytes of a one-page PDF file of that tree, titled with the sentence.
std::string treePdf(const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                    std::span<const std::string> caption = {});

}  // namespace querval
