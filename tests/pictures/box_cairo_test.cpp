// The boxes as PNG and PDF, drawn by cairo from the shapes the SVG draws:
// each PNG decoded and its pixels looked at where the shapes say the boxes
// are, each PDF read by pdftotext and pdfinfo, a worksheet's PDF rendered by
// pdftoppm at 96 dots to the inch and its boxes measured; the module that
// the program loads draws the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "picture_reading.h"
#include "pictures/box_picture.h"
#include "pictures/loaded_tree_drawing.h"
#include "pictures/shape_cairo.h"
#include "school/school_terms.h"
#include "starter_school_tree.h"

namespace querval {
namespace {

using namespace querval::test_support;

const char* const kSentences[] = {
    "Los patos nadan en el estanque.",
    "Ayer comimos la tarta que hizo Ana.",
    "¿Vienes a la biblioteca o te vas a casa?",
    ("Mis primos preparan una obra de teatro muy divertida para las familias de los alumnos del colegio de la "
     "ciudad."),
};

// An outline where the page shows it.
ShapeRect onPage(const ShapeGroup& group, const ShapeRect& rect) {
  return {group.x + rect.x * group.scale, group.y + rect.y * group.scale, rect.width * group.scale,
          rect.height * group.scale};
}

std::vector<ShapeRect> outlinesOf(const ShapeDocument& document) {
  std::vector<ShapeRect> outlines;
  for (const ShapeGroup& group : document.pages.front().groups)
    for (const ShapeRect& rect : group.outlines) outlines.push_back(onPage(group, rect));
  return outlines;
}

std::vector<std::string> textsOf(const ShapeDocument& document) {
  std::vector<std::string> texts;
  for (const ShapePage& page : document.pages)
    for (const ShapeGroup& group : page.groups)
      for (const ShapeText& text : group.texts) texts.push_back(text.text);
  return texts;
}

// A line runs through the point of a PNG drawn one pixel a unit times the
// scale: a darkened pixel within a pixel of it (a line drawn smaller is
// thinner than a pixel, and grey).
bool darkAt(const PngPixels& png, double x, double y, double scale) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int px = static_cast<int>(x * scale) + dx, py = static_cast<int>(y * scale) + dy;
      if (px >= 0 && py >= 0 && px < png.width() && py < png.height() && png.at(px, py).red < 0xC0) return true;
    }
  return false;
}

class BoxCairoTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(starterSchoolFiles().knowledge) << starterSchoolFiles().problem;
    analysis = starterSchoolAnalysis(GetParam());
    ASSERT_TRUE(analysis.tree);
  }
  ShapeDocument document(const PictureStyle& style) const {
    return boxDocument(*analysis.tree, GetParam(), analysis.classification, style);
  }

  school::SchoolAnalysis analysis;
  TemporaryFolder folder;
};

TEST_P(BoxCairoTest, PngHasThePagesSizeAndEveryBoxOutlinedWhereTheShapesPutIt) {
  for (const double scale : {1.0, 2.0}) {
    const ShapeDocument boxes = document({PictureColours::print, scale, false});
    const PngPixels png(shapePng(boxes, scale));
    ASSERT_EQ(png.width(), static_cast<int>(std::ceil(boxes.pages.front().width * scale)));
    ASSERT_EQ(png.height(), static_cast<int>(std::ceil(boxes.pages.front().height * scale)));
    EXPECT_EQ(png.at(0, 0), (Rgb{0xFF, 0xFF, 0xFF})) << "the page";
    for (const ShapeRect& box : outlinesOf(boxes)) {
      EXPECT_TRUE(darkAt(png, box.x, box.y + box.height / 2, scale)) << box.x << "," << box.y;
      EXPECT_TRUE(darkAt(png, box.x + box.width, box.y + box.height / 2, scale)) << box.x << "," << box.y;
      EXPECT_TRUE(darkAt(png, box.x + box.width / 2, box.y, scale)) << box.x << "," << box.y;
    }
  }
}

TEST_P(BoxCairoTest, PdfHoldsEveryWordLabelAndLineOfTheClassificationInTheSvgsFont) {
  const ShapeDocument boxes = document({});
  folder.write("boxes.pdf", shapePdf(boxes, 1));
  EXPECT_EQ(sortedWordsOf({pdfText(folder, "boxes.pdf")}), sortedWordsOf(textsOf(boxes)));
  ASSERT_EQ(shellStatus("pdffonts " + shellQuoted(folder.file("boxes.pdf")) + " >" + shellQuoted(folder.file("fonts"))),
            0);
  EXPECT_NE(folder.read("fonts").find("DejaVuSansMono"), std::string::npos) << folder.read("fonts");
  ASSERT_EQ(shellStatus("pdfinfo " + shellQuoted(folder.file("boxes.pdf")) + " >" + shellQuoted(folder.file("info"))),
            0);
  EXPECT_NE(folder.read("info").find("Title:           " + std::string(GetParam())), std::string::npos);
  EXPECT_NE(folder.read("info").find("Pages:           1\n"), std::string::npos);
}

