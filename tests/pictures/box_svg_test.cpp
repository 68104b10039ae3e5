// The box layout as an SVG image, read back by xmllint: its texts in order
// (the words, then every label in the tree's order, then the
// classification), one outline a box and two a clause's, the worksheets
// (boxes of one height that a hand can write in, divided, sized by the words
// alone; or ruled lines only), and a predicate too wide for the page drawn
// smaller on a line of its own; and drawn by rsvg-convert.
#include "pictures/box_svg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pictures/box_layout.h"
#include "pictures/box_picture.h"
#include "pictures/classification_lines.h"
#include "starter_school_tree.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::shellQuoted;
using test_support::shellStatus;

class BoxSvgTest : public testing::Test {
 protected:
  // The image of the sentence's analysis, written to the folder.
  std::string draw(const std::string& sentence, const PictureStyle& style = {}) {
    const school::SchoolAnalysis analysis = test_support::starterSchoolAnalysis(sentence);
    const std::string svg = analysis.tree ? boxSvg(*analysis.tree, sentence, analysis.classification, style) : "";
    folder.write("boxes.svg", svg);
    return svg;
  }
  // What xmllint finds for the path, one result a line.
  std::vector<std::string> found(const std::string& xpath) {
    const int status =
        shellStatus("xmllint --xpath " + shellQuoted(xpath) + " " + shellQuoted(folder.file("boxes.svg")) + " >" +
                    shellQuoted(folder.file("found")) + " 2>/dev/null");
    if (status != 0) return {};
    std::istringstream in(folder.read("found"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string count(const std::string& xpath) {
    const std::vector<std::string> lines = found("count(" + xpath + ")");
    return lines.empty() ? "none" : lines[0];
  }

  test_support::TemporaryFolder folder;
};

TEST_F(BoxSvgTest, IsWellFormedWithTheWordsThenEveryLabelInTheTreesOrder) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  draw("Los patos nadan en el estanque.");
  EXPECT_EQ(shellStatus("xmllint --noout " + shellQuoted(folder.file("boxes.svg"))), 0);
  std::vector<std::string> texts = {"Los", "patos",  "nadan", "en",     "el", "estanque", "Suj: SN", "Det",
                                    "N",   "PV: SV", "N",     "CC: SP", "E",  "Térm: SN", "Det",     "N"};
  const std::vector<std::string> classification = {"Modalidad: enunciativa afirmativa", "Estructura: simple",
                                                   "Principal: predicativa, activa, intransitiva, personal"};
  texts.insert(texts.end(), classification.begin(), classification.end());
  EXPECT_EQ(found("//*[local-name()='text']/text()"), texts);
  EXPECT_EQ(found("//*[local-name()='text'][@class='caption']/text()"), classification) << "under the boxes";
  EXPECT_EQ(count("//*[local-name()='rect']"), "11") << "the page and one outline a box";
  EXPECT_EQ(found("//*[local-name()='title']/text()"), std::vector<std::string>{"Los patos nadan en el estanque."});
  EXPECT_EQ(shellStatus("rsvg-convert -o " + shellQuoted(folder.file("boxes.png")) + " " +
                        shellQuoted(folder.file("boxes.svg"))),
            0);
}

TEST_F(BoxSvgTest, AClauseIsOutlinedTwiceAndTheOmittedSubjectNotAtAll) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  draw("¿Vienes a la biblioteca o te vas a casa?");
  EXPECT_EQ(found("//*[local-name()='text'][@class='omitted']/text()"),
            (std::vector<std::string>{"SO (tú)", "SO (tú)"}));
  // Two clauses of two outlines, and every other part but the omitted subjects one.
  const int parts = 18;
  EXPECT_EQ(count("//*[local-name()='text'][@class='label']"), std::to_string(parts - 2));
  EXPECT_EQ(count("//*[local-name()='rect']"), std::to_string(1 + (parts - 2) + 2));
}

PictureStyle worksheetOf(WorksheetForm form) {
  PictureStyle style;
  style.worksheet = true;
  style.worksheetForm = form;
  return style;
}

std::vector<double> numbersOf(const std::vector<std::string>& attributes) {
  std::vector<double> numbers;
  for (const std::string& attribute : attributes)
    numbers.push_back(std::stod(attribute.substr(attribute.find('"') + 1)));
  return numbers;
}

TEST_F(BoxSvgTest, TheWorksheetKeepsTheWordsAndGivesEveryBoxOneWritableHeightDividedInTwo) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  draw("Ayer comimos paella con los abuelos.", worksheetOf(WorksheetForm::boxes));
  EXPECT_EQ(found("//*[local-name()='text']/text()"),
            (std::vector<std::string>{"Ayer", "comimos", "paella", "con", "los", "abuelos", "Clasificación:"}));
  // Every part but the omitted subject, which gets a line to write on.
  const std::string boxes = "//*[local-name()='g']/*[local-name()='rect']";
  EXPECT_EQ(count(boxes), "11");
  for (const double height : numbersOf(found(boxes + "/@height"))) {
    EXPECT_EQ(height, kWorksheetBoxHeight);
    EXPECT_GE(height * 25.4 / 96, 8) << "millimetres on paper at 96 units to the inch";
  }
  // The omitted subject's line, each box's dividing line across its middle,
  // and the classification's three.
  const std::vector<double> lineYs = numbersOf(found("//*[local-name()='line']/@y1"));
  const std::vector<double> boxYs = numbersOf(found(boxes + "/@y"));
  ASSERT_EQ(lineYs.size(), 1 + boxYs.size() + 3);
  for (std::size_t i = 0; i < boxYs.size(); ++i) EXPECT_EQ(lineYs[1 + i], boxYs[i] + kWorksheetBoxHeight / 2) << i;
}

