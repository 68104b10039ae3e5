// The drawn tree as LaTeX source for the `forest` package: the same nodes in
// the same order as the screen's tree, the root holding the sentence, every
// word hanging under its word label and a node's function (if it has one)
// over its label. TeX's special characters are escaped and every node's
// text is braced, so brackets, commas and equals signs in a word are the
// word's own. The source is UTF-8. LaTeX pictures are black on white. On a
// worksheet every label is an empty framed box, all of one width whatever
// label they hide, a function over it too with a rule between the two; the
// sentence and the words stay.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "syntax/labelled_tree.h"

namespace querval {

// A `forest` environment, to be \input into a document that loads forest;
// with a caption, the environment and the caption's lines under it in a
// one-column tabular.
std::string treeLatex(const LabelNode& root, std::string_view sentence, bool worksheet = false,
                      std::span<const std::string> caption = {});

// A complete document around that environment, cropped to the tree, that
// compiles with pdflatex as it is.
std::string treeLatexDocument(const LabelNode& root, std::string_view sentence, bool worksheet = false,
                              std::span<const std::string> caption = {});

// The UTF-8 text with TeX's special characters written as commands.
std::string texEscaped(std::string_view utf8);

}  // namespace querval
