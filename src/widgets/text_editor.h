// editText: a full-screen editor over a code page 437 text, in the current
// window. The last row of the window is a status line; the rows above show
// the text, scrolling both ways to follow the cursor. F10 ends the editor and
// gives the edited text.
//
// Lines keep their own terminators ("\r\n", "\n", or none on the last line),
// so a text that was not changed comes back byte for byte; a line made with
// Enter ends in "\r\n" when the text holds any, else in "\n". Tabs and other
// control bytes are ordinary characters, shown as their code page 437 glyphs.
//
// Keys: the arrows, Home and End (of the line), PgUp and PgDn, Ctrl-Home and
// Ctrl-End (of the text, also Ctrl-PgUp and Ctrl-PgDn), Ctrl-Left and
// Ctrl-Right (by words); typing inserts (Ins switches to overwriting and
// back), Enter splits the line, Backspace and Del delete and join lines.
#pragma once

#include <string>
#include <string_view>

namespace querval {

class Console;

std::string editText(Console& console, std::string_view text);

}  // namespace querval
