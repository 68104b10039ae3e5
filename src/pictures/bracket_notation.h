// A drawn tree in labelled-bracket notation, the form tree readers take:
// "[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO coge]]]", in UTF-8, every byte
// shown as its glyph (as the word lines show it).
//
// So that every word reads back exactly, a backslash stands before each
// '[', ']' and '\' of a word or label and before each glyph that is a blank
// (the NUL byte and 0xFF show as U+0020 and U+00A0). A reader splits leaves
// at unescaped blanks and brackets and drops the backslashes; with NLTK:
//   Tree.fromstring(line, brackets="[]", leaf_pattern=r"(?:\\.|[^\s\[\]\\])+",
//                   read_leaf=lambda s: re.sub(r"\\(.)", r"\1", s))
#pragma once

#include <string>
#include <string_view>

#include "syntax/labelled_tree.h"

namespace querval {

std::string labelledBrackets(const LabelNode& root);

// Appends a code page 437 word or label as UTF-8 glyphs with its escapes.
void appendBracketEscaped(std::string& out, std::string_view cp437);

}  // namespace querval
