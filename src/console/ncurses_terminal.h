// The real terminal, on ncursesw: renders the virtual screen (code page 437
// as Unicode, PC colours as terminal colours, only changed cells) and decodes
// the terminal's keys into PC key codes (UTF-8 input as code page 437).
#pragma once

#include <memory>

#include "console/terminal.h"

namespace querval {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal (raw keys, alternate screen); the destructor and
  // a fatal signal give it back as it was.
  NcursesTerminal();
  ~NcursesTerminal() override;

  void show(const Screen& screen) override;
  int nextKey() override;
  void bell() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace querval
