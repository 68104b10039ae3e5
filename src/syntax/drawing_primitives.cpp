/*
 * Draws the pieces of a syntax tree cell by cell, with clipping at the bottom: every write goes
 * through a test of the drawing area. Centred texts work out a start column and hand over to the
 * clipped text writer, and the word block stacks three of them. Connectors are built from
 * half-open bars, so their order of drawing decides what stays in the shared cells.
 */
#include "syntax/drawing_primitives.h"

#include <algorithm>

#include "console/console.h"
#include "syntax/tree_colours.h"

namespace querval {

bool isInDrawingArea(int row, int column) {
  return row >= 0 && row <= kDrawingLastRow && column >= 0 && column <= kDrawingLastColumn;
}

void putClippedChar(Console& console, int row, int column, unsigned char ch) {
  if (isInDrawingArea(row, column)) console.putCharAt(row, column, ch);
}

void putClippedText(Console& console, int row, int column, std::string_view text, Attr attr) {
  for (const char ch : text) {
    // Stops at the first cell outside, so a text that starts left of column 0 draws nothing, even
    // if its later characters would fit.
    if (!isInDrawingArea(row, column)) return;
    // Plain char may be signed; the cast keeps codes above 127 from turning negative.
    console.putCharAt(row, column, static_cast<unsigned char>(ch));
    console.putAttrAt(row, column, attr);
    ++column;
  }
}

void writeCentered(Console& console, int row, int column, std::string_view text, Attr attr) {
  // The length is made signed because an unsigned length - 1 would wrap around for an empty text.
  const int length = static_cast<int>(text.size());
  // Four characters centred on column 10 start at 9 and cover 9 to 12.
  putClippedText(console, row, column - (length - 1) / 2, text, attr);
}

void writeCenteredLeft(Console& console, int row, int column, std::string_view text, Attr attr) {
  const int length = static_cast<int>(text.size());
  // Four characters on column 10 start at 8 and cover 8 to 11; an odd length lands exactly as in
  // writeCentered.
  putClippedText(console, row, column - length / 2, text, attr);
}

std::string dashesFor(std::string_view text) { return std::string(text.size(), '-'); }

std::optional<ScreenPlace> drawWordBlock(Console& console, int row, int column, std::string_view label,
                                         std::string_view word) {
  using Centring = void (*)(Console&, int, int, std::string_view, Attr);
  const bool wordLonger = word.size() > label.size();
  const bool wordShorter = word.size() < label.size();
  // With equal lengths neither flag is set, so label and word take the same centring and line up.
  const Centring labelCentring = wordLonger ? writeCenteredLeft : writeCentered;
  const Centring wordCentring = wordShorter ? writeCenteredLeft : writeCentered;
  labelCentring(console, row, column, label, kWordLabelAttr);
  labelCentring(console, row + 1, column, dashesFor(label), kUnderlineAttr);
  wordCentring(console, row + 2, column, word, kWordAttr);
  const int length = static_cast<int>(word.size());
  // Must repeat the offset of the centring chosen for the word, or the returned place would not
  // match the cells drawn.
  const ScreenPlace place{row + 2, column - (wordShorter ? length / 2 : (length - 1) / 2)};
  // The word lies on one row, so testing its two end cells covers those between.
  const bool whole = isInDrawingArea(place.row, place.column) && isInDrawingArea(place.row, place.column + length - 1);
  return whole ? std::optional(place) : std::nullopt;
}

void drawVerticalBar(Console& console, int rowA, int rowB, int column) {
  for (int row = std::min(rowA, rowB); row < std::max(rowA, rowB); ++row) putClippedChar(console, row, column, '|');
}

void drawHorizontalBar(Console& console, int columnA, int columnB, int row) {
  for (int column = std::min(columnA, columnB); column < std::max(columnA, columnB); ++column)
    putClippedChar(console, row, column, '-');
}

void drawConnector(Console& console, int row1, int column1, int row2, int column2) {
  if (column1 == column2) {
    drawVerticalBar(console, row1, row2, column1);
    return;
  }
  // From row 4 to row 7 the middle is 5: a bar at row 4 in the first column, dashes on row 5, then
  // bars at rows 5 and 6 in the second. Row 7 itself stays untouched.
  const int middle = (row1 + row2) / 2;
  drawVerticalBar(console, row1, middle, column1);
  drawHorizontalBar(console, column1, column2, middle);
  drawVerticalBar(console, middle, row2, column2);
  // The corners come last because the bars may already have put "-" or "|" in these cells.
  putClippedChar(console, middle, column1, '+');
  putClippedChar(console, middle, column2, '+');
}

}  // namespace querval
