// The school analysis' tree as an outline and as pictures, for two
// sentences of the conventions: the outline's exact lines, the SVG read by
// xmllint with every function above its label, the LaTeX compiled by
// pdflatex, the PNG decoded by cairo and the PDF read by pdftotext; the
// black-and-white look and the worksheet of every format.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "picture_reading.h"
#include "pictures/school_labels.h"
#include "pictures/school_outline.h"
#include "pictures/tree_cairo.h"
#include "pictures/tree_latex.h"
#include "pictures/tree_layout.h"
#include "pictures/tree_svg.h"
#include "support/school_tree.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using namespace querval::test_support;

// One sentence in the forms the tests need: the brackets are parsed into the tree, and the outline
// and the picture texts are what must come back from it. The three have to be changed together. In
// the first case the outline's 11 lines give 21 texts: the sentence for the root, 10 labels, 4
// functions and 6 words.
struct SchoolCase {
  std::string name;
  std::string sentence;  // UTF-8
  // A part is "[function:label ...]" or "[label ...]", holding either further parts or its words.
  // A "?" before a word marks it as guessed: the outline adds "(supuesto)" to it, while the
  // pictures show the word alone.
  std::string brackets;  // UTF-8
  // Compared to the letter, blanks included: two more of indentation for each level down, and the
  // columns aligned. The lines with a colon are also counted to learn how many functions the SVG
  // must show.
  std::vector<std::string> outline;
  // A function and its label are two texts, so "Suj:SN" gives "Suj" and then "SN". The SVG must
  // give them in this order; the PDF only the same words.
  std::vector<std::string> svgTexts;  // every text of the picture in order
};

// gtest finds this by the type of its argument and shows the name when a case fails, instead of
// the bytes of the struct.
void PrintTo(const SchoolCase& c, std::ostream* out) { *out << c.name; }

const std::vector<SchoolCase>& schoolCases() {
  // Built on the first call, so the table is ready whenever gtest asks for the parameters,
  // whatever the order in which other static objects are set up.
  static const std::vector<SchoolCase> cases = {
      {"PlaceComplement",
       "Los patos nadan en el estanque.",
       "[O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] [CC:SP [E en] [Térm:SN [Det el] [N estanque]]]]]",
       {
           "oración                         O        Los patos nadan en el estanque",
           "  sujeto                        Suj:SN   Los patos",
           "    determinante                Det      Los",
           "    núcleo                      N        patos",
           "  predicado verbal              PV:SV    nadan en el estanque",
           "    núcleo                      N        nadan",
           "    complemento circunstancial  CC:SP    en el estanque",
           "      enlace                    E        en",
           "      término                   Térm:SN  el estanque",
           "        determinante            Det      el",
           "        núcleo                  N        estanque",
       },
       // clang-format off
       {"Los patos nadan en el estanque.", "Suj", "SN", "Det", "Los", "N", "patos", "PV", "SV", "N", "nadan", "CC",
        "SP", "E", "en", "Térm", "SN", "Det", "el", "N", "estanque"}},
      // clang-format on
      {"OmittedSubjectAndGuessedWord",
       "Ayer cocinamos paella con los abuelos.",
       "[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N ?cocinamos] [CD:SN [N paella]] "
       "[CC:SP [E con] [Térm:SN [Det los] [N abuelos]]]]]",
       {
           "oración                         O        Ayer cocinamos paella con los abuelos",
           "  sujeto omitido                SO       (nosotros)",
           "  predicado verbal              PV:SV    Ayer cocinamos paella con los abuelos",
           "    complemento circunstancial  CC:SAdv  Ayer",
           "      núcleo                    N        Ayer",
           "    núcleo                      N        cocinamos (supuesto)",
           "    complemento directo         CD:SN    paella",
           "      núcleo                    N        paella",
           "    complemento circunstancial  CC:SP    con los abuelos",
           "      enlace                    E        con",
           "      término                   Térm:SN  los abuelos",
           "        determinante            Det      los",
           "        núcleo                  N        abuelos",
       },
       // clang-format off
       {"Ayer cocinamos paella con los abuelos.", "SO", "(nosotros)", "PV", "SV", "CC", "SAdv", "N", "Ayer", "N",
        "cocinamos", "CD", "SN", "N", "paella", "CC", "SP", "E", "con", "Térm", "SN", "Det", "los", "N",
        // clang-format on
        "abuelos"}},
  };
  return cases;
}

