// A terminal for tests: keys come from a script, the screen shown last and
// the bells rung are kept for the test to read.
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

class HeadlessTerminal : public Terminal {
 public:
  void press(int key) { keys_.push_back(key); }
  void press(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }
  // Each byte of a code page 437 text as a typed key.
  void type(std::string_view cp437) {
    for (char c : cp437) keys_.push_back(static_cast<unsigned char>(c));
  }
  std::size_t keysLeft() const { return keys_.size(); }
  int bells() const { return bells_; }
  const Screen& lastShown() const { return shown_; }
  int shows() const { return shows_; }

  void show(const Screen& screen) override {
    shown_ = screen;
    ++shows_;
  }
  int nextKey() override {
    if (keys_.empty()) throw ScriptExhausted();
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void bell() override { ++bells_; }

 private:
  std::deque<int> keys_;
  Screen shown_;
  int shows_ = 0;
  int bells_ = 0;
};

}  // namespace querval
