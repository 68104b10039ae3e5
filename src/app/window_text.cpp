#include "app/window_text.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "console/cell_text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/terminal_colours.h"

namespace querval {

namespace {

// Plain light grey on black, the attribute of the cleared window, is the
// terminal's own default colours.
constexpr Attr kPlainAttr = 0x07;
constexpr std::string_view kSgrReset = "\x1b[0m";

std::string sgrFor(Attr attr) {
  if (attr == kPlainAttr) return std::string(kSgrReset);
  const int foreground = kTerminalColourOfPc[attr & 0x07] + ((attr & 0x08) ? 90 : 30);
  const int background = kTerminalColourOfPc[(attr >> 4) & 0x07] + 40;
  return "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

bool showsBlank(const Cell& cell) { return kCp437Glyphs[cell.ch] == U' '; }

// A blank cell shows nothing, unless colour shows its background.
bool showsNothing(const Cell& cell, bool colour) { return showsBlank(cell) && (!colour || (cell.attr & 0x70) == 0); }

const char32_t* writtenGlyphAt(const WrittenTexts& written, int row, int column) {
  for (const WrittenCells& text : written) {
    const int index = column - text.column;
    if (text.row == row && index >= 0 && index < static_cast<int>(text.glyphs.size())) return &text.glyphs[index];
  }
  return nullptr;
}

bool showsWrittenOn(const WrittenTexts& written, int row) {
  return std::any_of(written.begin(), written.end(), [row](const WrittenCells& text) { return text.row == row; });
}

// Whether the row is as the report's clearing left it, which shows nothing,
// with colour or without: most rows under a tree are (compared as bytes,
// which is quicker than cell by cell).
bool isClearedRow(std::span<const Cell> cells) {
  static const std::vector<Cell> cleared(kScreenCols, Cell{' ', kClearedWindowAttr});
  static_assert(sizeof(Cell) == 2, "a cell is its character and its attribute");
  return cells.size() <= cleared.size() && std::memcmp(cells.data(), cleared.data(), cells.size_bytes()) == 0;
}

// Appends one interior row of the current window, without the cells that
// show nothing at its end.
void appendWindowRow(std::string& text, int row, std::span<const Cell> cells, const WindowCopy& copy) {
  if (isClearedRow(cells)) return;
  const bool colour = copy.colour;
  const WrittenTexts& written = copy.written;
  std::size_t end = cells.size();
  while (end > 0 && showsNothing(cells[end - 1], colour)) --end;
  const bool showsWritten = showsWrittenOn(written, row);
  // A row of plain cells whose capitals need no mending (no accented
  // letter a reader would want in capitals) takes each glyph's UTF-8 from a
  // table.
  const auto needsNoCapitals = [&] {
    return !copy.readerForms ||
           std::all_of(cells.begin(), cells.begin() + end, [](const Cell& cell) { return cell.ch < 0x80; });
  };
  if (!colour && !showsWritten && needsNoCapitals()) {
    appendShownText(text, cells.first(end));
    return;
  }
  std::u32string glyphs(end, U' ');
  for (std::size_t col = 0; col < end; ++col) glyphs[col] = kCp437Glyphs[cells[col].ch];
  if (copy.readerForms) useReaderCapitals(glyphs);
  Attr inForce = kPlainAttr;                // each row starts and ends in the terminal's defaults
  text.reserve(text.size() + 3 * end + 1);  // most glyphs of a tree's lines take three bytes
  for (std::size_t col = 0; col < end; ++col) {
    const Cell cell = cells[col];
    if (colour && cell.attr != inForce) {
      text += sgrFor(cell.attr);
      inForce = cell.attr;
    }
    const char32_t* writtenGlyph = showsWritten ? writtenGlyphAt(written, row, static_cast<int>(col)) : nullptr;
    const char32_t glyph = writtenGlyph ? *writtenGlyph : glyphs[col];
    if (glyph < 0x80) text += static_cast<char>(glyph);  // the letters and blanks, quicker than appendUtf8
    else appendUtf8(text, glyph);
  }
  if (inForce != kPlainAttr) text += kSgrReset;
}

}  // namespace

// Appends every interior row of the current window as a line, trailing
// empty rows left out. The cells that were not written since the report
// cleared the window show nothing, so only the written ones are read.
void appendWindowRows(std::string& text, const Console& console, const WindowCopy& copy) {
  std::size_t keptEnd = text.size();
  for (int row = 0; row < console.writtenRows(); ++row) {
    const std::size_t rowStart = text.size();
    appendWindowRow(text, row, console.writtenCells(row), copy);
    const bool empty = text.size() == rowStart;
    text += '\n';
    if (!empty) keptEnd = text.size();
  }
  text.resize(keptEnd);
}

}  // namespace querval