// For the box texts in failure messages only; no check depends on it.
std::string utf8Line(const std::string& cp437) { return cp437ToUtf8(cp437, false); }

// Turns a case's UTF-8 into the code page in which the drawing functions take the sentence: "é"
// goes from two bytes to the single byte 0x82. The text must be valid UTF-8 and use only
// characters that code page 437 has, since both results are used without a check.
std::string cp437Of(const std::string& utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    bytes += static_cast<char>(*toCp437(decoded->ch));
    at += decoded->length;
  }
  return bytes;
}

// A line end closes a line and does not open another: "a\nb\n" gives two lines, "a\n\nb" three
// with an empty one in the middle, and an empty text none.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = text.find('\n', start);
    // Without a last line end, the length computed here is huge and substr cuts it to the rest of
    // the text.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// gtest builds a new fixture for each test and case, with the parameter already set, so the
// members can be initialised from GetParam(). They are built in the order written: the tree has to
// stay above the labels made from it.
class SchoolPictureTest : public ::testing::TestWithParam<SchoolCase> {
 protected:
  school::SchoolNode tree = schoolTree(GetParam().brackets);
  SchoolLabelTree labels{tree};
  std::string sentence = cp437Of(GetParam().sentence);
  TemporaryFolder folder;
};

TEST_P(SchoolPictureTest, OutlineHasOnePartALineInThreeColumns) {
  std::vector<std::string> lines;
  for (const std::string& line : schoolOutline(tree)) lines.push_back(line);
  // Whole vectors are compared, so a missing, extra or misplaced line fails as well as a wrong
  // one.
  EXPECT_EQ(lines, GetParam().outline);
}

TEST_P(SchoolPictureTest, SvgIsWellFormedAndShowsEveryFunctionAboveItsLabel) {
  folder.write("school.svg", treeSvg(labels.root(), sentence, PictureStyle{}));
  const std::string file = shellQuoted(folder.file("school.svg"));
  // With --noout, xmllint only parses the file, so the status tells whether it is well-formed XML.
  EXPECT_EQ(shellStatus("xmllint --noout " + file), 0);
  ASSERT_EQ(shellStatus("xmllint --xpath '//*[local-name()=\"text\"]/text()' " + file + " >" +
                        shellQuoted(folder.file("texts"))),
            0);
  // This relies on xmllint ending each text with a line end. The order counts, and so a function
  // must come directly before its label. The cases hold no markup characters, so nothing has to be
  // unescaped.
  EXPECT_EQ(linesOf(folder.read("texts")), GetParam().svgTexts);
  ASSERT_EQ(shellStatus("xmllint --xpath 'count(//*[local-name()=\"text\"][@class=\"function\"])' " + file + " >" +
                        shellQuoted(folder.file("count"))),
            0);
  std::size_t functions = 0;
  // A colon in an outline line means that the part has both a function and a label: 4 lines in the
  // first case, 5 in the second. Parts such as "Det" or "SO" have one name and no function box.
  for (const std::string& line : GetParam().outline) functions += line.find(':') != std::string::npos;
  // xmllint prints the number with a line end after it.
  EXPECT_EQ(folder.read("count"), std::to_string(functions) + "\n");
}

// Strict comparisons let boxes touch: one from 10 to 30 and one from 30 to 50 do not overlap, as
// 30 < 30 is false. The layout needs this, since a function's box ends exactly where its label's
// begins.
bool overlap(const PictureBox& a, const PictureBox& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

TEST_P(SchoolPictureTest, LayoutStacksFunctionAndLabelAndKeepsBoxesApart) {
  const TreeLayout layout = layOutTree(labels.root(), sentence);
  const std::vector<PictureBox>& boxes = layout.boxes;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_LE(boxes[i].right(), layout.width) << i;
    EXPECT_LE(boxes[i].bottom(), layout.height) << i;
    // Starting at i + 1 takes each pair once and never compares a box with itself.
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(overlap(boxes[i], boxes[j]))
          << utf8Line(std::string(boxes[i].text)) << " / " << utf8Line(std::string(boxes[j].text));
    if (boxes[i].kind != PictureTextKind::function) continue;
    // The layout lists a function's box directly before its label's, so a function can never be
    // the last box. Checked before the next one is read.
    ASSERT_LT(i + 1, boxes.size());
    const PictureBox& label = boxes[i + 1];  // the function's own label, right under it, as wide
    EXPECT_EQ(label.top, boxes[i].bottom());
    EXPECT_EQ(label.left, boxes[i].left);
    EXPECT_EQ(label.width, boxes[i].width);
    EXPECT_EQ(label.attr, boxes[i].attr);
  }
}

