#include "console/terminal_colours.h"

#include <curses.h>
#include <term.h>

namespace querval {

bool terminalTypeHasColours(const char* type) {
  if (type == nullptr || *type == '\0') return false;
  TERMINAL* const before = cur_term;
  int status = 0;
  // Reads the entry alone: nothing is written, and the descriptor (standard
  // error) is only asked for its size.
  if (setupterm(type, 2, &status) != OK) return false;
  const bool colours = tigetnum("colors") > 0;
  del_curterm(set_curterm(before));
  return colours;
}

}  // namespace querval
