// The SVG and LaTeX pictures of drawn trees, over a table of sentences: each
// SVG is read by a real XML parser and drawn by a real SVG renderer, each
// LaTeX source is compiled by pdflatex with the forest package.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <regex>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "drawn_sentence.h"
#include "picture_reading.h"
#include "pictures/tree_latex.h"
#include "pictures/tree_layout.h"
#include "pictures/tree_svg.h"
#include "support/scripted_terminal.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"
#include "syntax/expected_window.h"
#include "syntax/sentence_fixture.h"
#include "syntax/sentence_syntax.h"

namespace querval {
namespace {

using namespace querval::test_support;

// Splits at line feeds. An empty line in the middle is kept, but a final line feed adds no empty
// entry: "a\n\nb\n" gives "a", "", "b", and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    // Without a further line feed, end is npos and the length is huge; substr cuts it to the rest
    // of the text.
    lines.push_back(text.substr(start, end - start));
    // npos + 1 wraps to 0, so going on here would start again at the first line and never end.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Each test of each sentence gets a fresh folder and a freshly drawn tree, so files of the same
// name never meet.
class TreePictureTest : public ::testing::TestWithParam<PictureCase> {
 protected:
  TreePictureTest() : drawn(GetParam().words) {}

  std::string svgFile() {
    folder.write("tree.svg", treeSvg(drawn.labels(), drawn.line(), PictureStyle{}));
    return folder.file("tree.svg");
  }

  // Compiles the file of the folder with pdflatex; the log goes to the
  // failure message.
  bool compiles(const std::string& texFile) {
    // The cd comes first so that the log, the PDF and pdflatex.out land in the folder and
    // \input{tree} finds its file there. In nonstopmode with -halt-on-error, a faulty source ends
    // with a failing status instead of waiting for input. texFile goes in unquoted, so it must be
    // a plain name without blanks.
    const std::string command = "cd " + shellQuoted(folder.path()) +
                                " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape " + texFile +
                                " >pdflatex.out 2>&1";
    const int status = shellStatus(command);
    // An EXPECT, since the ASSERT macros return without a value and can't stand in a function that
    // returns bool.
    EXPECT_EQ(status, 0) << folder.read("pdflatex.out");
    // The PDF takes the source's name: "alone.tex" becomes "alone.pdf".
    const std::string pdf = texFile.substr(0, texFile.rfind('.')) + ".pdf";
    // The PDF is read only after a status of 0; a failed run may have left none.
    return status == 0 && folder.read(pdf).starts_with("%PDF");
  }