TEST_P(SchoolPictureTest, LatexPutsTheFunctionOverTheLabelAndCompiles) {
  const std::string document = treeLatexDocument(labels.root(), sentence);
  // Both cases contain a PV:SV and a Térm:SN, so the two nodes can be looked for whatever the
  // parameter. In the document they read "PV\\SV": the double backslash is TeX's line break, which
  // a TikZ node obeys only when an alignment is given.
  for (const std::string node : {"[{PV\\\\SV}, align=center", "[{Térm\\\\SN}, align=center"})
    EXPECT_NE(document.find(node), std::string::npos) << node << " in\n" << document;
  folder.write("school.tex", document);
  const int status = shellStatus("cd " + shellQuoted(folder.path()) +
                                 " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape school.tex"
                                 " >pdflatex.out 2>&1");
  EXPECT_EQ(status, 0) << folder.read("pdflatex.out");
  // A PDF file begins with these characters, so a file that is empty or missing does not pass.
  EXPECT_TRUE(folder.read("school.pdf").starts_with("%PDF"));
}

// Counts the parts drawn as two stacked boxes. The worksheet test uses it to tell framed nodes
// from blanked lines.
std::size_t functionBoxes(const TreeLayout& layout) {
  return static_cast<std::size_t>(std::count_if(layout.boxes.begin(), layout.boxes.end(), [](const PictureBox& box) {
    return box.kind == PictureTextKind::function;
  }));
}

TEST_P(SchoolPictureTest, PngDrawsEveryBoxFunctionsIncludedInItsColour) {
  const TreeLayout layout = layOutTree(labels.root(), sentence);
  // Without a function box the loop below would say nothing about functions.
  ASSERT_GT(functionBoxes(layout), 0u);
  const PictureStyle style;
  const PngPixels png(treePng(labels.root(), sentence, style));
  // At scale 1 a pixel is a unit of the layout. The sizes must agree before any pixel is read,
  // because at() does not check its coordinates.
  ASSERT_EQ(png.width(), layout.width);
  ASSERT_EQ(png.height(), layout.height);
  for (const PictureBox& box : layout.boxes)
    EXPECT_EQ(png.atUnits(box.left + 2.5, box.top + 2.5, 1), boxLook(box, style).fill)
        << utf8Line(std::string(box.text));
}

TEST_P(SchoolPictureTest, PdfHoldsEveryFunctionLabelAndWord) {
  folder.write("school.pdf", treePdf(labels.root(), sentence, PictureStyle{}));
  // The texts expected of the SVG serve here too, as sorted words, because pdftotext may read the
  // page in another order. Repeated words must still appear as often as they should.
  EXPECT_EQ(sortedWordsOf({pdfText(folder, "school.pdf")}), sortedWordsOf(GetParam().svgTexts));
}

TEST_P(SchoolPictureTest, MonoFunctionsAndLabelsAreBlackOnWhiteWithAReadableContrast) {
  const PictureStyle mono{PictureColours::mono, 1, false};
  const std::vector<ColouredText> texts = textsOnBoxes(treeSvg(labels.root(), sentence, mono));
  // Functions have boxes of their own, so they are counted and checked for contrast like the
  // labels.
  ASSERT_EQ(texts.size(), layOutTree(labels.root(), sentence).boxes.size());
  for (const ColouredText& text : texts) EXPECT_GE(contrastRatio(text.box, text.text), 4.5);
  EXPECT_EQ(PngPixels(treePng(labels.root(), sentence, mono)).count(isNotGrey), 0);
}

