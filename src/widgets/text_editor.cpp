/*
 * Keeps the text as lines and a parallel list of terminators, and edits both in a loop: run
 * scrolls with follow, draws, reads a key and hands it to act, until F10 makes text join the
 * pieces again. The two lists keep equal lengths and hold at least one line, which the accesses by
 * row_ rely on. Sideways moves go through moveToColumn so that the wanted column follows; vertical
 * moves leave it alone.
 */
#include "widgets/text_editor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "widgets/key_reading.h"
#include "widgets/text_page.h"

namespace querval {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

class TextEditor {
 public:
  TextEditor(Console& console, std::string_view text);
  std::string run();

 private:
  int lastRow() const { return static_cast<int>(lines_.size()) - 1; }
  int lineLength() const { return static_cast<int>(lines_[row_].size()); }
  std::string text() const;

  void act(const Key& key);
  void moveVertically(int rows);
  void moveToColumn(int col);
  void wordLeft();
  void wordRight();
  void type(char c);
  void splitLine();
  void joinWithNext();
  void backspace();
  void follow();
  void draw();

  Console& console_;
  std::vector<std::string> lines_;  // the lines without terminators
  std::vector<std::string> ends_;   // each line's terminator
  std::string newLineEnd_;          // the terminator of lines made with Enter
  int row_ = 0, col_ = 0;           // cursor in the text
  int wantedCol_ = 0;               // the column vertical moves aim at
  int top_ = 0, left_ = 0;          // the text cell at the window's top left
  bool overwrite_ = false;
};

TextEditor::TextEditor(Console& console, std::string_view text)
    : console_(console), newLineEnd_(text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n") {
  for (;;) {
    const std::size_t feed = text.find('\n');
    // What remains after the last line feed becomes a line without terminator, even if empty:
    // "a\n" gives "a" and "". An empty text therefore still has one line for the cursor.
    if (feed == std::string_view::npos) {
      lines_.emplace_back(text);
      ends_.emplace_back();
      break;
    }
    // A "\r" counts as part of the terminator only directly before the feed; elsewhere it stays in
    // the line as a character.
    const bool crlf = feed > 0 && text[feed - 1] == '\r';
    lines_.emplace_back(text.substr(0, crlf ? feed - 1 : feed));
    ends_.emplace_back(crlf ? "\r\n" : "\n");
    text.remove_prefix(feed + 1);
  }
}

std::string TextEditor::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) out += lines_[i] + ends_[i];
  return out;
}

std::string TextEditor::run() {
  for (;;) {
    // Keys move the cursor without regard to the view, so follow must run before draw, which
    // places the cursor relative to top_ and left_.
    follow();
    draw();
    const auto key = console_.readKeyOrPaste();
    if (!key) continue;  // Ctrl-Z means nothing here
    if (key->isFunction(10)) return text();
    act(*key);
  }
}

void TextEditor::act(const Key& key) {
  // This comes before the switch so that a pasted tab or control byte is inserted as text and not
  // carried out as a command.
  if (key.pasted) {  // a paste types its text, line ends as Enter does
    if (key.ch == kPastedLineEnd) splitLine();
    else type(static_cast<char>(key.ch));
    return;
  }
  const int page = pageRows(console_);
  switch (key.kind) {
    // clang-format off
    case Key::up: moveVertically(-1); return;
    case Key::down: moveVertically(1); return;
    // The view moves by the same amount as the cursor, which keeps its place on the screen: with a
    // page of 24, row 30 under top 20 becomes row 6 under top -4, and follow then brings top_ back
    // to 0.
    case Key::pgup: top_ -= page; moveVertically(-page); return;
    case Key::pgdn: top_ += page; moveVertically(page); return;
    case Key::left:
      if (col_ > 0) moveToColumn(col_ - 1);
      else if (row_ > 0) { --row_; moveToColumn(lineLength()); }
      return;
    case Key::right:
      if (col_ < lineLength()) moveToColumn(col_ + 1);
      else if (row_ < lastRow()) { ++row_; moveToColumn(0); }
      return;
    case Key::home: moveToColumn(0); return;
    case Key::end: moveToColumn(lineLength()); return;
    case Key::ctrlhome:
    case Key::ctrlpgup: row_ = 0; moveToColumn(0); return;
    case Key::ctrlend:
    case Key::ctrlpgdn: row_ = lastRow(); moveToColumn(lineLength()); return;
    case Key::ctrlleft: wordLeft(); return;
    case Key::ctrlright: wordRight(); return;
    case Key::ins: overwrite_ = !overwrite_; return;
    case Key::cr: splitLine(); return;
    case Key::bdel: backspace(); return;
    case Key::del:
      if (col_ < lineLength()) lines_[row_].erase(col_, 1);
      else joinWithNext();
      return;
    case Key::tab: type('\t'); return;
    default:
      if (isTypedCharacter(key)) type(static_cast<char>(key.ch));
      // clang-format on
  }
}

