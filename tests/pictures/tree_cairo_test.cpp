// The PNG and PDF pictures of drawn trees, over the table of sentences of
// the picture tests: each PNG is decoded by cairo and its pixels looked at,
// each PDF is read by pdftotext and pdffonts; the module that the program
// loads to draw them gives the same bytes.
#include "pictures/tree_cairo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>

#include "drawn_sentence.h"
#include "picture_reading.h"
#include "pictures/loaded_tree_drawing.h"
#include "pictures/tree_layout.h"

namespace querval {
namespace {

using namespace querval::test_support;

class CairoPictureTest : public DrawnPictureTest {};

TEST_P(CairoPictureTest, PngHasTheLayoutsSizeTimesTheScaleAndEveryBoxInItsColour) {
  ASSERT_TRUE(drawn.drawn());
  const TreeLayout layout = this->layout();
  for (const double scale : {1.0, 2.0, 0.5}) {
    const PictureStyle style{PictureColours::print, scale, false};
    const PngPixels png(treePng(drawn.labels(), drawn.line(), style));
    ASSERT_EQ(png.width(), static_cast<int>(std::ceil(layout.width * scale))) << scale;
    ASSERT_EQ(png.height(), static_cast<int>(std::ceil(layout.height * scale))) << scale;
    EXPECT_EQ(png.at(0, 0), (Rgb{0xFF, 0xFF, 0xFF})) << "the page";
    // Inside each box, in the padding left of its text, its own colour.
    for (const PictureBox& box : layout.boxes)
      EXPECT_EQ(png.atUnits(box.left + 2.5, box.top + 2.5, scale), boxLook(box, style).fill)
          << scale << " " << box.text;
  }
}

TEST_P(CairoPictureTest, PngShowsItsTextsInTheirColour) {
  ASSERT_TRUE(drawn.drawn());
  const PictureStyle style;
  const PngPixels png(treePng(drawn.labels(), drawn.line(), style));
  const TreeLayout layout = this->layout();
  // The text of a box is drawn: some pixel of its middle row has the text's colour.
  for (const PictureBox& box : layout.boxes) {
    const Rgb text = boxLook(box, style).text;
    bool found = false;
    for (int y = static_cast<int>(box.top + 6); y < static_cast<int>(box.bottom() - 4) && !found; ++y)
      for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right()) && !found; ++x)
        found = png.at(x, y) == text;
    EXPECT_TRUE(found) << box.text;
  }
}

TEST_P(CairoPictureTest, PdfHoldsEveryLabelAndWordInTheSvgsFontAtTheSvgsSize) {
  ASSERT_TRUE(drawn.drawn());
  folder.write("tree.pdf", treePdf(drawn.labels(), drawn.line(), PictureStyle{}));
  ASSERT_TRUE(folder.read("tree.pdf").starts_with("%PDF-"));
  EXPECT_EQ(sortedWordsOf({pdfText(folder, "tree.pdf")}), sortedWordsOf(shownTexts(drawn.labels(), drawn.line())));

  ASSERT_EQ(shellStatus("pdffonts " + shellQuoted(folder.file("tree.pdf")) + " >" + shellQuoted(folder.file("fonts"))),
            0)
      << "pdffonts (poppler-utils) is needed: make setup installs it";
  EXPECT_NE(folder.read("fonts").find("DejaVuSansMono"), std::string::npos) << folder.read("fonts");

  ASSERT_EQ(shellStatus("pdfinfo " + shellQuoted(folder.file("tree.pdf")) + " >" + shellQuoted(folder.file("info"))),
            0);
  const TreeLayout layout = this->layout();
  std::ostringstream size;  // 96 units to the inch: three quarters of a point each
  size << "Page size:       " << layout.width * 0.75 << " x " << layout.height * 0.75 << " pts\n";
  const std::string info = folder.read("info");
  EXPECT_NE(info.find(size.str()), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           " + cp437ToUtf8(drawn.line())), std::string::npos) << info;
}

// A PDF without its creation date, the one part that changes from run to run.
std::string undated(const std::string& pdf) {
  return std::regex_replace(pdf, std::regex("/CreationDate \\(.*?\\)"), "");
}

TEST_P(CairoPictureTest, TheProgramsModuleDrawsTheSameBytes) {
  ASSERT_TRUE(drawn.drawn());
  const LoadedTreeDrawing module(TREE_DRAWING_MODULE);
  ASSERT_EQ(module.problem(), "");
  for (const PictureStyle& style : {PictureStyle{}, PictureStyle{PictureColours::mono, 2, true}}) {
    EXPECT_EQ(module.draw(DrawnFormat::png, drawn.labels(), drawn.line(), style),
              treePng(drawn.labels(), drawn.line(), style));
    EXPECT_EQ(undated(module.draw(DrawnFormat::pdf, drawn.labels(), drawn.line(), style)),
              undated(treePdf(drawn.labels(), drawn.line(), style)));
  }
}

INSTANTIATE_TEST_SUITE_P(Sentences, CairoPictureTest, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

}  // namespace
}  // namespace querval
