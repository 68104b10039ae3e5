// What the console needs of a terminal: show the screen, give the next key,
// ring the bell. The ncurses terminal serves a user; the headless terminal
// serves the command-line analysis.
#pragma once

#include "console/key.h"
#include "console/screen.h"

namespace querval {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Makes the terminal show this screen (cells and cursor).
  virtual void show(const Screen& screen) = 0;
  // Waits for the next key. With Pastes::given the characters of a paste
  // come one by one, marked pasted; with Pastes::dropped a paste is dropped
  // whole with one bell and the key after it comes.
  virtual Key nextKey(Pastes pastes) = 0;
  // What is left of the paste whose character came last is dropped, what of
  // it is still to arrive included; one bell if it held anything.
  virtual void dropPaste() = 0;
  virtual void bell() = 0;
};

}  // namespace querval