void TextEditor::moveVertically(int rows) {
  row_ = std::clamp(row_ + rows, 0, lastRow());
  // wantedCol_ is left unchanged, so moving from column 20 across a line of 5 characters to a
  // longer one returns to column 20.
  col_ = std::min(wantedCol_, lineLength());
}

void TextEditor::moveToColumn(int col) {
  col_ = col;
  wantedCol_ = col;
}

void TextEditor::wordLeft() {
  if (col_ == 0) {
    // clang-format off
    if (row_ > 0) { --row_; moveToColumn(lineLength()); }
    return;
    // clang-format on
  }
  const std::string& line = lines_[row_];
  // Blanks are skipped first, then the word before them: in "ab cd", column 5 goes to 3, and
  // column 3 goes to 0.
  int col = col_;
  while (col > 0 && isBlank(line[col - 1])) --col;
  while (col > 0 && !isBlank(line[col - 1])) --col;
  moveToColumn(col);
}

void TextEditor::wordRight() {
  if (col_ == lineLength()) {
    // clang-format off
    if (row_ < lastRow()) { ++row_; moveToColumn(0); }
    return;
    // clang-format on
  }
  const std::string& line = lines_[row_];
  // The order is the reverse of wordLeft, so the cursor lands on the start of the next word: in
  // "ab cd", column 0 goes to 3.
  int col = col_;
  while (col < lineLength() && !isBlank(line[col])) ++col;
  while (col < lineLength() && isBlank(line[col])) ++col;
  moveToColumn(col);
}

void TextEditor::type(char c) {
  // At the end of a line there is nothing to replace, so overwriting inserts there too and the
  // terminator is untouched.
  if (overwrite_ && col_ < lineLength()) lines_[row_][col_] = c;
  else lines_[row_].insert(col_, 1, c);
  moveToColumn(col_ + 1);
}

// The line's own terminator goes with its second half, so splitting the
// last line leaves the text's end as it was.
void TextEditor::splitLine() {
  // The second half and the terminator are copied to the new entries before the current line is
  // cut and given its new end; the other way round both would be lost.
  lines_.insert(lines_.begin() + row_ + 1, lines_[row_].substr(col_));
  ends_.insert(ends_.begin() + row_ + 1, ends_[row_]);
  lines_[row_].erase(col_);
  ends_[row_] = newLineEnd_;
  ++row_;
  moveToColumn(0);
}

void TextEditor::joinWithNext() {
  if (row_ >= lastRow()) return;
  lines_[row_] += lines_[row_ + 1];
  // The terminator between the two lines is the one that disappears: "a\r\n" joined with a last
  // line "b" gives "ab" with no terminator.
  ends_[row_] = ends_[row_ + 1];
  lines_.erase(lines_.begin() + row_ + 1);
  ends_.erase(ends_.begin() + row_ + 1);
}

void TextEditor::backspace() {
  if (col_ > 0) {
    lines_[row_].erase(col_ - 1, 1);
    moveToColumn(col_ - 1);
  } else if (row_ > 0) {
    --row_;
    // The cursor is set before the join, while the upper line's length still marks the seam.
    moveToColumn(lineLength());
    joinWithNext();
  }
}

// Scrolls the view so that the cursor is inside it and the view stays
// within the text.
void TextEditor::follow() {
  const int rows = pageRows(console_), width = std::max(1, console_.windowWidth());
  // The bounds of the text come first, then the cursor: 100 lines in 24 rows allow a top_ of at
  // most 76. As row_ lies within the text, the corrections that follow keep the view there.
  top_ = std::clamp(top_, 0, std::max(0, lastRow() - rows + 1));
  if (row_ < top_) top_ = row_;
  if (row_ >= top_ + rows) top_ = row_ - rows + 1;
  if (col_ < left_) left_ = col_;
  // Puts the cursor in the last column: at width 80, column 80 gives left_ 1.
  if (col_ >= left_ + width) left_ = col_ - width + 1;
}

void TextEditor::draw() {
  drawPage(console_, lines_, top_, left_);
  std::string status(" Editor   F10: terminar   Línea "_cp437);
  status += std::to_string(row_ + 1) + "   Col " + std::to_string(col_ + 1) + " ";
  if (overwrite_) status += "  Sobrescribir "_cp437;
  drawStatusLine(console_, status);
  console_.setCursor(row_ - top_, col_ - left_);
}

}  // namespace

std::string editText(Console& console, std::string_view text) { return TextEditor(console, text).run(); }

}  // namespace querval
