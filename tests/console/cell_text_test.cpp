#include "console/cell_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/cp437.h"

namespace querval {
namespace {

// Every byte in every attribute, with the attributes in between: the text
// is the glyphs one after the other, as appendUtf8 writes them.
TEST(CellTextTest, EveryByteShowsItsGlyph) {
  std::vector<Cell> cells;
  std::string expected;
  for (int byte = 0; byte < 256; ++byte) {
    cells.push_back({static_cast<std::uint8_t>(byte), static_cast<Attr>(byte ^ 0x5A)});
    appendUtf8(expected, kCp437Glyphs[byte]);
  }
  std::string text = "Frase: ";
  appendShownText(text, cells);
  EXPECT_EQ(text, "Frase: " + expected);
}

TEST(CellTextTest, NoCellsAppendNothing) {
  std::string text = "abc";
  appendShownText(text, {});
  EXPECT_EQ(text, "abc");
}

}  // namespace
}  // namespace querval
