// readLine: the one-line editor. The line is echoed from the cursor where the
// read starts, in the current attribute, wrapping onto the next rows of the
// window; cells past the end of the line show what stood there before, so a
// prompt character under the start reappears when the line is emptied.
#include <algorithm>

#include "console/console.h"

namespace querval {

namespace {

constexpr std::size_t kMaxLineLength = 127;

bool isTypedCharacter(int key) { return key >= 0x20 && key < 0x100 && key != keys::kCtrlBackspace; }

}  // namespace

std::optional<std::string> Console::readLine() {
  const int startRow = cursorRow(), startCol = cursorCol();
  const int width = windowWidth();
  auto rowOf = [&](std::size_t pos) { return startRow + static_cast<int>((startCol + pos) / width); };
  auto colOf = [&](std::size_t pos) { return static_cast<int>((startCol + pos) % width); };

  std::vector<Cell> under;  // what the line covers
  for (std::size_t pos = 0; pos <= kMaxLineLength; ++pos) under.push_back(cellAt(rowOf(pos), colOf(pos)));

  std::string line;
  std::size_t cursor = 0;
  bool insert = true;

  auto render = [&] {
    for (std::size_t pos = 0; pos <= kMaxLineLength; ++pos) {
      const Cell cell = pos < line.size() ? Cell{static_cast<unsigned char>(line[pos]), attribute()} : under[pos];
      putCharAt(rowOf(pos), colOf(pos), cell.ch);
      putAttrAt(rowOf(pos), colOf(pos), cell.attr);
    }
    setCursor(std::min(rowOf(cursor), windowHeight() - 1), colOf(cursor));
  };
  auto accept = [&]() -> std::optional<std::string> {
    keptLine_ = line;
    cursor = line.size();
    render();
    return line;
  };

  render();
  for (;;) {
    auto code = readChar();
    if (!code) {  // Ctrl-Z
      if (line.empty()) return std::nullopt;
      return accept();
    }
    int key = *code;
    if (key == 0) {
      auto scan = readChar();
      key = kExtendedKey + (scan ? *scan : 0);
    }
    switch (key) {
      case keys::kEnter:
      case keys::kF10:
        return accept();
      case keys::kEsc:
        return std::nullopt;
      case keys::kLeft:
        if (cursor > 0) --cursor;
        break;
      case keys::kRight:
        if (cursor < line.size()) ++cursor;
        break;
      case keys::kHome:
        cursor = 0;
        break;
      case keys::kEnd:
        cursor = line.size();
        break;
      case keys::kBackspace:
        if (cursor > 0) line.erase(--cursor, 1);
        break;
      case keys::kDel:
        if (cursor < line.size()) line.erase(cursor, 1);
        break;
      case keys::kCtrlBackspace:  // deletes back to the start of the line
        line.erase(0, cursor);
        cursor = 0;
        break;
      case keys::kIns:
        insert = !insert;
        break;
      case keys::kF8:
        if (keptLine_.size() > cursor) {
          line = line.substr(0, cursor) + keptLine_.substr(cursor);
          cursor = line.size();
        }
        break;
      default:
        if (!isTypedCharacter(key)) break;
        if (!insert && cursor < line.size()) {
          line[cursor++] = static_cast<char>(key);
        } else if (line.size() < kMaxLineLength) {
          line.insert(cursor++, 1, static_cast<char>(key));
        } else {
          beep();
        }
    }
    render();
  }
}

}  // namespace querval
