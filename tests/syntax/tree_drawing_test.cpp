/*
 * Draws the syntax tree of small hand-written sentences into the analysis window of a scripted
 * terminal and checks the text, attributes and beeps left there. A sentence passes through the
 * search and the drawing together, and its test checks both the parse that was accepted and the
 * cells it produced. Some tests describe the window in an expected copy, others probe a few cells
 * of one node. Refused parses matter as much as drawn ones, because what a failed attempt wrote
 * stays on the screen under the next attempt or the final message.
 */
#include "syntax/tree_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "expected_window.h"
#include "sentence_fixture.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "syntax/parse_tree_text.h"
#include "syntax/sentence_syntax.h"
#include "syntax/testing.h"

namespace querval {
namespace {

using namespace querval::test_support;

// Gives each test its own terminal, console and expected window, so nothing drawn or beeped in one
// test reaches another. A test should draw only once unless it means to draw over its earlier
// output, since draw() does not reopen the window.
class TreeDrawingTest : public ::testing::Test {
 protected:
  // The window has to be open before the first drawing, because the rows and columns in the tests
  // are counted inside it. The members are already constructed when this body runs, although they
  // are declared further down.
  TreeDrawingTest() { openAnalysisWindow(console); }

  // The drawn parse written out, or "" when none was drawn.
  std::string draw(TestSentence& sentence) { return draw(sentence, sentence.rootText()); }
  // Takes the root text apart from the words, so that a test can pair a sentence of no words with
  // a line that is not empty.
  std::string draw(TestSentence& sentence, const std::string& text) {
    // The search builds its parse in the sentence's own arena. The result is turned into a string
    // straight away, so no test has to keep a pointer into that arena.
    const Sentence* drawn = drawFirstParse(console, sentence.words(), text, sentence.arena());
    // An empty string cannot be mistaken for a parse, since even a sentence with both parts empty
    // is written as "sent(none,none)".
    return drawn ? toText(*drawn) : "";
  }
  std::string windowRow(int row, int col, int length) { return windowText(console, row, col, length); }
  Attr attrAt(int row, int col) { return console.cellAt(row, col).attr; }

