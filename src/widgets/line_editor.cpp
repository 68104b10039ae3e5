#include "widgets/line_editor.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "widgets/key_reading.h"

namespace querval {

namespace {

constexpr std::size_t kMaxLineLength = 127;

}  // namespace

// The line is echoed from the cursor where the read starts, in the current
// attribute, wrapping onto the next rows of the window; cells past the end of
// the line show what stood there before, so a prompt character under the
// start reappears when the line is emptied.
std::optional<std::string> LineEditor::readLine(Console& console) { return readLineOrFunctionKey(console, {}).line; }

LineEditor::LineOrFunctionKey LineEditor::readLineOrFunctionKey(Console& console, std::span<const int> numbers) {
  const int startRow = console.cursorRow(), startCol = console.cursorCol();
  const int width = std::max(1, console.windowWidth());  // a window of no columns shows nothing, but still reads
  auto rowOf = [&](std::size_t pos) { return startRow + static_cast<int>((startCol + pos) / width); };
  auto colOf = [&](std::size_t pos) { return static_cast<int>((startCol + pos) % width); };

  std::vector<Cell> under;  // what the line covers
  for (std::size_t pos = 0; pos <= kMaxLineLength; ++pos) under.push_back(console.cellAt(rowOf(pos), colOf(pos)));

  std::string line;
  std::size_t cursor = 0;
  bool insert = true;
  bool typedInto = false;  // the line has held a character

  auto render = [&] {
    for (std::size_t pos = 0; pos <= kMaxLineLength; ++pos) {
      const Cell cell =
          pos < line.size() ? Cell{static_cast<unsigned char>(line[pos]), console.attribute()} : under[pos];
      console.putCharAt(rowOf(pos), colOf(pos), cell.ch);
      console.putAttrAt(rowOf(pos), colOf(pos), cell.attr);
    }
    console.setCursor(std::min(rowOf(cursor), console.windowHeight() - 1), colOf(cursor));
  };
  auto accept = [&]() -> LineOrFunctionKey {
    kept_ = line;
    cursor = line.size();
    render();
    return {line};
  };

  render();
  for (;;) {
    const auto key = console.readKeyOrPaste();
    if (!key) {  // Ctrl-Z
      if (line.empty()) return {};
      return accept();
    }
    if (key->isFunction(10) || key->kind == Key::cr) return accept();
    if (key->kind == Key::esc) return {};
    if (key->kind == Key::fkey && !typedInto && std::ranges::find(numbers, key->functionNumber) != numbers.end())
      return {std::nullopt, key->functionNumber};
    if (isPastedLineEnd(*key)) console.dropPaste();
    switch (key->kind) {
      case Key::left:
        if (cursor > 0) --cursor;
        break;
      case Key::right:
        if (cursor < line.size()) ++cursor;
        break;
      case Key::home: cursor = 0; break;
      case Key::end: cursor = line.size(); break;
      case Key::bdel:
        if (cursor > 0) line.erase(--cursor, 1);
        break;
      case Key::del:
        if (cursor < line.size()) line.erase(cursor, 1);
        break;
      case Key::ctrlbdel:  // deletes back to the start of the line
        line.erase(0, cursor);
        cursor = 0;
        break;
      case Key::ins: insert = !insert; break;
      case Key::fkey:
        if (key->functionNumber == 8 && kept_.size() > cursor) {
          line = line.substr(0, cursor) + kept_.substr(cursor);
          cursor = line.size();
        }
        break;
      default:
        if (!isTypedCharacter(*key)) break;
        if (!insert && cursor < line.size()) {
          line[cursor++] = static_cast<char>(key->ch);
        } else if (line.size() < kMaxLineLength) {
          line.insert(cursor++, 1, static_cast<char>(key->ch));
        } else {
          console.beep();
          if (key->pasted) console.dropPaste();  // what is left of a paste that overflows goes too
        }
    }
    typedInto = typedInto || !line.empty();
    render();
  }
}

}  // namespace querval
