// The cell canvas and its viewer: cells kept with their attributes, a part
// of the canvas shown in a window, scrolled by the keys within the canvas,
// and ended by Esc or one of the keys given.
#include "widgets/canvas_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "widgets/cell_canvas.h"

namespace querval {
namespace {

using test_support::windowText;

TEST(CellCanvas, GrowsAsItIsWrittenAndIsBlankElsewhere) {
  CellCanvas canvas(0x07);
  canvas.put(2, 3, "ab", 0x4F);
  canvas.put(0, -1, "xy", 0x21);  // the cell left of the canvas is dropped
  canvas.paint(2, 4, 3, 0x70);
  EXPECT_EQ(canvas.rows(), 3);
  EXPECT_EQ(canvas.width(), 7);
  EXPECT_EQ(canvas.at(2, 3), (Cell{'a', 0x4F}));
  EXPECT_EQ(canvas.at(2, 4), (Cell{'b', 0x70}));
  EXPECT_EQ(canvas.at(2, 6), (Cell{' ', 0x70}));
  EXPECT_EQ(canvas.at(0, 0), (Cell{'y', 0x21}));
  for (const auto& [row, col] : {std::pair{1, 0}, {2, 7}, {5, 1}, {-1, 0}})
    EXPECT_EQ(canvas.at(row, col), (Cell{' ', 0x07})) << row << "," << col;
}

// A window of 5 interior rows (4 of the canvas and the status line) and 10
// columns over a canvas of 12 rows of 30 columns: row r holds "r" and then
// the letters from column 1 on.
class CanvasViewerTest : public ::testing::Test {
 protected:
  CanvasViewerTest() {
    console.openWindow(2, 0x1F, 0x1E, "", 1, 1, 7, 12);
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123";
    for (int row = 0; row < 12; ++row) {
      std::string line = letters;
      line.front() = static_cast<char>('A' + row);
      canvas.put(row, 0, line, 0x4F);
    }
  }
  // The first cells of the window's first row as the viewer waits for the
  // key after `keys`.
  std::string cornerAfter(std::initializer_list<ScriptedKey> keys) {
    terminal.press(keys);
    constexpr Key kEnding[] = {keys::kF2};
    EXPECT_THROW(viewCanvas(console, canvas, " estado", kEnding), ScriptExhausted);
    return windowText(console, 0, 0, 3);
  }
  ScriptedTerminal terminal;
  Console console{terminal};
  CellCanvas canvas{0x07};
};

TEST_F(CanvasViewerTest, TheKeysScrollWithinTheCanvas) {
  struct Case {
    std::initializer_list<ScriptedKey> keys;
    std::string corner;
  };
  // clang-format off
  const Case cases[] = {
      {{}, "Abc"},
      {{keys::kDown, keys::kDown}, "Cbc"},
      {{keys::kUp}, "Abc"},                                  // not above the first row
      {{keys::kRight, keys::kRight}, "cde"},
      {{keys::kLeft}, "Abc"},                                // not left of the first column
      {{keys::kPgDn}, "Ebc"},
      {{keys::kPgDn, keys::kPgDn, keys::kPgDn}, "Ibc"},     // the last page shows the last row at the bottom
      {{keys::kEnd}, "Ibc"},
      {{keys::kRight, keys::kDown, keys::kHome}, "Abc"},
      {{keys::kRight, keys::kEnd}, "Ibc"},                   // End goes back to the first column
      {{keys::kPgDn, keys::kPgUp}, "Abc"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(cornerAfter(c.keys), c.corner) << c.corner;
  // Right stops where the canvas's last column is at the window's right edge.
  for (int i = 0; i < 23; ++i) terminal.press(keys::kRight);
  cornerAfter({});
  EXPECT_EQ(windowText(console, 0, 0, 10), "uvwxyz0123");
}

TEST_F(CanvasViewerTest, ShowsTheCellsWithTheirAttributesAboveTheStatusLine) {
  cornerAfter({});
  EXPECT_EQ(console.cellAt(0, 0), (Cell{'A', 0x4F}));
  EXPECT_EQ(windowText(console, 3, 0, 10), "Dbcdefghij");
  EXPECT_EQ(windowText(console, 4, 0, 10), " estado   ");
  EXPECT_EQ(console.cellAt(4, 0).attr, 0x70);
}

TEST_F(CanvasViewerTest, EndsWithEscOrAKeyGivenAndGivesThatKey) {
  constexpr Key kEnding[] = {keys::kF2, keys::function(4)};
  for (const Key end : {keys::kEsc, keys::kF2, keys::function(4)}) {
    terminal.press({keys::kDown, keys::character('x'), keys::kF8, end});
    EXPECT_EQ(viewCanvas(console, canvas, "", kEnding), end);
    EXPECT_EQ(terminal.keysLeft(), 0u);
  }
}

}  // namespace
}  // namespace querval
