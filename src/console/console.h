// The console: a virtual 25 x 80 PC text screen with numbered, framed,
// overlapping windows, and the keyboard, on top of a Terminal.
//
// Windows are numbered 1 to 127. Each keeps its own cells, attribute and
// cursor, so a window brought to the front shows what it held. The current
// window is always the one in front. Rows and columns count from 0 at the
// top-left interior cell of the current window; only openWindow takes screen
// coordinates. Writes outside the interior are dropped. Underneath all the
// windows lies the screen as it was before the program, which closing every
// window shows again.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace querval {

// Thrown by exitProgram; main catches it, restores the terminal and exits.
struct ProgramExit {
  int status = 0;
};

class Console {
 public:
  explicit Console(Terminal& terminal);

  // Frame attribute 0: no frame. Otherwise a single-line frame in that
  // attribute with the title centred in its top line. The interior is
  // cleared; the window becomes current and in front.
  void openWindow(int number, Attr interior, Attr frame, std::string_view title, int top, int left, int height,
                  int width);
  void selectWindow(int number);
  void closeWindow();  // the current window
  void closeWindow(int number);

  void clearWindow();  // interior blanked in the current attribute, cursor 0, 0
  void setAttribute(Attr attr);
  void setCursor(int row, int col);

  // Text at the cursor in the current attribute; wraps at the right edge; a
  // line feed acts as newLine. Integers in decimal, reals in the %g style.
  void writeText(std::string_view text);
  void writeText(int number);
  void writeText(double number);
  void newLine();  // column 0 of the next row; on the last row the interior scrolls up

  // One key: a code page 437 byte, or 0 followed (next call) by the scan code
  // of an extended key. Ctrl-Z makes the read fail. A paste is dropped with
  // a beep: it answers nothing.
  std::optional<unsigned char> readChar();
  // One key whole, the same way (after a readChar that gave 0, the key
  // whose scan code it announced).
  std::optional<Key> readKey();
  // As readKey, but the characters of a paste come too (Key::pasted): for
  // what types text.
  std::optional<Key> readKeyOrPaste();
  // The rest of the paste whose character was read last is dropped, with a
  // beep if it held anything.
  void dropPaste();

  void paintAttr(int row, int col, int length, Attr attr);
  void putCharAt(int row, int col, unsigned char ch);                    // keeps the attribute
  void putAttrAt(int row, int col, Attr attr);                           // keeps the character
  void putFieldAt(int row, int col, int length, std::string_view text);  // cut or padded

  void beep();
  [[noreturn]] void exitProgram();  // throws ProgramExit{0}

  // The screen is otherwise shown when a key is awaited; a message written
  // before work that can take a while is shown with this first.
  void showNow();

  // What the program and the tests may ask.
  int currentWindow() const;
  Attr attribute() const;
  int cursorRow() const;
  int cursorCol() const;
  int windowHeight() const;  // interior of the current window
  int windowWidth() const;
  bool isOpen(int number) const;
  const Screen& screen();  // the windows composed in their order, as shown
  // The cell (row, col) of the current window's interior.
  Cell cellAt(int row, int col) const;
  // The interior cells of a row of the current window, left to right; none
  // for a row outside it.
  std::span<const Cell> rowCells(int row) const;
  // What was written on the current window since it was last opened or
  // cleared: the rows from the top down to at least the last one written to,
  // and of a row, its cells from the left up to at least the last one
  // written. The cells past them are as the clearing left them.
  int writtenRows() const;
  std::span<const Cell> writtenCells(int row) const;

 private:
  struct Window {
    int number = 0;
    int top = 0, left = 0, height = 0, width = 0;  // interior, screen coordinates
    bool framed = false;
    int frameTop = 0, frameLeft = 0, frameHeight = 0, frameWidth = 0;
    std::vector<Cell> frameCells;  // the whole rectangle, frame included
    Attr attr = 0x07;
    int row = 0, col = 0;
    std::vector<int> writtenEnds;  // of each interior row, as writtenCells tells
    int writtenRows = 0;
    Cell& cell(int r, int c);  // interior coordinates
    const Cell& cell(int r, int c) const;
    void noteWritten(int r, int c);
    void noteCleared();
  };

  Window& current();
  const Window& current() const;
  std::vector<Window>::iterator find(int number);
  void putGlyph(unsigned char ch);  // one character at the cursor, advancing
  void scrollUp();

  Terminal& terminal_;
  std::vector<Window> windows_;  // back to front; windows_[0] is the screen itself
  Screen composed_;
  std::optional<Key> readKey(Pastes pastes);

  std::optional<Key> extendedKeyRead_;  // readChar has given its 0, not yet its scan code
};

}  // namespace querval
