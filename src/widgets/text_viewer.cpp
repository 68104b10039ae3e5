/*
 * Shows a text as a scrollable page until a closing key is pressed. viewText splits the text once
 * with viewedLines and then loops: clamp the position, draw, read a key, return or move. The
 * position is all that changes from round to round.
 */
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
  // The list starts with one empty line, so "a\n" leaves {"a", ""} and loses the last; the size
  // test keeps the single line of an empty text.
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
  PagePosition at;
  for (;;) {
    // scrolledPage is not told lastLeft, so sideways steps are bounded here, before drawing uses
    // them.
    at.top = std::clamp(at.top, 0, lastTop);
    at.left = std::clamp(at.left, 0, lastLeft);
    drawPage(console, lines, at.top, at.left);
    const int lastShown = std::min<int>(at.top + rows, static_cast<int>(lines.size()));
    std::string status = " F" + std::to_string(closingFunctionKey);
    status += "/Esc: salir   Líneas "_cp437;
    status +=
        std::to_string(at.top + 1) + "-" + std::to_string(lastShown) + " de " + std::to_string(lines.size()) + " ";
    drawStatusLine(console, status);
    console.setCursor(console.windowHeight() - 1, 0);
    const auto key = readKey(console);
    if (!key) continue;
    if (key->isFunction(closingFunctionKey) || key->kind == Key::esc) return;
    // A key that does not scroll leaves the position as it was.
    at = scrolledPage(*key, at, rows, lastTop).value_or(at);
  }
}

}  // namespace querval
