// The looks of the tree pictures in every format: the black-and-white style
// whose every text has a WCAG contrast of at least 4.5:1 with its box,
// computed from the colours the pictures hold, and the worksheet form with
// every box and no label text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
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

Rgb fromHex(const std::string& hex) {
  const auto part = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
  return {part(1), part(3), part(5)};
}

// Every box of an SVG with its text: the box's fill and the text's fill.
struct ColouredText {
  Rgb box, text;
};
std::vector<ColouredText> textsOnBoxes(const std::string& svg) {
  const std::regex pair("<rect [^>]*fill=\"(#[0-9A-F]{6})\"[^>]*/><text [^>]*fill=\"(#[0-9A-F]{6})\">");
  std::vector<ColouredText> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pair); it != std::sregex_iterator(); ++it)
    found.push_back({fromHex((*it)[1]), fromHex((*it)[2])});
  return found;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

bool isGrey(Rgb colour) { return colour.red == colour.green && colour.green == colour.blue; }
bool isNotGrey(Rgb colour) { return !isGrey(colour); }

// The texts a worksheet keeps: the sentence and the words, in the tree's order.
std::vector<std::string> keptTexts(const TreeLayout& layout) {
  std::vector<std::string> texts;
  for (const PictureBox& box : layout.boxes)
    if (box.kind == PictureTextKind::sentence || box.kind == PictureTextKind::word)
      texts.push_back(cp437ToUtf8(box.text));
  return texts;
}

// Whether a line runs through the point of a PNG drawn at scale 2: a dark
// pixel within a pixel of it.
bool darkNear(const PngPixels& png, double x, double y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (png.at(static_cast<int>(x * 2) + dx, static_cast<int>(y * 2) + dy).red < 0x40) return true;
  return false;
}

class PictureStyleTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  PictureStyleTest() : drawn(GetParam().words) {}

  TreeLayout layout() const { return layOutTree(drawn.labels(), drawn.line()); }

  TemporaryFolder folder;
  DrawnSentence drawn;
};

constexpr double kReadableContrast = 4.5;

TEST_P(PictureStyleTest, MonoTextsAreBlackOnWhiteWithAReadableContrast) {
  ASSERT_TRUE(drawn.drawn());
  const PictureStyle mono{PictureColours::mono, 1, false};
  const std::vector<ColouredText> texts = textsOnBoxes(treeSvg(drawn.labels(), drawn.line(), mono));
  ASSERT_EQ(texts.size(), layout().boxes.size());
  for (const ColouredText& text : texts) EXPECT_GE(contrastRatio(text.box, text.text), kReadableContrast);
  // The PNG and the PDF take their colours from the same look: no colour at all.
  EXPECT_EQ(PngPixels(treePng(drawn.labels(), drawn.line(), mono)).count(isNotGrey), 0);
}

TEST(PictureStyle, ThePrintColoursAreNotAllReadableWhichIsWhyMonoIsThere) {
  const std::vector<TestWord> words = {article("mi"), noun("abuelo"), verbForm("coge")};
  DrawnSentence drawn(words);
  ASSERT_TRUE(drawn.drawn());
  double lowest = 21;
  for (const ColouredText& text : textsOnBoxes(treeSvg(drawn.labels(), drawn.line(), PictureStyle{})))
    lowest = std::min(lowest, contrastRatio(text.box, text.text));
  EXPECT_LT(lowest, kReadableContrast);  // dark blue on green: the word labels
  EXPECT_NEAR(contrastRatio({0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}), 4.3, 0.05);
}

TEST_P(PictureStyleTest, SvgWorksheetHasEveryBoxAndOnlyTheSentenceAndTheWords) {
  ASSERT_TRUE(drawn.drawn());
  const TreeLayout layout = this->layout();
  for (const PictureColours colours : {PictureColours::print, PictureColours::screen, PictureColours::mono}) {
    const std::string svg = treeSvg(drawn.labels(), drawn.line(), {colours, 1, true});
    EXPECT_EQ(occurrences(svg, "<rect "), layout.boxes.size() + 1) << "every box and the page";
    folder.write("tree.svg", svg);
    ASSERT_EQ(shellStatus("xmllint --xpath '//*[local-name()=\"text\"]/text()' " + shellQuoted(folder.file("tree.svg")) +
                          " >" + shellQuoted(folder.file("texts"))),
              0);
    EXPECT_EQ(sortedWordsOf({withoutMarkupEscapes(folder.read("texts"))}), sortedWordsOf(keptTexts(layout)));
  }
}

