// What a terminal sends, turned into the PC key codes of terminal.h.
//
// The ncurses terminal registers every escape sequence of escapeSequences()
// with define_key under the code definedKeyCode(i), so that xterm, tmux and
// screen keys decode the same whatever their terminfo entry holds; keys that
// the terminfo entry knows besides arrive as curses codes (KEY_UP, KEY_F(1)...).
// decodeCursesKey turns both kinds of code into PC keys, and
// decodeTypedCharacter a typed Unicode character.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace querval {

struct EscapeSequence {
  std::string bytes;
  int key;  // PC key code
};

// The sequences xterm-like terminals send for the cursor, editing and
// function keys, plain and with Shift, Ctrl or Alt, and for Alt with a
// letter or digit (Esc and the character), which give the PC's Alt keys
// rather than an Esc and a typed character.
const std::vector<EscapeSequence>& escapeSequences();

// The key code under which the escape sequence with this index is registered.
int definedKeyCode(std::size_t index);

// A curses key code (from keypad() or definedKeyCode): its PC key code, or
// nothing for a key the PC keyboard lacks.
std::optional<int> decodeCursesKey(int code);

// A typed character: its code page 437 byte as the PC key code. DEL and
// Backspace (0x7F, 0x08) both give Backspace, line feed gives Enter. Nothing
// for a character that code page 437 lacks, and for NUL.
std::optional<int> decodeTypedCharacter(char32_t ch);

}  // namespace querval
