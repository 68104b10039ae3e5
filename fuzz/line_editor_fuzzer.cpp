// The line editor on scripted keys, in a window of any place and size (also
// none): every line it gives holds at most 127 characters, and nothing is
// drawn outside the window.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "support/scripted_terminal.h"
#include "widget_fuzzing.h"
#include "widgets/line_editor.h"

using namespace querval;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  fuzzing::WidgetConsole screen(data);
  screen.console.setCursor(data.ConsumeIntegralInRange(0, 30), data.ConsumeIntegralInRange(0, 90));
  screen.press(fuzzing::nextKeys(data, 2000));
  LineEditor lineEditor;
  try {
    for (;;) {
      const auto line = lineEditor.readLine(screen.console);
      if (line && line->size() > 127) std::abort();
      screen.checkNothingOutside();
    }
  } catch (const ScriptExhausted&) {
  }
  screen.checkNothingOutside();
  return 0;
}
