// A labelled tree in labelled-bracket notation, the form tree readers take:
// "[O [SN [MODIF mi] [NÚCL abuelo]] [SV [VERBO coge]]]", in UTF-8. The
// school analysis' bracket line is written by the same escapes.
//
// So that every word reads back exactly, a backslash stands before each
// '[', ']' and '\' of a word or label and before each blank in one (the NUL
// byte and 0xFF of code page 437 show as U+0020 and U+00A0); control
// characters are written as their glyphs. A reader splits leaves at
// unescaped blanks and brackets and drops the backslashes; with NLTK:
//   Tree.fromstring(line, brackets="[]", leaf_pattern=r"(?:\\.|[^\s\[\]\\])+",
//                   read_leaf=lambda s: re.sub(r"\\(.)", r"\1", s))
#pragma once

#include <string>
#include <string_view>

#include "syntax/labelled_tree.h"

namespace querval {

// How the program's own labels are written: as the screen shows them
// ("NúCL", code page 437 has no "Ú"), or as a reader expects ("NÚCL").
enum class LabelForm { screen, reader };

// The words show as written where the tree has that, else as the glyphs of
// their code page 437 form.
std::string labelledBrackets(const LabelNode& root, LabelForm labels);

// Appends a UTF-8 word or label with its escapes.
void appendBracketText(std::string& out, std::string_view utf8);

}  // namespace querval
