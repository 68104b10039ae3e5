/*
 * Keeps the text output as cells in memory and sends them to the terminal only before a key is
 * read, on request or at exit. Drawing goes to the last element of a vector of windows, so the
 * order in that vector decides both what covers what and which window is current. Writes also note
 * how far down and to the right the window was touched, and the written-text queries depend on
 * those marks. To show anything, the windows are painted back to front into one composed screen.
 */
#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "console/cp437.h"

namespace querval {

namespace {
constexpr int kBaseWindow = 0;  // the screen as it was before the program
constexpr Attr kBaseAttr = 0x07;
}  // namespace

// The cells are stored with the frame, so an interior position shifts by one row and one column
// when there is a frame, and rows are a frame width apart. With a frame 20 wide, interior (0, 0)
// is index 1 * 20 + 1 = 21. Nothing is range-checked: r and c must already lie in the interior.
Cell& Console::Window::cell(int r, int c) {
  const int offset = framed ? 1 : 0;
  return frameCells[(r + offset) * frameWidth + (c + offset)];
}

const Cell& Console::Window::cell(int r, int c) const {
  const int offset = framed ? 1 : 0;
  return frameCells[(r + offset) * frameWidth + (c + offset)];
}

// Both marks only grow until the next noteCleared: a write at (2, 4) makes row 2 at least 5 cells
// long and the written rows at least 3.
void Console::Window::noteWritten(int r, int c) {
  writtenEnds[r] = std::max(writtenEnds[r], c + 1);
  writtenRows = std::max(writtenRows, r + 1);
}

// Sizes the marks to the interior, so the height must be set before this call; noteWritten indexes
// them by row.
void Console::Window::noteCleared() {
  writtenEnds.assign(static_cast<std::size_t>(std::max(height, 0)), 0);
  writtenRows = 0;
}

Console::Console(Terminal& terminal) : terminal_(terminal) {
  // The base is a frameless window over the whole screen. It takes the writes when no other window
  // is open, and as it is composed first it covers whatever a closed window left in the composed
  // screen.
  Window base;
  base.number = kBaseWindow;
  base.height = base.frameHeight = kScreenRows;
  base.width = base.frameWidth = kScreenCols;
  base.attr = kBaseAttr;
  base.frameCells.assign(kScreenRows * kScreenCols, Cell{' ', kBaseAttr});
  base.noteCleared();
  windows_.push_back(std::move(base));
}

Console::Window& Console::current() { return windows_.back(); }
const Console::Window& Console::current() const { return windows_.back(); }

std::vector<Console::Window>::iterator Console::find(int number) {
  // The search starts after the base, so the base can be neither selected nor closed by number.
  return std::find_if(windows_.begin() + 1, windows_.end(), [number](const Window& w) { return w.number == number; });
}

void Console::openWindow(int number, Attr interior, Attr frame, std::string_view title, int top, int left, int height,
                         int width) {
  // A window of the same number goes with its cells, so numbers stay unique and reopening starts
  // afresh.
  if (auto old = find(number); old != windows_.end()) windows_.erase(old);
  Window w;
  w.number = number;
  w.framed = frame != 0;
  w.frameTop = top;
  w.frameLeft = left;
  // A frame takes two rows and two columns, so smaller sizes are raised and the interior never
  // goes below zero: a framed height of 1 becomes 2, with 0 interior rows.
  w.frameHeight = std::max(height, w.framed ? 2 : 0);
  w.frameWidth = std::max(width, w.framed ? 2 : 0);
  const int offset = w.framed ? 1 : 0;
  w.top = top + offset;
  w.left = left + offset;
  w.height = w.frameHeight - 2 * offset;
  w.width = w.frameWidth - 2 * offset;
  w.attr = interior;
  w.frameCells.assign(w.frameHeight * w.frameWidth, Cell{' ', interior});
  w.noteCleared();
  if (w.framed) {
    // The frame goes straight into the cells without noteWritten, so it never counts as written
    // text.
    auto at = [&w](int r, int c) -> Cell& { return w.frameCells[r * w.frameWidth + c]; };
    const int last = w.frameWidth - 1, bottom = w.frameHeight - 1;
    for (int c = 0; c <= last; ++c) {
      at(0, c) = {0xC4, frame};
      at(bottom, c) = {0xC4, frame};
    }
    for (int r = 0; r <= bottom; ++r) {
      at(r, 0) = {0xB3, frame};
      at(r, last) = {0xB3, frame};
    }
    // The corners come after the edges, which ran over them.
    at(0, 0) = {0xDA, frame};
    at(0, last) = {0xBF, frame};
    at(bottom, 0) = {0xC0, frame};
    at(bottom, last) = {0xD9, frame};
    // The title is cut to the space between the corners, and an odd spare cell falls on its right:
    // a width of 20 and 5 letters give room 18 and start 1 + 13 / 2 = 7, with 6 line cells before
    // it and 7 after.
    const int room = w.frameWidth - 2;
    const int shown = std::min<int>(static_cast<int>(title.size()), room);
    const int start = 1 + (room - shown) / 2;
    for (int i = 0; i < shown; ++i) at(0, start + i) = {static_cast<unsigned char>(title[i]), frame};
  }
  windows_.push_back(std::move(w));
}

void Console::selectWindow(int number) {
  auto it = find(number);
  if (it == windows_.end()) return;
  // Moved out first, because the erase destroys the element and invalidates the iterator.
  Window w = std::move(*it);
  windows_.erase(it);
  windows_.push_back(std::move(w));
}

void Console::closeWindow() {
  // The base stays, so current() has a window to return.
  if (windows_.size() > 1) windows_.pop_back();
}

void Console::closeWindow(int number) {
  if (auto it = find(number); it != windows_.end()) windows_.erase(it);
}

void Console::clearWindow() {
  Window& w = current();
  w.row = w.col = 0;
  w.noteCleared();
  if (w.height <= 0 || w.width <= 0) return;
  // The first row cell by cell, the others copied from it, which is quicker.
  Cell* const first = &w.cell(0, 0);
  std::fill_n(first, w.width, Cell{' ', w.attr});
  // Row by row, since in a framed window the side cells lie between the interior rows.
  for (int r = 1; r < w.height; ++r) std::copy_n(first, w.width, &w.cell(r, 0));
}

void Console::setAttribute(Attr attr) { current().attr = attr; }

void Console::setCursor(int row, int col) {
  Window& w = current();
  // The inner max keeps the upper bound at 0 for an empty interior; std::clamp needs bounds in
  // order.
  w.row = std::clamp(row, 0, std::max(0, w.height - 1));
  w.col = std::clamp(col, 0, std::max(0, w.width - 1));
}

void Console::scrollUp() {
  Window& w = current();
  // From the top down, so that each row is read before it is overwritten.
  for (int r = 1; r < w.height; ++r)
    for (int c = 0; c < w.width; ++c) w.cell(r - 1, c) = w.cell(r, c);
  for (int c = 0; c < w.width; ++c) w.cell(w.height - 1, c) = {' ', w.attr};
  // The marks are not moved with the text: every row is noted to its full width, which keeps the
  // "at least" of writtenCells true.
  for (int r = 0; r < w.height; ++r) w.noteWritten(r, w.width - 1);
}

void Console::newLine() {
  Window& w = current();
  w.col = 0;
  if (w.row + 1 < w.height) ++w.row;
  else scrollUp();
}

void Console::putGlyph(unsigned char ch) {
  Window& w = current();
  if (w.height <= 0 || w.width <= 0) return;
  w.cell(w.row, w.col) = {ch, w.attr};
  w.noteWritten(w.row, w.col);
  // The wrap comes at once, not with the next character, so a glyph in the bottom right cell
  // scrolls the interior immediately.
  if (++w.col >= w.width) newLine();
}

void Console::writeText(std::string_view text) {
  for (char c : text) {
    if (c == '\n') newLine();
    else putGlyph(static_cast<unsigned char>(c));
  }
}

void Console::writeText(int number) { writeText(std::to_string(number)); }

void Console::writeText(double number) {
  char buffer[32];
  // Six significant digits without trailing zeros: 2.50 is written 2.5, and 1000000 is written
  // 1e+06.
  std::snprintf(buffer, sizeof buffer, "%g", number);
  writeText(std::string_view(buffer));
}

void Console::paintAttr(int row, int col, int length, Attr attr) {
  for (int i = 0; i < length; ++i) putAttrAt(row, col + i, attr);
}

void Console::putCharAt(int row, int col, unsigned char ch) {
  Window& w = current();
  if (row < 0 || col < 0 || row >= w.height || col >= w.width) return;
  w.cell(row, col).ch = ch;
  w.noteWritten(row, col);
}

void Console::putAttrAt(int row, int col, Attr attr) {
  Window& w = current();
  if (row < 0 || col < 0 || row >= w.height || col >= w.width) return;
  w.cell(row, col).attr = attr;
  // A change of attribute alone counts too, since cells past the marks must be as the clearing
  // left them.
  w.noteWritten(row, col);
}

void Console::putFieldAt(int row, int col, int length, std::string_view text) {
  // Padding wipes what a longer earlier text left in the field; the cursor does not move.
  for (int i = 0; i < length; ++i) putCharAt(row, col + i, i < static_cast<int>(text.size()) ? text[i] : ' ');
}

std::optional<unsigned char> Console::readChar() {
  if (extendedKeyRead_) {
    // The second half of an extended key: the held key is taken and cleared without waiting for
    // another.
    const PcCodes codes = pcCodesOf(*std::exchange(extendedKeyRead_, std::nullopt));
    return codes.scanCode;
  }
  const auto key = readKey(Pastes::dropped);
  if (!key) return std::nullopt;
  const PcCodes codes = pcCodesOf(*key);
  // Held for the next read, whichever of the three public read methods makes it.
  if (codes.scanCode) extendedKeyRead_ = key;
  return codes.code;
}

std::optional<Key> Console::readKey() {
  if (extendedKeyRead_) return std::exchange(extendedKeyRead_, std::nullopt);
  return readKey(Pastes::dropped);
}

std::optional<Key> Console::readKeyOrPaste() {
  if (extendedKeyRead_) return std::exchange(extendedKeyRead_, std::nullopt);
  return readKey(Pastes::given);
}

std::optional<Key> Console::readKey(Pastes pastes) {
  showNow();
  const Key key = terminal_.nextKey(pastes);
  if (key == keys::kCtrlZ) return std::nullopt;
  return key;
}

void Console::dropPaste() { terminal_.dropPaste(); }

void Console::beep() { terminal_.bell(); }

void Console::exitProgram() {
  showNow();
  throw ProgramExit{0};
}

int Console::currentWindow() const { return current().number; }
Attr Console::attribute() const { return current().attr; }
int Console::cursorRow() const { return current().row; }
int Console::cursorCol() const { return current().col; }
int Console::windowHeight() const { return current().height; }
int Console::windowWidth() const { return current().width; }

bool Console::isOpen(int number) const {
  return std::any_of(windows_.begin() + 1, windows_.end(), [number](const Window& w) { return w.number == number; });
}

Cell Console::cellAt(int row, int col) const {
  const Window& w = current();
  if (row < 0 || col < 0 || row >= w.height || col >= w.width) return {};
  return w.cell(row, col);
}

std::span<const Cell> Console::rowCells(int row) const {
  const Window& w = current();
  if (row < 0 || row >= w.height || w.width <= 0) return {};
  // The span looks into the window's own cells, so it must not be used once that window is closed
  // or reopened.
  return {&w.cell(row, 0), static_cast<std::size_t>(w.width)};
}

int Console::writtenRows() const { return current().writtenRows; }

std::span<const Cell> Console::writtenCells(int row) const {
  const Window& w = current();
  if (row < 0 || row >= w.height) return {};
  return rowCells(row).first(static_cast<std::size_t>(w.writtenEnds[row]));
}

const Screen& Console::screen() {
  // Later windows paint over earlier ones, and cells that fall off the screen are skipped.
  for (const Window& w : windows_) {
    for (int r = 0; r < w.frameHeight; ++r) {
      const int sr = w.frameTop + r;
      if (sr < 0 || sr >= kScreenRows) continue;
      for (int c = 0; c < w.frameWidth; ++c) {
        const int sc = w.frameLeft + c;
        if (sc < 0 || sc >= kScreenCols) continue;
        composed_.at(sr, sc) = w.frameCells[r * w.frameWidth + c];
      }
    }
  }
  const Window& w = current();
  // A window may lie partly off the screen, so the cursor is held to its edge: screen row 30
  // becomes 24.
  composed_.cursorRow = std::clamp(w.top + w.row, 0, kScreenRows - 1);
  composed_.cursorCol = std::clamp(w.left + w.col, 0, kScreenCols - 1);
  return composed_;
}

void Console::showNow() { terminal_.show(screen()); }

}  // namespace querval