// The tree with other, longer labels: every function and every word-level
// part renamed, the kinds of the parts kept.
school::SchoolNode relabelled(school::SchoolNode node) {
  const auto colon = node.label.find(':');
  if (colon != std::string::npos) node.label = "Complemento" + node.label.substr(colon);
  else if (node.children.empty() && node.label != "SO") node.label = "Palabra-" + node.label;
  for (school::SchoolNode& child : node.children) child = relabelled(std::move(child));
  return node;
}

TEST_F(BoxSvgTest, AWorksheetsBoxesAreSizedByTheWordsAloneNotByTheLabelsTheyHide) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  for (const char* sentence : {"Ayer comimos la tarta que hizo Ana.", "Marta cuida a su hermano."}) {
    SCOPED_TRACE(sentence);
    const school::SchoolNode tree = test_support::starterSchoolTree(sentence);
    const PictureStyle worksheet = worksheetOf(WorksheetForm::boxes);
    EXPECT_EQ(boxSvg(tree, sentence, "", worksheet), boxSvg(relabelled(tree), sentence, "", worksheet));
    EXPECT_NE(boxSvg(tree, sentence, "", {}), boxSvg(relabelled(tree), sentence, "", {})) << "the answer's are";
  }
}

TEST_F(BoxSvgTest, TheWorksheetOfLinesHasTheWordsAndRuledLinesOnly) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  draw("Ayer comimos la tarta que hizo Ana.", worksheetOf(WorksheetForm::lines));
  EXPECT_EQ(found("//*[local-name()='text']/text()"),
            (std::vector<std::string>{"Ayer", "comimos", "la", "tarta", "que", "hizo", "Ana", "Clasificación:"}));
  EXPECT_EQ(count("//*[local-name()='rect']"), "1") << "the page alone";
  EXPECT_EQ(count("//*[local-name()='line']"), std::to_string(kWorksheetRuledLines + 3));
  // The words start at the left edge: no room is left for an omitted subject.
  const std::vector<double> wordXs = numbersOf(found("//*[local-name()='text'][@class='word']/@x"));
  ASSERT_FALSE(wordXs.empty());
  EXPECT_LT(wordXs.front(), kWorksheetColumnCells * 8.6);
}

TEST_F(BoxSvgTest, APredicateTooWideForThePageIsDrawnSmallerOnALineOfItsOwn) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  draw(
      "Mis primos preparan una obra de teatro muy divertida para las familias de los alumnos del colegio de la "
      "ciudad.");
  const std::vector<std::string> lines = found("//*[local-name()='g'][@transform]/@transform");
  ASSERT_EQ(lines.size(), 3u) << "two lines of boxes and the classification";
  EXPECT_EQ(lines[0], " transform=\"translate(12 12) scale(1)\"");
  EXPECT_TRUE(lines[1].starts_with(" transform=\"translate(12 ")) << lines[1];
  const double scale = std::stod(lines[1].substr(lines[1].find("scale(") + 6));
  EXPECT_LT(scale, 1);
  const std::vector<std::string> width = found("string(/*/@width)");
  ASSERT_EQ(width.size(), 1u);
  EXPECT_LE(std::stod(width[0]), kBoxPageCells * 8.6 + 24 + 1) << "the page's width and its margins";
}

}  // namespace
}  // namespace querval