TEST_P(SchoolPictureTest, WorksheetOfEveryFormatHasEveryBoxAndNoFunctionOrLabelText) {
  // Laid out as a worksheet, because the label boxes then have one fixed width and the pixel
  // checks below need the places where they are really drawn.
  const TreeLayout layout = layOutTree(labels.root(), sentence, {}, true);
  for (const PictureBox& box : layout.boxes)
    if (!keepsItsText(box)) {
      EXPECT_EQ(box.width, kWorksheetLabelWidth) << box.text << ": its width tells nothing";
    }
  // Scale 2 is what expectEmptyOutlinedBoxes assumes when it turns layout units into pixels.
  const PictureStyle worksheet{PictureColours::print, 2, true};
  // One expectation for the SVG and the PDF: the sentence and the words, with omitted subjects
  // such as "(nosotros)" among them.
  const std::vector<std::string> kept = sortedWordsOf(keptTexts(layout));

  const std::string svg = treeSvg(labels.root(), sentence, worksheet);
  EXPECT_EQ(occurrences(svg, "<rect "), layout.boxes.size() + 1) << "every box and the page";
  folder.write("school.svg", svg);
  ASSERT_EQ(shellStatus("xmllint --xpath '//*[local-name()=\"text\"]/text()' " +
                        shellQuoted(folder.file("school.svg")) + " >" + shellQuoted(folder.file("texts"))),
            0);
  EXPECT_EQ(sortedWordsOf({withoutMarkupEscapes(folder.read("texts"))}), kept);

  expectEmptyOutlinedBoxes(PngPixels(treePng(labels.root(), sentence, worksheet)), layout);

  folder.write("school.pdf", treePdf(labels.root(), sentence, worksheet));
  EXPECT_EQ(sortedWordsOf({pdfText(folder, "school.pdf")}), kept);

  // Each line of a node, its function's and its label's, is blanked to one
  // width; the node is framed once, a rule between its two parts.
  const std::string document = treeLatexDocument(labels.root(), sentence, true);
  // In the first case 21 boxes less the 7 kept texts leave 14 blanked lines: 4 functions and 10
  // labels. They stand in 14 - 4 = 10 frames, 4 of which have a rule inside.
  const std::size_t blanked = layout.boxes.size() - keptTexts(layout).size();
  EXPECT_EQ(occurrences(document, "\\makebox[3.6em]{\\strut}"), blanked) << document;
  EXPECT_EQ(occurrences(document, ", draw"), blanked - functionBoxes(layout)) << document;
  EXPECT_EQ(occurrences(document, "}\\\\\\hline \\makebox"), functionBoxes(layout)) << document;
  expectLatexWorksheetShowsOnlyWhatItKeeps(folder, document, layout);
}

// The two cases run through each of the eight parameterised tests above, named after the case, so
// a failure tells which sentence it was.
INSTANTIATE_TEST_SUITE_P(Sentences, SchoolPictureTest, ::testing::ValuesIn(schoolCases()),
                         [](const ::testing::TestParamInfo<SchoolCase>& param) { return param.param.name; });

// A word's box is as wide as the columns its written form takes: a
// combining mark takes none, a wide character two.
TEST(SchoolLabelLayout, MeasuresWordsAsWritten) {
  // The first word is written with a separate combining accent: four code points but three
  // columns. The second has two characters of two columns each, so four columns.
  const school::SchoolNode tree = schoolTree("[O [Suj:SN [N Ana\u0301]] [PV:SV [N 中文]]]");
  const SchoolLabelTree labels{tree, "Aná 中文"};
  const TreeLayout layout = layOutTree(labels.root(), "");
  const auto widthOf = [&](std::string_view word) {
    for (const PictureBox& box : layout.boxes)
      if (box.kind == PictureTextKind::word && box.shownText() == word) return box.width;
    // Written 0.0 because a lambda's returns must agree in type with the width. A word that is not
    // found gives 0, and the difference below is then no longer one column.
    return 0.0;
  };
  // 4 - 3 columns leaves exactly one character's width, and the padding of the boxes cancels out.
  // Counting code points would give 2 - 4 and a negative difference.
  EXPECT_DOUBLE_EQ(widthOf("中文") - widthOf("Ana\u0301"), kPictureCharWidth);
}

TEST(SchoolLabelNames, NameTheFunctionOrTheKindOfPhrase) {
  const school::SchoolTerms& terms = school::conventionsTerms();
  // With a colon, the part before it decides the name: "Suj:SN" is named for "Suj", and the label
  // is ignored. Without one, the whole text is looked up.
  EXPECT_EQ(std::string(terms.fullName("Suj:SN")), "sujeto");
  EXPECT_EQ(std::string(terms.fullName("CRég:SP")), "complemento de régimen");
  EXPECT_EQ(std::string(terms.fullName("SN")), "sintagma nominal");  // a member of a coordination
  EXPECT_EQ(std::string(terms.fullName("Ady:PSAdj")), "adyacente");
  EXPECT_EQ(std::string(terms.fullName("CI")), "complemento indirecto");  // a clitic
  // An unknown name comes back whole, its label included, so an outline would still have something
  // to show.
  EXPECT_EQ(std::string(terms.fullName("XY:Z")), "XY:Z");
}

}  // namespace
}  // namespace querval
