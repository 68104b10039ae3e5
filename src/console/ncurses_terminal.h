// The real terminal, on ncursesw: renders the virtual screen (code page 437
// as Unicode, PC colours as terminal colours, only changed cells) and reads
// the keyboard's bytes itself, decoded by KeyDecoder (key_decoding.h) with
// the lone-Esc delay that ESCDELAY gives, if set. Pastes come bracketed.
//
// The size is looked at before every key. While the terminal is smaller
// than 80 x 25 it shows a notice instead of the screen, looks at the size
// again a few times a second; a key typed meanwhile is kept half a second,
// in case the terminal is large again by then, and is otherwise dropped with
// a bell. The screen comes back as soon as the terminal is large enough.
// Bytes that decode to nothing ring the bell. After a stop (SIGTSTP or
// SIGSTOP) and a continue, the terminal's modes are set again and the whole
// screen drawn anew. Only a terminal that has gone (end of input, a hang-up)
// ends the program, the way SIGHUP does; other read errors are tried again.
#pragma once

#include <memory>

#include "console/terminal.h"

namespace querval {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal (raw keys, alternate screen); the destructor and
  // a fatal signal give it back as it was. A terminal that is not known, or
  // that cannot move the cursor and clear the screen, is refused
  // (std::runtime_error).
  NcursesTerminal();
  ~NcursesTerminal() override;

  void show(const Screen& screen) override;
  Key nextKey(Pastes pastes) override;
  void dropPaste() override;
  void bell() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace querval
