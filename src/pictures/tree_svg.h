// The drawn tree as an SVG image: the layout of tree_layout.h in the look
// of picture_style.h. Every label and word is a box filled with its colour
// and a text in its text colour; the lines are those of the page.
//
// The document is UTF-8; its texts are XML-escaped. Sizes are in user units
// with a viewBox, so the image scales; its width and height are the
// layout's times the style's scale.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "syntax/labelled_tree.h"

namespace querval {

// The whole SVG document of the tree whose root shows the sentence (code
// page 437), with the caption's lines under it.
std::string treeSvg(const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                    std::span<const std::string> caption = {});

// The text with &, <, >, " and ' written as XML entities.
std::string xmlEscaped(std::string_view utf8);

}  // namespace querval
