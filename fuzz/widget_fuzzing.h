// What the widget fuzzers share: a console on a scripted terminal with one
// window placed and sized by the input, and a check that nothing was drawn
// outside it.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "console/console.h"
#include "fuzz_keys.h"
#include "support/scripted_terminal.h"

namespace querval::fuzzing {

struct WidgetConsole {
  ScriptedTerminal terminal;
  Console console{terminal};
  int top = 0, left = 0, height = 0, width = 0;  // the window, frame included
  Screen before;

  // A framed window (or not), anywhere on the screen, of any size up to the
  // screen's.
  explicit WidgetConsole(FuzzedDataProvider& data) {
    top = data.ConsumeIntegralInRange(0, kScreenRows - 1);
    left = data.ConsumeIntegralInRange(0, kScreenCols - 1);
    height = data.ConsumeIntegralInRange(0, kScreenRows);
    width = data.ConsumeIntegralInRange(0, kScreenCols);
    const Attr frame = data.ConsumeBool() ? 0x1E : 0;
    before = console.screen();
    console.openWindow(1, 0x0E, frame, "T", top, left, height, width);
  }

  void press(const std::vector<Key>& keys) {
    for (const Key& key : keys) terminal.press(key);
  }

  // Every cell outside the window is as it was.
  void checkNothingOutside() {
    const Screen& now = console.screen();
    for (int row = 0; row < kScreenRows; ++row)
      for (int col = 0; col < kScreenCols; ++col) {
        const bool inside =
            row >= top && row < top + std::max(height, 2) && col >= left && col < left + std::max(width, 2);
        if (!inside && !(now.at(row, col) == before.at(row, col))) std::abort();
      }
  }
};

}  // namespace querval::fuzzing