  // Must stay declared before the console, which is constructed from it; members are initialised
  // in order of declaration.
  ScriptedTerminal terminal;
  Console console{terminal};
  ExpectedWindow expected;
};

// Shows the whole placement rule. A word's column is its start plus half its length, rounded up:
// "mi" starts at 4 and gives 5, "abuelo" starts at 11 and gives 14. A branching node sits midway
// between its two children, rounded down: the subject at (5 + 14) / 2 = 9, the predicate at (24 +
// 36) / 2 = 30, the root at (9 + 30) / 2 = 19. A label begins (length - 1) / 2 to the left of its
// column, so " MODIF " starts at 5 - 3 = 2.
TEST_F(TreeDrawingTest, ExampleSentenceFillsEveryCellOfItsLayout) {
  TestSentence s{article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  EXPECT_EQ(draw(s), "sent(nounp(determ(mi),abuelo,none),verbp(coge,nounp(determ(el),abrigo,none)))");
  expected.text(0, 7, " mi abuelo coge el abrigo ", 0x70)
      .bar(1, 19)
      .lines(2, 9, "+---------+----------+")
      // clang-format off
      .bar(3, 9).bar(3, 30)
      .text(4, 8, " SN ", 0x4F).text(4, 29, " SV ", 0x4F)
      .bar(5, 9).bar(5, 30)
      .lines(6, 5, "+---+----+").lines(6, 24, "+-----+-----+")
      .bar(7, 5).bar(7, 14).bar(7, 24).bar(7, 36)
      .text(8, 2, " MODIF ", 0x21).text(8, 12, " NúCL "_cp437, 0x21).text(8, 21, " VERBO ", 0x21)
      .text(8, 33, " COMPL ", 0x4E)
      .text(9, 2, "-------", 0x07).text(9, 12, "------", 0x07).text(9, 21, "-------", 0x07).bar(9, 36)
      .text(10, 4, "mi", 0x70).text(10, 12, "abuelo", 0x70).text(10, 22, "coge", 0x70)
      .lines(10, 32, "+---+----+")
      .bar(11, 32).bar(11, 41)
      .text(12, 29, " MODIF ", 0x21).text(12, 39, " SUST ", 0x21)
      .text(13, 29, "-------", 0x07).text(13, 39, "------", 0x07)
      .text(14, 31, "el", 0x70).text(14, 39, "abrigo", 0x70);
  // clang-format on
  EXPECT_TRUE(expected.matches(console));
  // A tree that is drawn makes no sound; the beep belongs to the message for a sentence without
  // one.
  EXPECT_EQ(terminal.bells(), 0);
}

// The parse holds the pronoun as a relcl link with an empty clause, and only the label tells it
// apart from a relative clause. With "Juan" at 6 and "se" at 14 the subject sits at 10; with
// "lava" at 22 the root sits at 16.
TEST_F(TreeDrawingTest, CliticPronounHangsUnderTheSubjectAsReflexive) {
  TestSentence s{noun("Juan"), pronoun("se"), verbForm("lava")};
  EXPECT_EQ(draw(s), "sent(nounp(none,Juan,relcl(se,none)),verb(lava))");
  expected.text(0, 10, " Juan se lava ", 0x70)
      .bar(1, 16)
      .lines(2, 10, "+-----+-----+")
      // clang-format off
      .bar(3, 10).bar(3, 22)
      .text(4, 9, " SN ", 0x4F).text(4, 21, " SV ", 0x4F)
      .bar(5, 10).bar(5, 22)
      .lines(6, 6, "+---+---+").text(6, 19, " VERBO ", 0x21)
      .bar(7, 6).bar(7, 14).text(7, 19, "-------", 0x07)
      .text(8, 4, " SUST ", 0x21).text(8, 12, " REFL ", 0x21).text(8, 20, "lava", 0x70)
      .text(9, 4, "------", 0x07).text(9, 12, "------", 0x07)
      .text(10, 4, "Juan", 0x70).text(10, 13, "se", 0x70);
  // clang-format on
  EXPECT_TRUE(expected.matches(console));
}

// The parse still counts as drawn although nothing hangs from the root: draw() returns it and no
// message appears. The root text is 14 characters wide and would start at 4 - 6 = -2, so it is
// left out whole and the bar shows on row 0 as well.
TEST_F(TreeDrawingTest, UndrawableSubjectLeavesOnlyTheRootBar) {
  TestSentence s{article("el"), noun("perro"), relative("que")};
  EXPECT_EQ(draw(s), "sent(nounp(determ(el),perro,relcl(que,none)),none)");
  expected.bar(0, 4).bar(1, 4).bar(2, 4).bar(3, 4);  // the text would start at column -2
  EXPECT_TRUE(expected.matches(console));
}

// The blanks are written as text, with its attribute, over the bar on row 0, which is why only
// rows 1 to 3 keep theirs. Three characters centred on column 4 start at 3.
TEST_F(TreeDrawingTest, LineOfBlanksDrawsTheTextOverTheRootBar) {
  TestSentence s{};
  EXPECT_EQ(draw(s, "   "), "sent(none,none)");
  expected.text(0, 3, "   ", 0x70).bar(1, 4).bar(2, 4).bar(3, 4);
  EXPECT_TRUE(expected.matches(console));
}

// An empty subject still takes column 4 in the layout. The verb is at 6, so the root falls at 5
// and the connector shrinks to three touching corners.
TEST_F(TreeDrawingTest, LoneVerbHangsBesideTheEmptySubject) {
  TestSentence s{verbForm("come")};
  EXPECT_EQ(draw(s), "sent(none,verb(come))");
  expected.text(0, 3, " come ", 0x70)
      .bar(1, 5)
      .lines(2, 4, "+++")
      .bar(3, 4)
      .bar(3, 6)
      .text(4, 5, " SV ", 0x4F)
      .bar(5, 6)
      .text(6, 3, " VERBO ", 0x21)
      .text(7, 3, "-------", 0x07)
      .text(8, 4, "come", 0x70);
  EXPECT_TRUE(expected.matches(console));
}

// Without a drawn tree neither the root text nor its bar is left behind, and the message comes
// with exactly one beep.
TEST_F(TreeDrawingTest, RejectedSentenceShowsTheMessageOnly) {
  TestSentence s{verbForm("come"), article("el")};
  EXPECT_EQ(draw(s), "");
  expected.text(1, 0, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437, 0x07)
      .text(2, 0, "      (F8 para editar la antigua frase) <<"_cp437, 0x07);
  EXPECT_TRUE(expected.matches(console));
  EXPECT_EQ(terminal.bells(), 1);
}

// The subject is written from row 4 down before the predicate is tried, and it is not wiped when
// the predicate fails. The root text and the connectors above the subject are absent, so rows 0 to
// 3 hold nothing but the message.
TEST_F(TreeDrawingTest, FailedAttemptsLeaveTheSubjectUnderTheMessage) {
  // The object's prepositional complement has no rule, so the only parse fails
  // after its subject has been drawn.
  TestSentence s{noun("Juan"), verbForm("come"), noun("pan"), preposition("de"), noun("trigo")};
  EXPECT_EQ(draw(s), "");
  expected.text(1, 0, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437, 0x07)
      .text(2, 0, "      (F8 para editar la antigua frase) <<"_cp437, 0x07)
      .text(4, 5, " SN ", 0x4F)
      .bar(5, 6)
      .text(6, 4, " NúCL "_cp437, 0x21)
      .text(7, 4, "------", 0x07)
      .text(8, 4, "Juan", 0x70);
  EXPECT_TRUE(expected.matches(console));
  EXPECT_EQ(terminal.bells(), 1);
}

// A later rule writes over the cells of an earlier one without clearing them, so a shorter label
// leaves the ends of a longer one. " * " covers columns 15 to 17 of " NúCL ", which spans 14 to
// 19, and the "L" on 18 survives. The expected rows therefore depend on the order in which the
// rules are tried.
TEST_F(TreeDrawingTest, SubjectsRemainingRulesAreDrawnOverEachOtherWhenThePredicateFails) {
  // "bajo" (6) is an adjective and a preposition, "techo" (16) a noun: the
  // subject is drawn by rule 4, then by rule 6 over it, then by rule 21; the
  // object, an article, has no rule, so each try of the predicate fails.
  TestSentence s{
      {"bajo", storedIn({WordCategory::adj, WordCategory::prepos})}, noun("techo"), verbForm("come"), article("el")};
  EXPECT_EQ(draw(s), "");
  expected.text(1, 0, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437, 0x07)
      .text(2, 0, "      (F8 para editar la antigua frase) <<"_cp437, 0x07)
      .text(4, 8, " COMPL ", 0x4E)  // over " SN " on 10 to 13
      .bar(5, 11)
      .lines(6, 6, "+----+----+")
      .bar(7, 6)
      .bar(7, 16)
      .text(8, 3, "  PREP ", 0x21)  // " PREP " over " MODIF " on 3 to 9
      .text(8, 14, "  * L ", 0x21)  // " * " over " NúCL " on 14 to 19
                                    // clang-format off
      .text(9, 3, "-------", 0x07).text(9, 14, "------", 0x07)
      .text(10, 4, "bajo", 0x70).text(10, 14, "techo", 0x70);
                                    // clang-format on
  EXPECT_TRUE(expected.matches(console));
}

TEST_F(TreeDrawingTest, FirstDrawableParseIsTheOneDrawn) {
  // "bajo" is first read as a preposition opening an empty prepositional
  // complement, which an object cannot have; then as an adjective.
  TestSentence s{
      verbForm("come"), article("el"), noun("pan"), {"bajo", storedIn({WordCategory::adj, WordCategory::prepos})}};
  // Pins the order of the search: the reading that cannot be drawn comes first, so the next check
  // proves that the drawing refused it and the search went on.
  EXPECT_EQ(s.parses(1).front(), "sent(none,verbp(come,nounp(determ(el),pan,apos(bajo,none))))");
  EXPECT_EQ(draw(s), "sent(none,verbp(come,nounp(determ(el),pan,relcl(bajo,none))))");
  // The adjective is a complement drawn as its own node.
  EXPECT_EQ(windowRow(12, 27, 7), " COMPL ");
  // The attribute separates this label from the " COMPL " of an object node, which has the same
  // text but is drawn with 0x4E.
  EXPECT_EQ(attrAt(12, 27), 0x21);
  EXPECT_EQ(windowRow(14, 28, 4), "bajo");
  // The refused first parse must not beep, since a later one was drawn.
  EXPECT_EQ(terminal.bells(), 0);
}

// One sentence with the parse expected for it and one label to find on the screen. Several cases
// may share a sentence and look at different nodes of its tree.
struct LabelCase {
  // Also becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  std::vector<TestWord> words;
  std::string parse;
  int row, col;
  // One byte for each screen cell, so its size is also the number of columns to compare.
  std::string text;  // cp437
  Attr attr;
};

// GoogleTest finds this overload by its name and argument type and uses it in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

// Adds only the parameter interface, because the fixture already derives from ::testing::Test;
// using TestWithParam here would bring in that base a second time.
class NodeLabelTest : public TreeDrawingTest, public ::testing::WithParamInterface<LabelCase> {};

// The parse is compared first, so that a wrong label can be told from a sentence that was read
// differently. For "Juan es alto" the words fall at 6, 14 and 22, which puts " PN " at 22 - 1 = 21
// and " ADJ " at 22 - 2 = 20.
TEST_P(NodeLabelTest, RuleGivesItsLabels) {
  const LabelCase& c = GetParam();
  TestSentence s(c.words);
  EXPECT_EQ(draw(s), c.parse);
  EXPECT_EQ(windowRow(c.row, c.col, static_cast<int>(c.text.size())), c.text) << screenDump(console.screen());
  for (int i = 0; i < static_cast<int>(c.text.size()); ++i) EXPECT_EQ(attrAt(c.row, c.col + i), c.attr);
}

// Columns: the first word starts at 4, each next one 5 after the end of the last.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, NodeLabelTest,
    ::testing::Values(
        // "alto" at 22: a single adjective as object.
        LabelCase{"AdjectiveObjectNode", {noun("Juan"), verbForm("es"), adjective("alto")},
                  "sent(nounp(none,Juan,none),verbp(es,nounp(none,alto,none)))", 8, 21, " PN ", 0x4F},
        LabelCase{"AdjectiveObjectWord", {noun("Juan"), verbForm("es"), adjective("alto")},
                  "sent(nounp(none,Juan,none),verbp(es,nounp(none,alto,none)))", 10, 20, " ADJ ", 0x21},
        // "bien" at 24.
        LabelCase{"AdverbObjectNode", {noun("Juan"), verbForm("come"), adverb("bien")},
                  "sent(nounp(none,Juan,none),verbp(come,nounp(none,bien,none)))", 8, 21, " COMPL ", 0x4E},
        LabelCase{"AdverbObjectWord", {noun("Juan"), verbForm("come"), adverb("bien")},
                  "sent(nounp(none,Juan,none),verbp(come,nounp(none,bien,none)))", 10, 22, " ADV ", 0x21},
        // "muy" at 22, "alto" at 30: the adjective is labelled as determiner.
        LabelCase{"AdverbBeforeAdjective", {noun("Juan"), verbForm("es"), adverb("muy"), adjective("alto")},
                  "sent(nounp(none,Juan,none),verbp(es,nounp(determ(muy),alto,none)))", 12, 28, " DET ", 0x21},
        LabelCase{"AdverbBeforeAdjectiveDet", {noun("Juan"), verbForm("es"), adverb("muy"), adjective("alto")},
                  "sent(nounp(none,Juan,none),verbp(es,nounp(determ(muy),alto,none)))", 12, 20, " ADV ", 0x21},
        // A subject whose nucleus is not nominal: "come" at 6.
        LabelCase{"SubjectNotNominal", {article("el"), verbForm("come")},
                  "sent(nounp(none,el,none),verb(come))", 4, 4, " ? ", 0x4F},
        LabelCase{"SubjectNotNominalWord", {article("el"), verbForm("come")},
                  "sent(nounp(none,el,none),verb(come))", 6, 3, " ??? ", 0x21},
        // A preposition as the subject's determiner: "de" at 5, "Juan" at 13, node at 9.
        LabelCase{"PrepositionalSubject", {preposition("de"), properName("Juan"), verbForm("come")},
                  "sent(nounp(determ(de),Juan,none),verb(come))", 4, 6, " COMPL ", 0x4E},
        LabelCase{"PrepositionalSubjectNucleus", {preposition("de"), properName("Juan"), verbForm("come")},
                  "sent(nounp(determ(de),Juan,none),verb(come))", 8, 12, " * ", 0x21},
        // A relative clause: "que" at 23, its verb at 31, node at 27.
        LabelCase{"RelativeClauseNode", {article("el"), noun("perro"), relative("que"), verbForm("come")},
                  "sent(nounp(determ(el),perro,relcl(que,verb(come))),none)", 8, 24, " CLREL ", 0x5E},
        LabelCase{"RelativeWord", {article("el"), noun("perro"), relative("que"), verbForm("come")},
                  "sent(nounp(determ(el),perro,relcl(que,verb(come))),none)", 12, 22, " REL", 0x21},
        LabelCase{"ConjunctionClauseNode", {article("el"), noun("perro"), conjunction("y"), verbForm("come")},
                  "sent(nounp(determ(el),perro,relcl(y,verb(come))),none)", 8, 22, " CLCONJ ", 0x5E},
        // A prepositional complement of the subject: "de" at 13, "Juan" at 21, node at 17.
        LabelCase{"PrepositionalComplement", {noun("pan"), preposition("de"), properName("Juan"), verbForm("cae")},
                  "sent(nounp(none,pan,apos(de,nounp(none,Juan,none))),verb(cae))", 8, 16, " SP ", 0x5E},
        LabelCase{"PrepositionalComplementLink", {noun("pan"), preposition("de"), properName("Juan"), verbForm("cae")},
                  "sent(nounp(none,pan,apos(de,nounp(none,Juan,none))),verb(cae))", 12, 11, " NEXO ", 0x21}),
    [](const ::testing::TestParamInfo<LabelCase>& test) { return test.param.name; });
// clang-format on

TEST_F(TreeDrawingTest, SubjectWithArticleAndAdjectiveIsNotDrawn) {
  // The parse is accepted and returned, but its subject takes the place of an empty one at column
  // 4, where only the end of the connector and a bar are seen.
  TestSentence s{article("el"), adjective("alto"), verbForm("come")};
  EXPECT_EQ(draw(s), "sent(nounp(determ(el),alto,none),verb(come))");
  EXPECT_EQ(windowRow(2, 4, 1), "+");
  EXPECT_EQ(windowRow(3, 4, 1), "|");
  // Row 8 is where the labels of the subject's two words would stand. The check stops at column 19
  // because the verb, centred on 22, is written on the same row from column 20.
  EXPECT_EQ(windowRow(8, 0, 20), std::string(20, ' '));
}

// The tree is both wider and deeper than the window. Parts beyond the limits are dropped cell by
// cell: a text or connector that crosses the edge keeps its visible part, and drawing goes on
// without refusing the parse.
TEST_F(TreeDrawingTest, LongSentenceIsClippedAtColumn75AndRow22) {
  // Columns 5, 14, 23, 31, 39, 47, 56, 64, 72, 81, 90, 98, 106, 115, 124.
  TestSentence s{article("el"),   noun("perro"),    relative("que"),  verbForm("come"), article("el"),
                 noun("gato"),    relative("que"),  verbForm("come"), article("el"),    noun("raton"),
                 relative("que"), verbForm("come"), article("el"),    noun("queso"),    verbForm("cae")};
  // A copy taken before the drawing, so that the last check compares against the untouched frame
  // and not the live screen.
  const Screen frameBefore = console.screen();
  EXPECT_EQ(draw(s),
            "sent(nounp(determ(el),perro,relcl(que,verbp(come,nounp(determ(el),gato,relcl(que,verbp(come,"
            "nounp(determ(el),raton,relcl(que,verbp(come,nounp(determ(el),queso,none)))))))))),verb(cae))");
  // The root sits at (16 + 124) / 2 = 70; its 67-character text starts at 37 and is cut after column 75.
  EXPECT_EQ(windowRow(0, 37, 39), " el perro que come el gato que come el ");
  // From the start of the text at 37 to the last usable column, 39 cells in all.
  for (int col = 37; col <= 75; ++col) EXPECT_EQ(attrAt(0, col), 0x70) << col;
  EXPECT_EQ(windowRow(2, 16, 60), "+" + std::string(53, '-') + "+-----");
  // The relative clause node of "gato" is on row 20; its connectors bend on row 22,
  // and everything below is lost.
  EXPECT_EQ(windowRow(20, 61, 7), " CLREL ");
  // The clause node at 64 is the midpoint of its link at 56 and its verb phrase at 73.
  EXPECT_EQ(windowRow(22, 56, 18), "+-------+--------+");
  // The two columns to the right of the limit must stay blank in their plain attribute on each
  // row, so that an overrun in colour alone is caught too.
  for (int row = 0; row < ExpectedWindow::kRows; ++row) {
    EXPECT_EQ(windowRow(row, 76, 2), "  ") << row;
    EXPECT_EQ(attrAt(row, 76), 0x07) << row;
    EXPECT_EQ(attrAt(row, 77), 0x07) << row;
  }
  const Screen& after = console.screen();
  // Compares whole cells, character and attribute, across the full width of screen row 24, to show
  // that the depth of the tree did not spill onto it.
  for (int col = 0; col < kScreenCols; ++col) EXPECT_EQ(after.at(24, col), frameBefore.at(24, col)) << col;
}

// Both conditions are needed: the word is in the list and its facts store it as a pronoun. The
// comparison is case-sensitive, so "Se" fails, and "lo" fails for not being listed even with
// pronoun facts. Inside this test the two local constants hide the word-building helpers of the
// same names.
TEST(CliticPronounTest, IsAStoredPronounOfTheList) {
  const WordFacts pronoun = storedIn({WordCategory::pronom});
  const WordFacts noun = storedIn({WordCategory::sust});
  for (const char* word : {"me", "te", "se", "nos", "os", "le", "les"}) EXPECT_TRUE(isCliticPronoun(word, pronoun));
  EXPECT_FALSE(isCliticPronoun("se", noun));
  EXPECT_FALSE(isCliticPronoun("Se", pronoun));
  EXPECT_FALSE(isCliticPronoun("lo", pronoun));
}

}  // namespace
}  // namespace querval