TEST_P(PictureStyleTest, PngWorksheetHasEveryBoxEmptyAndOutlined) {
  ASSERT_TRUE(drawn.drawn());
  const TreeLayout layout = this->layout();
  const PictureStyle worksheet{PictureColours::print, 2, true};
  const PngPixels png(treePng(drawn.labels(), drawn.line(), worksheet));
  const Rgb white{0xFF, 0xFF, 0xFF};
  for (const PictureBox& box : layout.boxes) {
    if (box.kind == PictureTextKind::sentence || box.kind == PictureTextKind::word) continue;
    for (double x = box.left + 2; x < box.right() - 2; x += 0.5)  // nothing written inside
      for (double y = box.top + 2; y < box.bottom() - 2; y += 0.5)
        ASSERT_EQ(png.atUnits(x, y, 2), white) << box.text;
    EXPECT_TRUE(darkNear(png, box.left, box.top + box.height / 2)) << box.text << ": its outline";
    EXPECT_TRUE(darkNear(png, box.right(), box.top + box.height / 2)) << box.text;
    EXPECT_TRUE(darkNear(png, box.centre(), box.top)) << box.text;
    EXPECT_TRUE(darkNear(png, box.centre(), box.bottom())) << box.text;
  }
}

TEST_P(PictureStyleTest, PdfWorksheetHoldsOnlyTheSentenceAndTheWords) {
  ASSERT_TRUE(drawn.drawn());
  folder.write("tree.pdf", treePdf(drawn.labels(), drawn.line(), {PictureColours::print, 1, true}));
  EXPECT_EQ(sortedWordsOf({pdfText(folder, "tree.pdf")}), sortedWordsOf(keptTexts(layout())));
}

TEST_P(PictureStyleTest, LatexWorksheetFramesAnEmptyBoxForEveryLabel) {
  ASSERT_TRUE(drawn.drawn());
  const TreeLayout layout = this->layout();
  const std::string document = treeLatexDocument(drawn.labels(), drawn.line(), true);
  const std::size_t labels = layout.boxes.size() - keptTexts(layout).size();
  EXPECT_EQ(occurrences(document, "}, draw"), labels) << document;
  folder.write("tree.tex", document);
  ASSERT_EQ(shellStatus("cd " + shellQuoted(folder.path()) +
                        " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape tree.tex >log 2>&1"),
            0)
      << folder.read("log");
  // TeX's fonts compose accents and change a few glyphs: the words of
  // letters alone are looked for, and no label may be anywhere.
  const std::vector<std::string> words = wordsOf(pdfText(folder, "tree.pdf"));
  const auto lettersOnly = [](const std::string& word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  for (const std::string& word : sortedWordsOf(keptTexts(layout))) {
    if (!lettersOnly(word)) continue;
    EXPECT_NE(std::count(words.begin(), words.end(), word), 0) << word;
  }
  for (const PictureBox& box : layout.boxes) {
    if (box.kind == PictureTextKind::sentence || box.kind == PictureTextKind::word) continue;
    EXPECT_EQ(std::count(words.begin(), words.end(), cp437ToUtf8(box.text)), 0) << box.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Sentences, PictureStyleTest, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

TEST(PictureStyle, SvgScalesItsSizeButNotItsViewBox) {
  const std::vector<TestWord> words = {article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  DrawnSentence drawn(words);
  ASSERT_TRUE(drawn.drawn());
  const std::string svg = treeSvg(drawn.labels(), drawn.line(), {PictureColours::print, 1.5, false});
  EXPECT_NE(svg.find("width=\"544.5\" height=\"330\" viewBox=\"0 0 363 220\""), std::string::npos) << svg;
}

TEST(PictureStyle, ColoursAreNamed) {
  EXPECT_EQ(pictureColoursNamed("print"), PictureColours::print);
  EXPECT_EQ(pictureColoursNamed("screen"), PictureColours::screen);
  EXPECT_EQ(pictureColoursNamed("mono"), PictureColours::mono);
  EXPECT_EQ(pictureColoursNamed("Mono"), std::nullopt);
  EXPECT_EQ(hexColour({0x0A, 0xBC, 0xFF}), "#0ABCFF");
}

}  // namespace
}  // namespace querval