TEST_P(BoxCairoTest, AWorksheetsBoxesMeasureOneHeightOfAtLeast8MillimetresOnThePrintedPage) {
  PictureStyle worksheet;
  worksheet.worksheet = true;
  const ShapeDocument boxes = document(worksheet);
  folder.write("ficha.pdf", shapePdf(boxes, 1));
  EXPECT_EQ(wordsOf(pdfText(folder, "ficha.pdf")).size(), sortedWordsOf(textsOf(boxes)).size())
      << "the words and the heading of the classification, nothing else";
  // 96 dots to the inch: a dot a unit of the shapes.
  ASSERT_EQ(shellStatus("pdftoppm -r 96 -png -singlefile " + shellQuoted(folder.file("ficha.pdf")) + " " +
                        shellQuoted(folder.file("ficha"))),
            0);
  const PngPixels page(folder.read("ficha.png"));
  ASSERT_GT(page.width(), 0);
  const std::vector<ShapeRect> outlines = outlinesOf(boxes);
  ASSERT_FALSE(outlines.empty());
  for (const ShapeRect& box : outlines) {
    if (box.height != kWorksheetBoxHeight) continue;  // the inner outline of a clause
    const double x = box.x + box.width / 3;
    SCOPED_TRACE(std::to_string(box.x) + "," + std::to_string(box.y));
    EXPECT_TRUE(darkAt(page, x, box.y, 1)) << "its top";
    EXPECT_TRUE(darkAt(page, x, box.y + box.height / 2, 1)) << "the line between function and phrase";
    EXPECT_TRUE(darkAt(page, x, box.y + box.height, 1)) << "its bottom";
    EXPECT_FALSE(darkAt(page, x, box.y + box.height / 4, 1)) << "room to write the function";
    EXPECT_FALSE(darkAt(page, x, box.y + box.height * 3 / 4, 1)) << "room to write the phrase";
    EXPECT_GE(box.height * 25.4 / 96, 8) << "millimetres";
  }
}

// A PDF without its creation date, the one part that changes from run to run.
std::string undated(const std::string& pdf) {
  return std::regex_replace(pdf, std::regex("/CreationDate \\(.*?\\)"), "");
}

TEST_P(BoxCairoTest, TheProgramsModuleDrawsTheSameBytes) {
  const LoadedTreeDrawing module(TREE_DRAWING_MODULE);
  ASSERT_EQ(module.problem(), "");
  for (const PictureStyle& style : {PictureStyle{}, PictureStyle{PictureColours::mono, 2, true}}) {
    const ShapeDocument boxes = document(style);
    EXPECT_EQ(module.draw(DrawnFormat::png, boxes, style.scale), shapePng(boxes, style.scale));
    EXPECT_EQ(undated(module.draw(DrawnFormat::pdf, boxes, style.scale)), undated(shapePdf(boxes, style.scale)));
  }
}

INSTANTIATE_TEST_SUITE_P(Sentences, BoxCairoTest, testing::ValuesIn(kSentences));

// A teacher's terms reach the PDF: the boxes' labels and the function a
// clause's heading names, while the words stay as written.
TEST(BoxCairoTerms, APdfOfBoxesNamesTheLabelsAndTheClausesInTheTermsGiven) {
  ASSERT_TRUE(starterSchoolFiles().knowledge) << starterSchoolFiles().problem;
  const std::string sentence = "Mi abuela me regaló un libro.";
  const school::SchoolAnalysis analysis = starterSchoolAnalysis(sentence);
  ASSERT_TRUE(analysis.tree);
  const school::TermsLoad terms = school::readSchoolTerms(
      "termino(\"CD\",\"OD\",\"objeto directo\")\ntermino(\"CI\",\"OI\",\"objeto indirecto\")\n", "mios.ter");
  ASSERT_TRUE(terms.terms) << terms.problem;
  const std::string classification =
      "modalidad=enunciativa afirmativa | estructura=compuesta por subordinación | oraciones=principal: predicativa, "
      "activa, transitiva, personal; subordinada sustantiva de CD: predicativa, activa, intransitiva, personal";
  TemporaryFolder folder;
  folder.write("boxes.pdf", shapePdf(boxDocument(*analysis.tree, sentence, classification, {}, *terms.terms), 1));
  const std::string text = pdfText(folder, "boxes.pdf");
  const std::vector<std::string> words = wordsOf(text);
  for (const char* shown : {"OD:", "OI", "regaló", "libro"})
    EXPECT_NE(std::find(words.begin(), words.end(), shown), words.end()) << shown << "\n" << text;
  for (const char* hidden : {"CD", "CD:", "CI"})
    EXPECT_EQ(std::find(words.begin(), words.end(), hidden), words.end()) << hidden << "\n" << text;
  EXPECT_NE(text.find("Subordinada sustantiva de OD: predicativa"), std::string::npos) << text;
}

}  // namespace
}  // namespace querval
