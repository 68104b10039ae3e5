// The box layout as an SVG image, read back by xmllint: its texts in order
// (the words, then every label in the tree's order), one outline a box and
// two a clause's, the worksheet's empty boxes, and a predicate too wide for
// the page drawn smaller on a line of its own; and drawn by rsvg-convert.
#include "pictures/box_svg.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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
    const school::SchoolNode tree = test_support::starterSchoolTree(sentence);
    const std::string svg = tree.label.empty() ? "" : boxSvg(tree, sentence, style);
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
  const std::vector<std::string> texts = {"Los", "patos",  "nadan", "en",     "el", "estanque", "Suj: SN", "Det",
                                          "N",   "PV: SV", "N",     "CC: SP", "E",  "Térm: SN", "Det",     "N"};
  EXPECT_EQ(found("//*[local-name()='text']/text()"), texts);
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

TEST_F(BoxSvgTest, TheWorksheetKeepsTheWordsAndEveryBoxEmpty) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  PictureStyle worksheet;
  worksheet.worksheet = true;
  draw("Ayer comimos paella con los abuelos.", worksheet);
  EXPECT_EQ(found("//*[local-name()='text']/text()"),
            (std::vector<std::string>{"Ayer", "comimos", "paella", "con", "los", "abuelos"}));
  EXPECT_EQ(count("//*[local-name()='rect']"), "12");
}

TEST_F(BoxSvgTest, APredicateTooWideForThePageIsDrawnSmallerOnALineOfItsOwn) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  draw(
      "Mis primos preparan una obra de teatro muy divertida para las familias de los alumnos del colegio de la "
      "ciudad.");
  const std::vector<std::string> lines = found("//*[local-name()='g'][@transform]/@transform");
  ASSERT_EQ(lines.size(), 2u);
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
