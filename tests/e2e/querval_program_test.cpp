/*
 * Compares a tmux pane, read as cells, with expected texts and drawings, and waits for the program
 * to reach a known screen. Both kinds of expectation are cut into characters and end in one cell
 * test, which shifts window coordinates by the window's origin. The fixture wraps these
 * comparisons in polling, so a mismatch only counts once the wait gives up. start() has to run
 * before any of the waits, because it creates the session they read.
 */
#include "querval_program_test.h"

#include <cstdio>

#include "console/cp437.h"

namespace querval::e2e {

namespace {

// The characters of a UTF-8 text, one per cell.
std::u32string characters(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos++]);
    // The lead byte tells how many continuation bytes follow, and the mask below drops its length
    // bits. "á" is C3 A1: one extra byte, C3 & 1F = 3, then (3 << 6) | 21 = E1 in hex. The bytes
    // are not validated, so the text must be well-formed UTF-8.
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0 && pos < utf8.size(); --extra) ch = (ch << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
    out += ch;
  }
  return out;
}

std::string hex(Attr attr) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", attr);
  return text;
}

std::string describe(char32_t ch, Attr attr) {
  std::string out = "'";
  appendUtf8(out, ch);
  return out + "' " + hex(attr);
}

// Fails at the first cell that differs from the character and attribute.
::testing::AssertionResult cellIs(const PaneCells& cells, WindowOrigin origin, int row, int col, char32_t ch,
                                  Attr attr) {
  const int screenRow = origin.row + row, screenCol = origin.col + col;
  // The shifted position is tested, not the window one, and the row before the column, since the
  // width is read from that row. Cell 0, 3 of a window at 2, 2 is screen cell 2, 5.
  if (screenRow < 0 || screenRow >= static_cast<int>(cells.size()) || screenCol < 0 ||
      screenCol >= static_cast<int>(cells[screenRow].size()))
    return ::testing::AssertionFailure() << "cell " << row << ", " << col << " lies off the screen";
  const PaneCell& cell = cells[screenRow][screenCol];
  if (cell.ch == ch && cell.attr == attr) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "window cell " << row << ", " << col << " shows "
                                       << describe(cell.ch, cell.attr) << " instead of " << describe(ch, attr)
                                       << "; the screen row reads \"" << rowText(cells, screenRow) << "\"";
}

}  // namespace

::testing::AssertionResult showsSpans(const PaneCells& cells, WindowOrigin origin, const std::vector<Span>& spans) {
  for (const Span& span : spans) {
    const std::u32string text = characters(span.utf8);
    // The column advances per character, not per byte, so an accented letter moves it by one. An
    // empty text checks nothing.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (auto result = cellIs(cells, origin, span.row, span.col + static_cast<int>(i), text[i], span.attr); !result)
        return result << " (in \"" << span.utf8 << "\" at " << span.row << ", " << span.col << ")";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsPicture(const PaneCells& cells, WindowOrigin origin, int rows, int cols,
                                        const Picture& picture) {
  for (int row = 0; row < rows; ++row) {
    // A row the picture leaves out becomes empty text and attributes, so its cells must be blanks
    // in '.'; leftovers on the screen there make the check fail.
    const std::u32string text = row < static_cast<int>(picture.text.size()) ? characters(picture.text[row]) : U"";
    const std::string attrs = row < static_cast<int>(picture.attrs.size()) ? picture.attrs[row] : "";
    for (int col = 0; col < cols; ++col) {
      const char32_t ch = col < static_cast<int>(text.size()) ? text[col] : U' ';
      const char letter = col < static_cast<int>(attrs.size()) ? attrs[col] : '.';
      // at() throws for a letter the legend lacks, so the legend needs '.' whenever an attribute
      // row is missing or short.
      if (auto result = cellIs(cells, origin, row, col, ch, picture.legend.at(letter)); !result) return result;
    }
  }
  return ::testing::AssertionSuccess();
}

int cellWidth(std::string_view utf8) { return static_cast<int>(characters(utf8).size()); }

std::string vocabularyFile(std::initializer_list<std::string_view> records) {
  std::string file;
  // The inner += returns the file itself, so CR LF lands after the record: "a", "b" give
  // "a\r\nb\r\n".
  for (std::string_view record : records) (file += record) += "\r\n";
  return file;
}

void QuervalProgramTest::start(const std::string& shellBefore) {
  TmuxSession::Options options;
  options.workingDirectory = folder.path();
  // The shell text is joined directly to the program's path, so it must bring its own separator,
  // such as "; ".
  session.emplace(shellBefore + QUERVAL_BINARY, options);
  ASSERT_TRUE(atMainMenu());
}

::testing::AssertionResult QuervalProgramTest::eventually(
    const std::function<::testing::AssertionResult(const PaneCells&)>& check, std::string_view what) {
  std::string mismatch;
  auto result = session->waitUntil(
      [&] {
        const auto shown = check(session->cells());
        // Each failed try overwrites the message, leaving the one from the latest screen for the
        // timeout report.
        if (!shown) mismatch = shown.message();
        return static_cast<bool>(shown);
      },
      what);
  if (!result) result << "\nlast mismatch: " << mismatch;
  return result;
}

::testing::AssertionResult QuervalProgramTest::eventuallyShows(WindowOrigin origin, const std::vector<Span>& spans) {
  std::string what = "the texts";
  for (const Span& span : spans) what += " \"" + span.utf8 + "\"";
  return eventually([&](const PaneCells& cells) { return showsSpans(cells, origin, spans); }, what);
}

::testing::AssertionResult QuervalProgramTest::eventuallyShows(WindowOrigin origin, int rows, int cols,
                                                               const Picture& picture, std::string_view what) {
  return eventually([&](const PaneCells& cells) { return showsPicture(cells, origin, rows, cols, picture); }, what);
}

::testing::AssertionResult QuervalProgramTest::atMainMenu() {
  return eventually(
      [](const PaneCells& cells) {
        // The frame is looked for anywhere in screen row 2. In the entries below it, 0x07 marks
        // the highlighted one and 0x70 a plain one.
        if (rowText(cells, 2).find("┌──VOCABULARIO──┐") == std::string::npos)
          return ::testing::AssertionFailure() << "no main menu frame";
        return showsSpans(cells, kScreen, {{3, 3, "  ANALIZAR     ", 0x70}, {4, 3, "  Cargar       ", 0x07}});
      },
      "the main menu with \"  Cargar \" highlighted");
}

::testing::AssertionResult QuervalProgramTest::atCategoryMenu(std::string_view title) {
  return eventually(
      [&](const PaneCells& cells) {
        if (rowText(cells, 2).find(title) == std::string::npos)
          return ::testing::AssertionFailure() << "no menu titled \"" << title << "\"";
        // One blank cell from each of the first two entries is enough: 0x47 is the highlight, 0x74
        // a plain entry. No entry's wording is compared, so the check serves menus with different
        // contents.
        return showsSpans(cells, kScreen, {{3, 3, " ", 0x47}, {4, 3, " ", 0x74}});
      },
      "the category menu \"" + std::string(title) + "\" with its first entry highlighted");
}

}  // namespace querval::e2e
