/*
 * Writes rows of text and waits for a key, with showFailure joining both into a complete error
 * message.
 */
#include "shell/message.h"

#include "shell/key.h"
#include "shell/shell_windows.h"

namespace querval {

void writeRows(Console& console, std::initializer_list<std::string_view> rows) {
  bool first = true;
  for (std::string_view row : rows) {
    // The break goes before each row but the first, so the cursor stays at the end of the last
    // text.
    if (!first) console.newLine();
    console.writeText(row);
    first = false;
  }
}

bool waitForKey(Console& console) { return readKey(console).has_value(); }

bool showFailure(Console& console, std::initializer_list<std::string_view> rows) {
  console.selectWindow(kMessageWindow);
  // Set before the clearing so that the blank area takes this colour too.
  console.setAttribute(0x1F);
  console.clearWindow();
  console.newLine();
  console.newLine();
  console.beep();
  writeRows(console, rows);
  return waitForKey(console);
}

}  // namespace querval
