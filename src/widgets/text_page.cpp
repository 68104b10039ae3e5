/*
 * Draws a page of lines with a status row below, and computes line breaks and scroll positions
 * without touching the console. Nothing is stored between calls; the caller holds the lines and
 * the PagePosition.
 */
#include "widgets/text_page.h"

#include <algorithm>

#include "console/console.h"

namespace querval {

// At least one, so that page moves always advance; in a window one row high the page and the
// status line share row 0.
int pageRows(const Console& console) { return std::max(1, console.windowHeight() - 1); }

void drawPage(Console& console, const std::vector<std::string>& lines, int top, int left) {
  const Attr attr = console.attribute();
  const int width = console.windowWidth();
  for (int row = 0; row < pageRows(console); ++row) {
    const std::size_t index = static_cast<std::size_t>(top + row);
    // Rows past the end of the text are drawn as empty ones, which clears what an earlier page
    // left there.
    const std::string_view line = index < lines.size() ? std::string_view(lines[index]) : std::string_view();
    // The comparison guards substr, which throws when its start lies beyond the end.
    const std::string_view shown =
        static_cast<std::size_t>(left) < line.size() ? line.substr(left) : std::string_view();
    console.putFieldAt(row, 0, width, shown);
    console.paintAttr(row, 0, width, attr);
  }
}

void drawStatusLine(Console& console, std::string_view text) {
  const int row = console.windowHeight() - 1, width = console.windowWidth();
  console.putFieldAt(row, 0, width, text);
  console.paintAttr(row, 0, width, kStatusLineAttr);
}

std::vector<std::string> brokenAtBlanks(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.size();
    if (end > width) {
      // The search includes the byte at index width, so a word that just fits stays whole: "abc
      // de" at width 3 gives "abc" and "de". A break at 0 would add an empty line, so the text is
      // cut at width, which must be at least 1 for the loop to advance.
      end = text.rfind(' ', width);
      if (end == std::string_view::npos || end == 0) end = width;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
    while (text.starts_with(' ')) text.remove_prefix(1);
  }
  return lines;
}

std::optional<PagePosition> scrolledPage(const Key& key, PagePosition position, int pageRows, int lastTop) {
  switch (key.kind) {
    // clang-format off
    case Key::up: --position.top; break;
    case Key::down: ++position.top; break;
    case Key::pgup: position.top -= pageRows; break;
    case Key::pgdn: position.top += pageRows; break;
    case Key::home:
    case Key::ctrlhome: position = {0, 0}; break;
    case Key::end:
    case Key::ctrlend: position = {lastTop, 0}; break;
    case Key::left: --position.left; break;
    case Key::right: ++position.left; break;
    default: return std::nullopt;
      // clang-format on
  }
  return position;
}

}  // namespace querval
