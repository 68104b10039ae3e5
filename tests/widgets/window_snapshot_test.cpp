/*
 * Checks that restoring a window snapshot undoes later attribute changes, clearing and writing, by
 * comparing every cell with a screen copy taken beforehand.
 */
#include "widgets/window_snapshot.h"

#include <gtest/gtest.h>

#include "support/scripted_terminal.h"

namespace querval {
namespace {

TEST(WindowSnapshotTest, PutsBackEveryCellTheAttributeAndTheCursor) {
  ScriptedTerminal terminal;
  Console console{terminal};
  console.openWindow(1, 0x1E, 0x4F, "marco", 2, 3, 6, 20);
  console.setAttribute(0x2A);
  console.setCursor(1, 2);
  console.writeText("antes");
  console.putAttrAt(3, 17, 0x70);
  console.setCursor(2, 5);
  // Held by value so that the clear and the write below cannot alter the expected cells.
  const Screen before = console.screen();

  const WindowSnapshot snapshot(console);
  console.setAttribute(0x07);
  console.clearWindow();
  console.writeText("otra cosa encima de todo");
  snapshot.restore(console);

  const Screen& after = console.screen();
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      EXPECT_EQ(after.at(row, col).ch, before.at(row, col).ch) << row << "," << col;
      EXPECT_EQ(after.at(row, col).attr, before.at(row, col).attr) << row << "," << col;
    }
  // These are the values last set before the snapshot, so the cursor must return to 2, 5 and not
  // to where either writeText left it.
  EXPECT_EQ(console.attribute(), 0x2A);
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorCol(), 5);
}

}  // namespace
}  // namespace querval
