// The looks of the tree pictures in every format: the black-and-white style
// whose every text has a WCAG contrast of at least 4.5:1 with its box,
// computed from the colours the pictures hold, and the worksheet form with
// every box and no label text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawn_sentence.h"
#include "picture_reading.h"
#include "pictures/tree_cairo.h"
#include "pictures/tree_latex.h"
#include "pictures/tree_layout.h"
#include "pictures/tree_svg.h"

namespace querval {
namespace {

using namespace querval::test_support;

// A class of its own gives these tests their own suite name, so the cases instantiated below run
// for this suite alone. The plain tests use the name PictureStyle because gtest does not let one
// suite mix fixture classes.
class PictureStyleTest : public DrawnPictureTest {};

// The WCAG level AA minimum for text of normal size. Black on white reaches the top of the scale,
// 1.05 / 0.05 = 21.
constexpr double kReadableContrast = 4.5;

TEST_P(PictureStyleTest, MonoTextsAreBlackOnWhiteWithAReadableContrast) {
  ASSERT_TRUE(drawn.drawn());
  // After the colours come the scale and whether the picture is a worksheet.
  const PictureStyle mono{PictureColours::mono, 1, false};
  const std::vector<ColouredText> texts = textsOnBoxes(treeSvg(drawn.labels(), drawn.line(), mono));
  // Without this count, an SVG in which the pattern matched nothing would pass the loop below
  // unchecked.
  ASSERT_EQ(texts.size(), layout().boxes.size());
  for (const ColouredText& text : texts) EXPECT_GE(contrastRatio(text.box, text.text), kReadableContrast);
  // The PNG and the PDF take their colours from the same look: no colour at all.
  EXPECT_EQ(PngPixels(treePng(drawn.labels(), drawn.line(), mono)).count(isNotGrey), 0);
}

TEST(PictureStyle, ThePrintColoursAreNotAllReadableWhichIsWhyMonoIsThere) {
  const std::vector<TestWord> words = {article("mi"), noun("abuelo"), verbForm("coge")};
  DrawnSentence drawn(words);
  ASSERT_TRUE(drawn.drawn());
  // Starts at the highest possible ratio, so the first text can only lower it.
  double lowest = 21;
  for (const ColouredText& text : textsOnBoxes(treeSvg(drawn.labels(), drawn.line(), PictureStyle{})))
    lowest = std::min(lowest, contrastRatio(text.box, text.text));
  EXPECT_LT(lowest, kReadableContrast);  // dark blue on green: the word labels
  // The part 0xAA is about 0.402 in linear light, so the blue has luminance 0.029 and the green
  // 0.288: 0.338 / 0.079 is about 4.27.
  EXPECT_NEAR(contrastRatio({0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}), 4.3, 0.05);
}

TEST_P(PictureStyleTest, SvgWorksheetHasEveryBoxAndOnlyTheSentenceAndTheWords) {
  ASSERT_TRUE(drawn.drawn());
  // The local variable hides the method of the same name, hence "this->".
  const TreeLayout layout = this->layout();
  for (const PictureColours colours : {PictureColours::print, PictureColours::screen, PictureColours::mono}) {
    const std::string svg = treeSvg(drawn.labels(), drawn.line(), {colours, 1, true});
    EXPECT_EQ(occurrences(svg, "<rect "), layout.boxes.size() + 1) << "every box and the page";
    folder.write("tree.svg", svg);
    // SVG elements stand in a namespace, where a plain "text" in the path would match nothing;
    // local-name() looks past it.
    ASSERT_EQ(shellStatus("xmllint --xpath '//*[local-name()=\"text\"]/text()' " +
                          shellQuoted(folder.file("tree.svg")) + " >" + shellQuoted(folder.file("texts"))),
              0);
    EXPECT_EQ(sortedWordsOf({withoutMarkupEscapes(folder.read("texts"))}), sortedWordsOf(keptTexts(layout)));
  }
}

TEST_P(PictureStyleTest, PngWorksheetHasEveryBoxEmptyAndOutlined) {
  ASSERT_TRUE(drawn.drawn());
  // Positions matter here, so the layout must be the worksheet's own. The scale of 2 below is the
  // one the helper samples at.
  const TreeLayout layout = this->layout(true);
  const PictureStyle worksheet{PictureColours::print, 2, true};
  expectEmptyOutlinedBoxes(PngPixels(treePng(drawn.labels(), drawn.line(), worksheet)), layout);
}

TEST_P(PictureStyleTest, PdfWorksheetHoldsOnlyTheSentenceAndTheWords) {
  ASSERT_TRUE(drawn.drawn());
  folder.write("tree.pdf", treePdf(drawn.labels(), drawn.line(), {PictureColours::print, 1, true}));
  // pdftotext may give the texts in another order than the tree's, so sorted words are compared.
  EXPECT_EQ(sortedWordsOf({pdfText(folder, "tree.pdf")}), sortedWordsOf(keptTexts(layout())));
}

TEST_P(PictureStyleTest, LatexWorksheetFramesAnEmptyBoxForEveryLabel) {
  ASSERT_TRUE(drawn.drawn());
  const TreeLayout layout = this->layout();
  const std::string document = treeLatexDocument(drawn.labels(), drawn.line(), true);
  // The boxes whose text is not kept are the labels to be blanked.
  const std::size_t labels = layout.boxes.size() - keptTexts(layout).size();
  EXPECT_EQ(occurrences(document, "}, draw"), labels) << document;
  // This string ends in the one counted above, so equal counts mean that each framed node is blank
  // and of this width. A \strut has height but no ink.
  EXPECT_EQ(occurrences(document, "{\\makebox[3.6em]{\\strut}}, draw"), labels) << "one width for every label";
  expectLatexWorksheetShowsOnlyWhatItKeeps(folder, document, layout);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sentences, PictureStyleTest, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

TEST(PictureStyle, SvgScalesItsSizeButNotItsViewBox) {
  const std::vector<TestWord> words = {article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  DrawnSentence drawn(words);
  ASSERT_TRUE(drawn.drawn());
  const std::string svg = treeSvg(drawn.labels(), drawn.line(), {PictureColours::print, 1.5, false});
  // 363 x 1.5 = 544.5 and 220 x 1.5 = 330. The viewBox keeps the layout's units, so the viewer
  // does the enlarging.
  EXPECT_NE(svg.find("width=\"544.5\" height=\"330\" viewBox=\"0 0 363 220\""), std::string::npos) << svg;
}

TEST(PictureStyle, ColoursAreNamed) {
  EXPECT_EQ(pictureColoursNamed("print"), PictureColours::print);
  EXPECT_EQ(pictureColoursNamed("screen"), PictureColours::screen);
  EXPECT_EQ(pictureColoursNamed("mono"), PictureColours::mono);
  EXPECT_EQ(pictureColoursNamed("Mono"), std::nullopt);
  // Two capital digits to a part, with a leading zero for 0x0A. The pattern in textsOnBoxes
  // accepts only this form.
  EXPECT_EQ(hexColour({0x0A, 0xBC, 0xFF}), "#0ABCFF");
}

}  // namespace
}  // namespace querval
