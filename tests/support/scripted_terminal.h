// A terminal without a screen for the tests: keys come from a script, the
// screen shown last and the bells rung are kept to be read.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "console/terminal.h"

namespace querval {

// Thrown when the program wants a key after the script has run out, so that a
// test that expected the program to stop earlier fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

// A key of a script: a Key, or a code as the PC keyboard gives it (keyOfCode:
// Enter 13, Esc 27, Ctrl-Z 26, 'a'...).
struct ScriptedKey {
  ScriptedKey(Key scripted) : key(scripted) {}
  ScriptedKey(int code) : key(keyOfCode(static_cast<unsigned char>(code))) {}
  Key key;
};

class ScriptedTerminal : public Terminal {
 public:
  void press(ScriptedKey key) { keys_.push_back(key.key); }
  void press(std::initializer_list<ScriptedKey> keys) {
    for (const ScriptedKey& key : keys) press(key);
  }
  // Each byte of a code page 437 text as a typed key.
  void type(std::string_view cp437) {
    for (char c : cp437) press(static_cast<unsigned char>(c));
  }
  // A code page 437 text as one paste; a line feed is a line end.
  void paste(std::string_view cp437) {
    for (char c : cp437) keys_.push_back(keys::pasted(c == '\n' ? kPastedLineEnd : static_cast<unsigned char>(c)));
  }
  std::size_t keysLeft() const { return keys_.size(); }
  int bells() const { return bells_; }
  const Screen& lastShown() const { return shown_; }
  int shows() const { return shows_; }

  void show(const Screen& screen) override {
    shown_ = screen;
    ++shows_;
  }
  // Pasted keys next to each other in the script are one paste.
  Key nextKey(Pastes pastes) override {
    if (pastes == Pastes::dropped) dropPastedKeys();
    if (keys_.empty()) throw ScriptExhausted();
    const Key key = keys_.front();
    keys_.pop_front();
    lastPasted_ = key.pasted;
    return key;
  }
  void dropPaste() override {
    if (lastPasted_) dropPastedKeys();
  }
  void bell() override { ++bells_; }

 private:
  void dropPastedKeys() {
    if (keys_.empty() || !keys_.front().pasted) return;
    while (!keys_.empty() && keys_.front().pasted) keys_.pop_front();
    bell();
  }

  bool lastPasted_ = false;
  std::deque<Key> keys_;
  Screen shown_;
  int shows_ = 0;
  int bells_ = 0;
};

}  // namespace querval
