// The colours of a terminal: the PC's colours as a terminal numbers them,
// for the ncurses screen and the command line's ANSI colouring alike, and
// whether a terminal type shows colours at all (for --color=auto, which
// colours only a terminal that has them).
#pragma once

#include <array>

namespace querval {

// The PC's colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey) as a terminal's: ANSI's order (1 red,
// 2 green, 3 yellow, 4 blue, ...), which the curses colours follow too.
// Brightness is the terminal's business: the table holds the dark eight.
inline constexpr std::array<short, 8> kTerminalColourOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

// False for a type with no colours (dumb, vt100), one terminfo does not
// know, and none at all (TERM unset or empty).
bool terminalTypeHasColours(const char* type);

}  // namespace querval
