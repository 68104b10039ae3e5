// Cell-level drawing for the syntax tree, in the current window: clipped
// characters and texts, texts centred on a column, the word block (label,
// underline, word) and the connector line between a node and a child.
//
// Only the drawing area, rows 0 to 22 and columns 0 to 75, is ever written;
// whatever falls outside it is skipped. The cursor never moves. Line
// characters keep the attribute their cell had. Centring divides with
// truncation toward zero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "syntax/labelled_tree.h"

namespace querval {

class Console;

inline constexpr int kDrawingLastRow = 22;
inline constexpr int kDrawingLastColumn = 75;

bool isInDrawingArea(int row, int column);

void putClippedChar(Console& console, int row, int column, unsigned char ch);
// Rightwards from the cell, until the text ends or the next cell lies
// outside the drawing area.
void putClippedText(Console& console, int row, int column, std::string_view text, Attr attr);
// An even-length text puts the left of its two middle characters on the
// column (writeCentered) or the right one (writeCenteredLeft).
void writeCentered(Console& console, int row, int column, std::string_view text, Attr attr);
void writeCenteredLeft(Console& console, int row, int column, std::string_view text, Attr attr);
std::string dashesFor(std::string_view text);

// The label on the row, its underline below and the word below that, each
// centred on the column, the shorter of label and word leaning left. Where
// the word stands, when the drawing area holds it whole.
std::optional<ScreenPlace> drawWordBlock(Console& console, int row, int column, std::string_view label,
                                         std::string_view word);

// "|" from the smaller row to the larger, the larger excluded.
void drawVerticalBar(Console& console, int rowA, int rowB, int column);
// "-" from the smaller column to the larger, the larger excluded.
void drawHorizontalBar(Console& console, int columnA, int columnB, int row);
// A straight bar when the columns agree; otherwise down from the first cell
// to the middle row, across it with "+" at both corners, and on to the second.
void drawConnector(Console& console, int row1, int column1, int row2, int column2);

}  // namespace querval
