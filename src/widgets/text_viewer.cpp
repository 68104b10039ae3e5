#include "widgets/text_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "widgets/key_reading.h"
#include "widgets/text_page.h"

namespace querval {

namespace {

// The text's lines, split at line feeds, with carriage returns dropped; a
// final line feed does not start another line.
std::vector<std::string> viewedLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back() += c;
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

void viewText(Console& console, std::string_view text, int closingFunctionKey) {
  const std::vector<std::string> lines = viewedLines(text);
  const int rows = pageRows(console), width = console.windowWidth();
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int lastTop = std::max(0, static_cast<int>(lines.size()) - rows);
  const int lastLeft = std::max(0, static_cast<int>(widest) - width);
  int top = 0, left = 0;
  for (;;) {
    top = std::clamp(top, 0, lastTop);
    left = std::clamp(left, 0, lastLeft);
    drawPage(console, lines, top, left);
    const int lastShown = std::min<int>(top + rows, static_cast<int>(lines.size()));
    std::string status = " F" + std::to_string(closingFunctionKey);
    status += "/Esc: salir   Líneas "_cp437;
    status += std::to_string(top + 1) + "-" + std::to_string(lastShown) + " de " + std::to_string(lines.size()) + " ";
    drawStatusLine(console, status);
    console.setCursor(console.windowHeight() - 1, 0);
    const auto key = readKey(console);
    if (!key) continue;
    if (key->isFunction(closingFunctionKey)) return;
    switch (key->kind) {
      // clang-format off
      case Key::esc: return;
      case Key::up: --top; break;
      case Key::down: ++top; break;
      case Key::pgup: top -= rows; break;
      case Key::pgdn: top += rows; break;
      case Key::home:
      case Key::ctrlhome: top = left = 0; break;
      case Key::end:
      case Key::ctrlend: top = lastTop; left = 0; break;
      case Key::left: --left; break;
      case Key::right: ++left; break;
      default: break;
        // clang-format on
    }
  }
}

}  // namespace querval
