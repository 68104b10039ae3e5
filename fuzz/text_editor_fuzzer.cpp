// The text editor on scripted keys, over any text, in a window of any place
// and size: nothing is drawn outside the window, and keys that only move
// the cursor or scroll give back the text byte for byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "support/scripted_terminal.h"
#include "widget_fuzzing.h"
#include "widgets/text_editor.h"

using namespace querval;

namespace {

constexpr std::array kMovingKeys = {
    keys::kUp,       keys::kDown,      keys::kLeft,     keys::kRight,   keys::kHome,     keys::kEnd,
    keys::kPgUp,     keys::kPgDn,      keys::kCtrlHome, keys::kCtrlEnd, keys::kCtrlPgUp, keys::kCtrlPgDn,
    keys::kCtrlLeft, keys::kCtrlRight, keys::kIns,      keys::kCtrlZ,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  fuzzing::WidgetConsole screen(data);
  const std::string text = data.ConsumeRandomLengthString(600);
  const bool onlyMoving = data.ConsumeBool();
  std::vector<Key> keys;
  if (onlyMoving) {
    while (data.remaining_bytes() > 0 && keys.size() < 400)
      keys.push_back(kMovingKeys[data.ConsumeIntegral<unsigned char>() % kMovingKeys.size()]);
  } else {
    keys = fuzzing::nextKeys(data, 400);
  }
  for (Key& key : keys)
    if (key == keys::kF10) key = keys::kF8;  // F10 only at the end
  screen.press(keys);
  screen.terminal.press(keys::kF10);
  const std::string edited = editText(screen.console, text);
  if (onlyMoving && edited != text) std::abort();
  screen.checkNothingOutside();
  return 0;
}
