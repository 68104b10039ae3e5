// The pop-up menu on scripted keys, with any entries, title and place: the
// choice is an entry number (0 for Esc), nothing is left of the menu's
// window on the screen once it returns, and it draws only over itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "fuzz_keys.h"
#include "support/scripted_terminal.h"
#include "widgets/popup_menu.h"

using namespace querval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  std::vector<std::string> texts(data.ConsumeIntegralInRange(0, 30));
  for (std::string& text : texts) text = data.ConsumeRandomLengthString(90);
  const std::vector<std::string_view> entries(texts.begin(), texts.end());
  const std::string title = data.ConsumeRandomLengthString(90);
  const int row = data.ConsumeIntegralInRange(-5, 30), col = data.ConsumeIntegralInRange(-5, 90);
  const auto windowAttr = data.ConsumeIntegral<Attr>(), frameAttr = data.ConsumeIntegral<Attr>();
  const int start = data.ConsumeIntegralInRange(-2, 32);
  ScriptedTerminal terminal;
  Console console{terminal};
  for (const Key& key : fuzzing::nextKeys(data, 300)) terminal.press(key);
  const Screen before = console.screen();
  try {
    for (;;) {
      const auto choice = popupMenu(console, row, col, windowAttr, frameAttr, entries, title, start);
      if (choice && (*choice < 0 || *choice > static_cast<int>(entries.size()))) std::abort();
      if (console.isOpen(kPopupMenuWindow) || console.screen().cells != before.cells) std::abort();
      if (entries.empty()) break;
    }
  } catch (const ScriptExhausted&) {
  }
  return 0;
}
