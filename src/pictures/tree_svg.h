// The drawn tree as an SVG image: the layout of tree_layout.h with the
// screen's colours. Every label and word is a box filled with the
// background colour of its screen attribute and a text in its foreground
// colour; the lines are those of the screen's cleared window, light grey on
// black, or, for print, black on white.
//
// The document is UTF-8; its texts are XML-escaped. Sizes are in user units
// with a viewBox, so the image scales.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "syntax/labelled_tree.h"

namespace querval {

enum class SvgColours { print, screen };

// "print" or "screen".
std::optional<SvgColours> svgColoursNamed(std::string_view name);

// The whole SVG document of the tree whose root shows the sentence (code
// page 437).
std::string treeSvg(const LabelNode& root, std::string_view sentence, SvgColours colours);

// The text with &, <, >, " and ' written as XML entities.
std::string xmlEscaped(std::string_view utf8);

}  // namespace querval
