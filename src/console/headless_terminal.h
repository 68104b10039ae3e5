// A terminal without a screen or a keyboard, for the command-line analysis:
// the console draws its windows in memory and nothing is shown. With no
// keyboard, every key read fails as Ctrl-Z makes it fail.
#pragma once

#include "console/terminal.h"

namespace querval {

class HeadlessTerminal : public Terminal {
 public:
  void show(const Screen&) override {}
  Key nextKey(Pastes) override { return keys::kCtrlZ; }
  void dropPaste() override {}
  void bell() override {}
};

}  // namespace querval
