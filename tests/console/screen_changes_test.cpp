/*
 * Checks that changedCells lists, as row and column pairs, the cells in which two screens differ.
 */
#include "console/screen_changes.h"

#include <gtest/gtest.h>

namespace querval {
namespace {

using Changes = std::vector<std::pair<int, int>>;

TEST(ScreenChangesTest, OnlyCellsWhoseCharacterOrAttributeChangedAreWritten) {
  Screen shown;
  // Starts as a copy, so the edits below are the only differences.
  Screen wanted = shown;
  EXPECT_EQ(changedCells(&shown, wanted), Changes{});
  wanted.at(0, 5).ch = 'x';
  wanted.at(24, 79).attr = 0x1F;
  wanted.cursorRow = 3;  // the cursor is no cell
  EXPECT_EQ(changedCells(&shown, wanted), (Changes{{0, 5}, {24, 79}}));
}

// A null pointer means that what is shown is unknown, so even blank cells are listed, from the top
// left to the bottom right.
TEST(ScreenChangesTest, AnUnknownTerminalGetsEveryCell) {
  const auto all = changedCells(nullptr, Screen{});
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kScreenRows * kScreenCols));
  EXPECT_EQ(all.front(), std::make_pair(0, 0));
  EXPECT_EQ(all.back(), std::make_pair(24, 79));
}

}  // namespace
}  // namespace querval
