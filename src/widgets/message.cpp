/*
 * Builds warnings and key prompts from console calls: showFailure runs showWarning and then
 * waitForKey, while writeRows starts wherever the cursor stands.
 */
#include "widgets/message.h"

#include "console/console.h"
#include "console/cp437.h"
#include "widgets/key_reading.h"

namespace querval {

void writeRows(Console& console, std::initializer_list<std::string_view> rows) {
  bool first = true;
  for (std::string_view row : rows) {
    // The break comes before each row but the first, so the cursor stays at the end of the last
    // text.
    if (!first) console.newLine();
    console.writeText(row);
    first = false;
  }
}

void showWarning(Console& console, int window, std::initializer_list<std::string_view> rows) {
  // The selection and the attribute set here are not restored on return.
  console.selectWindow(window);
  console.setAttribute(0x1F);
  console.clearWindow();
  console.newLine();
  console.newLine();
  console.beep();
  writeRows(console, rows);
}

bool showFailure(Console& console, int window, std::initializer_list<std::string_view> rows) {
  showWarning(console, window, rows);
  return waitForKey(console);
}

bool pressAnyKey(Console& console) {
  console.setAttribute(0x0E);
  console.writeText("\n\n  >> Pulsa cualquier tecla... "_cp437);
  return waitForKey(console);
}

}  // namespace querval
