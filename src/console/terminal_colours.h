// Whether a terminal type shows colours, as its terminfo entry says: for
// --color=auto, which colours only a terminal that has them.
#pragma once

namespace querval {

// False for a type with no colours (dumb, vt100), one terminfo does not
// know, and none at all (TERM unset or empty).
bool terminalTypeHasColours(const char* type);

}  // namespace querval