  TemporaryFolder folder;
  DrawnSentence drawn;
};

TEST_P(TreePictureTest, SvgIsWellFormedAndShowsEveryLabelAndWordInOrder) {
  ASSERT_TRUE(drawn.drawn());
  const std::string file = svgFile();
  // With --noout xmllint prints no document and answers by its status alone. The query below asks
  // for local-name() because SVG elements stand in a namespace, where a plain "text" in XPath
  // would match none of them.
  EXPECT_EQ(shellStatus("xmllint --noout " + shellQuoted(file)), 0);
  // One line for every text node of every text element, entities resolved.
  EXPECT_EQ(shellStatus("xmllint --xpath '//*[local-name()=\"text\"]/text()' " + shellQuoted(file) + " >" +
                        shellQuoted(folder.file("texts"))),
            0);
  // Compared position by position, so a missing, doubled or misplaced text fails as well as a
  // wrong one.
  EXPECT_EQ(linesOf(withoutMarkupEscapes(folder.read("texts"))), shownTexts(drawn.labels(), drawn.line()));
}

// The PNG's width and height from its header.
struct PngSize {
  // 0 by 0 stands for bytes that are no PNG.
  int width = 0, height = 0;
  bool operator==(const PngSize&) const = default;
};

// After the signature of 8 bytes come the length and the type of the first chunk, 4 bytes each, so
// the width starts at byte 16 and the height at byte 20.
PngSize pngSize(const std::string& png) {
  // The two numbers end at byte 24; a shorter text is refused before anything is read past its
  // end.
  if (png.size() < 24 || !png.starts_with("\x89PNG\r\n\x1a\n")) return {};
  const auto bigEndian = [&](std::size_t at) {
    int value = 0;
    // The cast keeps bytes above 0x7F from being sign-extended and filling the higher bits with
    // ones. The bytes 00 00 01 6B give (1 << 8) | 0x6B = 363.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  return {bigEndian(16), bigEndian(20)};
}

TEST_P(TreePictureTest, SvgRendersAtTheSizeOfItsLayout) {
  ASSERT_TRUE(drawn.drawn());
  const std::string file = svgFile();
  ASSERT_EQ(shellStatus("rsvg-convert -o " + shellQuoted(folder.file("tree.png")) + " " + shellQuoted(file)), 0)
      << "rsvg-convert (librsvg2-bin) is needed: make setup installs it";
  const std::string png = folder.read("tree.png");
  const TreeLayout layout = layOutTree(drawn.labels(), drawn.line());
  EXPECT_EQ(pngSize(png), (PngSize{layout.width, layout.height}));
  EXPECT_GT(png.size(), 1000u) << "an image with texts on it";
}

// The comparisons are strict, so boxes that only share an edge don't overlap: with a from 0 to 10
// and b from 10 to 20, b.left < a.right() is false.
bool overlap(const PictureBox& a, const PictureBox& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

TEST_P(TreePictureTest, LayoutKeepsBoxesApartInsideThePictureAndWordsInOrder) {
  ASSERT_TRUE(drawn.drawn());
  const TreeLayout layout = layOutTree(drawn.labels(), drawn.line());
  const std::vector<PictureBox>& boxes = layout.boxes;
  // Starting at 0 with a strict comparison below, this also asks for some space left of the first
  // word.
  double lastWordRight = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].left, 0) << i;
    EXPECT_GE(boxes[i].top, 0) << i;
    EXPECT_LE(boxes[i].right(), layout.width) << i;
    EXPECT_LE(boxes[i].bottom(), layout.height) << i;
    // overlap gives the same answer either way round, so each pair is looked at once.
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(overlap(boxes[i], boxes[j])) << cp437ToUtf8(boxes[i].text) << " / " << cp437ToUtf8(boxes[j].text);
    // Only words are held to the order from left to right; a label stands above its words and
    // shares their horizontal range.
    if (boxes[i].kind != PictureTextKind::word) continue;
    EXPECT_GT(boxes[i].left, lastWordRight) << cp437ToUtf8(boxes[i].text);
    lastWordRight = boxes[i].right();
  }
}

// --- LaTeX read back ------------------------------------------------------------

// A node of a forest tree: its text with the escapes undone, and its children.
struct ForestNode {
  std::string text;
  std::vector<ForestNode> children;
  bool operator==(const ForestNode&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. A node SN
// over the word mi prints as "[SN [mi]]"; the texts are printed with their escapes undone.
void PrintTo(const ForestNode& node, std::ostream* out) {
  *out << "[" << node.text;
  for (const ForestNode& child : node.children) {
    *out << " ";
    PrintTo(child, out);
  }
  *out << "]";
}

// The tree as the LaTeX source should hold it: the root shows the sentence
// and every word hangs under its label, the labels as a reader reads them.
ForestNode expectedForest(const LabelNode& node, const std::string& utf8) {
  // The text comes from the caller, because the root shows the sentence in place of its own label
  // while the nodes below pass their label through readerText.
  ForestNode forest{utf8, {}};
  // The word becomes a leaf ahead of the child labels, and a node without a word gets no leaf. The
  // comparison is exact, so this order has to match the one in the source.
  if (!node.word.empty()) forest.children.push_back({cp437ToUtf8(node.word), {}});
  for (const LabelNode* child : node.children)
    forest.children.push_back(expectedForest(*child, readerText(child->label)));
  return forest;
}

// Reads "[{text} [..] [..]]" with TeX's escapes undone; anything else fails.
class ForestReader {
 public:
  // The reader keeps only a view, so the source must outlive it; the nodes it returns own their
  // texts.
  explicit ForestReader(std::string_view source) : source_(source) {}

  // The whole source must be one tree: text after the closing bracket other than blanks gives
  // nullopt even if the node itself was good. The position is never reset, so a reader serves for
  // one call.
  std::optional<ForestNode> tree() {
    auto node = readNode();
    skipBlanks();
    if (at_ != source_.size()) return std::nullopt;
    return node;
  }

 private:
  // Reads one node and calls itself for each child: "[{SN} [{mi}]]" gives SN with the child mi.
  // After a failure the position stays where reading stopped, which does no harm because every
  // caller gives up too.
  std::optional<ForestNode> readNode() {
    skipBlanks();
    if (!take('[') || !take('{')) return std::nullopt;
    ForestNode node;
    // The loop also ends when the source runs out; the take after it then fails, so an unclosed
    // text is refused.
    while (at_ < source_.size() && source_[at_] != '}') {
      if (source_[at_] == '{') return std::nullopt;  // no group inside a node's text but those of escapes
      if (source_[at_] == '\\') {
        // An escape is taken whole, its braces included, so the "}" of "\}" or of "\textless{}"
        // never ends the text. An unknown command fails the reading instead of passing as text.
        const auto escape = readEscape();
        if (!escape) return std::nullopt;
        node.text += *escape;
      } else {
        node.text += source_[at_++];
      }
    }
    if (!take('}')) return std::nullopt;
    // Blanks are skipped before the first child and again after each one, which leaves the
    // position on the "]" expected below.
    for (skipBlanks(); at_ < source_.size() && source_[at_] == '['; skipBlanks()) {
      auto child = readNode();
      if (!child) return std::nullopt;
      node.children.push_back(*child);
    }
    if (!take(']')) return std::nullopt;
    return node;
  }

  std::optional<std::string> readEscape() {
    // clang-format off
    static const std::vector<std::pair<std::string_view, std::string_view>> kEscapes = {
        {"\\textbackslash{}", "\\"}, {"\\textasciitilde{}", "~"}, {"\\textasciicircum{}", "^"},
        {"\\textless{}", "<"},       {"\\textgreater{}", ">"},    {"\\textbar{}", "|"},
        {"\\textquotedblright{}", "\""}, {"\\{", "{"}, {"\\}", "}"}, {"\\#", "#"}, {"\\$", "$"},
        {"\\%", "%"}, {"\\&", "&"}, {"\\_", "_"}};
    // No written form is the beginning of another, so the order of the table doesn't matter. The
    // empty braces belong to the form: "\textless" without them is refused.
    for (const auto& [written, meant] : kEscapes) {
      if (!source_.substr(at_).starts_with(written)) continue;
      at_ += written.size();
      return std::string(meant);
    }
    return std::nullopt;
    // clang-format on
  }

  // Moves on only when the character matches; at the end of the source or on another character the
  // position stays.
  bool take(char ch) {
    if (at_ >= source_.size() || source_[at_] != ch) return false;
    ++at_;
    return true;
  }
  void skipBlanks() {
    while (at_ < source_.size() && (source_[at_] == ' ' || source_[at_] == '\n')) ++at_;
  }

  std::string_view source_;
  // The index of the next unread byte; it only grows.
  std::size_t at_ = 0;
};

// The tree between \begin{forest} and \end{forest}.
std::optional<ForestNode> forestIn(const std::string& latex) {
  // Searching for the markers passes over what precedes the tree, such as the comment line with
  // the sentence, so a fragment and a whole document are read alike.
  const std::string begin = "\\begin{forest}\n", end = "\n\\end{forest}\n";
  const auto from = latex.find(begin);
  const auto to = latex.find(end);
  // The nullopt equals no ForestNode, so a source without its markers fails the comparison in the
  // test.
  if (from == std::string::npos || to == std::string::npos || to < from) return std::nullopt;
  const std::string_view body = std::string_view(latex).substr(from + begin.size(), to - from - begin.size());
  return ForestReader(body).tree();
}

// Numbers in a file format never follow the user's locale: under a
// Spanish one, with its decimal comma, every picture is the same bytes (a
// scaled SVG has fractions in its size too).
TEST_P(TreePictureTest, PicturesAreTheSameUnderASpanishLocale) {
  const PictureStyle scaled{PictureColours::print, 1.25};
  // These are made before the locale changes and serve as the measure for the Spanish ones.
  const std::string svg = treeSvg(drawn.labels(), drawn.line(), scaled);
  const std::string latex = treeLatexDocument(drawn.labels(), drawn.line());
  // setlocale gives a null pointer when the locale isn't installed and then changes nothing, so
  // leaving the test here needs no restoring.
  ASSERT_NE(std::setlocale(LC_ALL, "es_ES.UTF-8"), nullptr) << "the set-up makes es_ES.UTF-8";
  const std::string spanishSvg = treeSvg(drawn.labels(), drawn.line(), scaled);
  const std::string spanishLatex = treeLatexDocument(drawn.labels(), drawn.line());
  // The locale belongs to the whole process; it is put back before the checks so that later tests
  // don't run under it.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(spanishSvg, svg);
  EXPECT_EQ(spanishLatex, latex);
}

TEST_P(TreePictureTest, LatexHoldsTheTreeAndCompiles) {
  ASSERT_TRUE(drawn.drawn());
  const std::string fragment = treeLatex(drawn.labels(), drawn.line());
  const std::string document = treeLatexDocument(drawn.labels(), drawn.line());
  const ForestNode expected = expectedForest(drawn.labels(), cp437ToUtf8(drawn.line()));
  EXPECT_EQ(forestIn(fragment), expected) << fragment;
  EXPECT_EQ(forestIn(document), expected) << document;
  // The document ends with the very fragment, byte for byte, so the two forms can't drift apart.
  EXPECT_TRUE(document.ends_with(fragment + "\\end{document}\n"));

  // Must be written before worksheet.tex is compiled, which reads it through \input{tree}. That
  // worksheet loads only forest, so the fragment has to manage with that package.
  folder.write("tree.tex", fragment);
  folder.write("worksheet.tex",
               "\\documentclass{article}\n\\usepackage{forest}\n\\begin{document}\n\\input{tree}\n\\end{document}\n");
  EXPECT_TRUE(compiles("worksheet.tex")) << fragment;
  folder.write("alone.tex", document);
  EXPECT_TRUE(compiles("alone.tex")) << document;
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sentences, TreePictureTest, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

// --- One sentence in detail -----------------------------------------------------

class ExamplePictureTest : public ::testing::Test {
 protected:
  static std::vector<TestWord> example() {
    return {article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  }
  // Declared before drawn, which is built from it; members are initialised in the order of their
  // declaration.
  std::vector<TestWord> words = example();
  DrawnSentence drawn{words};
};

// The sentence stands for the root, and each word comes straight after its label, before the next
// branch.
TEST_F(ExamplePictureTest, TextsFollowTheTreeFromTheSentenceDown) {
  ASSERT_TRUE(drawn.drawn());
  EXPECT_EQ(shownTexts(drawn.labels(), drawn.line()),
            (std::vector<std::string>{"mi abuelo coge el abrigo", "SN", "MODIF", "mi", "NÚCL", "abuelo", "SV", "VERBO",
                                      "coge", "COMPL", "MODIF", "el", "SUST", "abrigo"}));
}

// Each node's label, in the tree's order, with the attribute it was drawn in.
void appendAttrs(const LabelNode& node, std::vector<std::pair<std::string, int>>& attrs) {
  // Goes through cp437ToUtf8 and not readerText, so the label appears as stored: "NúCL" here,
  // where the shown texts have "NÚCL".
  attrs.emplace_back(cp437ToUtf8(node.label), node.attr);
  for (const LabelNode* child : node.children) appendAttrs(*child, attrs);
}

TEST(LabelledTreeTest, CarriesTheAttributeOfEveryLabelAsTheScreenDrawsIt) {
  // A relative clause under the subject and an object under the verb.
  const std::vector<TestWord> words = {article("el"),    noun("perro"),  relative("que"),
                                       verbForm("come"), verbForm("ve"), adjective("alto")};
  DrawnSentence drawn(words);
  ASSERT_TRUE(drawn.drawn());
  // The list is flat and shows no depth: the first SV and VERBO belong to the relative clause, the
  // second pair to the main sentence.
  std::vector<std::pair<std::string, int>> attrs;
  appendAttrs(drawn.labels(), attrs);
  EXPECT_EQ(attrs, (std::vector<std::pair<std::string, int>>{{"O", 0x70},
                                                             {"SN", 0x4F},
                                                             {"MODIF", 0x21},
                                                             {"NúCL", 0x21},
                                                             {"CLREL", 0x5E},
                                                             {"REL", 0x21},
                                                             {"SV", 0x4F},
                                                             {"VERBO", 0x21},
                                                             {"SV", 0x4F},
                                                             {"VERBO", 0x21},
                                                             {"PN", 0x4F},
                                                             {"ADJ", 0x21}}));
}

// The fill colours of a box and of its text in the SVG, found by the text:
// "box colour/text colour".
std::string coloursOf(const std::string& svg, const std::string& text) {
  // Counts on the box's fill being its last attribute and on the text element following at once.
  // The text goes into the pattern as it is, so it must hold no characters special to a regex; of
  // several boxes with the same text the first is found.
  const std::regex box("fill=\"(#[0-9A-F]{6})\"/><text [^>]*fill=\"(#[0-9A-F]{6})\">" + text + "</text>");
  std::smatch match;
  if (!std::regex_search(svg, match, box)) return "not found";
  return match[1].str() + "/" + match[2].str();
}

TEST_F(ExamplePictureTest, BoxesHaveTheScreensColoursOnAWhitePageForPrintOrABlackOne) {
  ASSERT_TRUE(drawn.drawn());
  const std::string print = treeSvg(drawn.labels(), drawn.line(), PictureStyle{});
  const std::string screen = treeSvg(drawn.labels(), drawn.line(), PictureStyle{PictureColours::screen});
  // Both styles give the boxes the same colours; only the page and the lines differ, as checked
  // after the loop.
  for (const std::string& svg : {print, screen}) {
    EXPECT_EQ(coloursOf(svg, "mi abuelo coge el abrigo"), "#AAAAAA/#000000");
    // The high digit of the attribute is the box's colour and the low one the text's: 0x4F is 4,
    // #AA0000, under F, #FFFFFF.
    EXPECT_EQ(coloursOf(svg, "SN"), "#AA0000/#FFFFFF");     // 0x4F
    EXPECT_EQ(coloursOf(svg, "COMPL"), "#AA0000/#FFFF55");  // 0x4E
    EXPECT_EQ(coloursOf(svg, "VERBO"), "#00AA00/#0000AA");  // 0x21
    EXPECT_EQ(coloursOf(svg, "coge"), "#AAAAAA/#000000");   // 0x70
  }
  // The size is the layout's for this sentence, so a change of spacing or box size changes it here
  // and in the font test below.
  EXPECT_NE(print.find("<rect width=\"363\" height=\"220\" fill=\"#FFFFFF\"/>"), std::string::npos) << print;
  EXPECT_NE(print.find("stroke=\"#000000\""), std::string::npos);
  EXPECT_NE(screen.find("<rect width=\"363\" height=\"220\" fill=\"#000000\"/>"), std::string::npos) << screen;
  EXPECT_NE(screen.find("stroke=\"#AAAAAA\""), std::string::npos);
}

TEST_F(ExamplePictureTest, PictureScalesAndNamesItsFont) {
  ASSERT_TRUE(drawn.drawn());
  const std::string svg = treeSvg(drawn.labels(), drawn.line(), PictureStyle{});
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"363\" height=\"220\" viewBox=\"0 0 363 220\" "
                     "font-family=\"DejaVu Sans Mono, monospace\""),
            std::string::npos)
      << svg;
}

TEST_F(ExamplePictureTest, NodesAreCentredBetweenTheirFirstAndLastChild) {
  ASSERT_TRUE(drawn.drawn());
  const TreeLayout layout = layOutTree(drawn.labels(), drawn.line());
  // The count goes down only at a box whose text matches. centreOf("MODIF", 1) finds 1 at the
  // first MODIF, lowers it to 0 and returns the second. A text that isn't there gives -1, left of
  // the picture.
  const auto centreOf = [&](std::string_view text, int occurrence = 0) {
    for (const PictureBox& box : layout.boxes)
      if (box.text == text && occurrence-- == 0) return box.centre();
    return -1.0;
  };
  // Boxes hold their texts in code page 437, so the accented label has to be converted before it
  // can match.
  EXPECT_DOUBLE_EQ(centreOf("SN"), (centreOf("MODIF") + centreOf("NúCL"_cp437)) / 2);
  EXPECT_DOUBLE_EQ(centreOf("COMPL"), (centreOf("MODIF", 1) + centreOf("SUST")) / 2);
  EXPECT_DOUBLE_EQ(centreOf("SV"), (centreOf("VERBO") + centreOf("COMPL")) / 2);
  EXPECT_DOUBLE_EQ(centreOf("mi abuelo coge el abrigo"), (centreOf("SN") + centreOf("SV")) / 2);
  // A word stands under its label.
  EXPECT_DOUBLE_EQ(centreOf("abrigo"), centreOf("SUST"));
}

// --- Escapes --------------------------------------------------------------------

struct EscapeCase {
  std::string text, xml, tex;
};

TEST(PictureEscapesTest, SpecialCharactersAreWrittenAsEntitiesAndCommands) {
  // The empty braces end a command: without them "<el>" would begin with the unknown command
  // \textlessel. The case with a backslash shows that escaping mustn't treat its own output again,
  // or the braces of \textbackslash{} would be escaped too.
  const std::vector<EscapeCase> cases = {
      {"abuelo", "abuelo", "abuelo"},
      {"Tom&Jerry", "Tom&amp;Jerry", "Tom\\&Jerry"},
      {"<el>", "&lt;el&gt;", "\\textless{}el\\textgreater{}"},
      {"\"cine\"'", "&quot;cine&quot;&apos;", "\\textquotedblright{}cine\\textquotedblright{}'"},
      {"#$%_", "#$%_", "\\#\\$\\%\\_"},
      {"{a}\\", "{a}\\", "\\{a\\}\\textbackslash{}"},
      {"~^|", "~^|", "\\textasciitilde{}\\textasciicircum{}\\textbar{}"},
      {"[a,b=c]", "[a,b=c]", "[a,b=c]"},  // braced node texts keep forest's own characters
      {"niño", "niño", "niño"},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(xmlEscaped(c.text), c.xml) << c.text;
    EXPECT_EQ(texEscaped(c.text), c.tex) << c.text;
  }
}

TEST(PictureEscapesTest, ControlBytesShowAsTheirScreenGlyphs) {
  // A line feed or a NUL in a word would end a LaTeX comment or break the XML.
  const std::vector<TestWord> words = {noun("a\nb"), verbForm("c\x01")};
  DrawnSentence drawn(words);
  ASSERT_TRUE(drawn.drawn());
  const std::string svg = treeSvg(drawn.labels(), drawn.line(), PictureStyle{});
  // Byte 0x0A shows as ◙ and 0x01 as ☺, their glyphs in code page 437.
  EXPECT_NE(svg.find(">a◙b</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">c☺</text>"), std::string::npos) << svg;
  const std::string latex = treeLatex(drawn.labels(), drawn.line());
  EXPECT_TRUE(latex.starts_with("% a◙b c☺\n")) << latex;
}

// A standalone document whose tree holds every byte of code page 437, in
// the sentence, in labels and in words, compiles with pdflatex.
TEST(LatexCharactersTest, EveryCodePage437CharacterCompiles) {
  std::string all;
  // The counter is an int because a single unsigned byte would wrap from 255 to 0 and never reach
  // 256.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::vector<LabelNode> words;
  // Cuts the 256 bytes into 8 pieces of 32, each used both as a label and as its word. The pieces
  // are views, so all must stay alive and unchanged until the document is written.
  for (std::size_t at = 0; at < all.size(); at += 32) {
    const std::string_view part = std::string_view(all).substr(at, 32);
    words.push_back({part, part, {}, 0x0E});
  }
  // The pointers are taken only once words is complete; taken while it grew, they would dangle as
  // soon as the vector moved its elements.
  std::vector<const LabelNode*> children;
  for (const LabelNode& word : words) children.push_back(&word);
  const LabelNode root{kRootLabel, {}, children, 0x07};
  TemporaryFolder folder;
  folder.write("todos.tex", treeLatexDocument(root, all));
  // The status and the PDF don't tell the whole story: TeX merely logs a character that its font
  // lacks and carries on, so the log is searched too.
  const int status = shellStatus("cd " + shellQuoted(folder.path()) +
                                 " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape todos.tex"
                                 " >pdflatex.out 2>&1");
  EXPECT_EQ(status, 0) << folder.read("pdflatex.out");
  EXPECT_TRUE(folder.read("todos.pdf").starts_with("%PDF"));
  // Nothing was left out in silence.
  EXPECT_EQ(folder.read("todos.log").find("Missing character"), std::string::npos) << folder.read("todos.log");
}

}  // namespace
}  // namespace querval
