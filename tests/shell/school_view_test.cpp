// The school analysis in the analysis command, on the virtual screen with
// scripted keys: F2 at the wait after the drawn tree and on the untouched
// line after a sentence that was not recognised, the view in window 1, its
// scrolling, and the screen put back exactly as it was.
#include "shell/school_view.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "console/cp437.h"
#include "shell/analysis_command.h"
#include "shell/program_windows.h"
#include "support/school_tree.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"
#include "support/small_vocabulary.h"
#include "widgets/line_editor.h"

namespace querval {
namespace {

using test_support::screenDump;
using test_support::screenText;
using W = WordCategory;

// Keeps the screen as it stood at every key the program asked for.
class RecordingTerminal : public ScriptedTerminal {
 public:
  // The screen is stored before the base class takes the next key from the script, so the request
  // that finds the script empty and throws leaves an entry too. After a run, atKeys holds one
  // screen for each key consumed and a last one for the moment the keys ran out.
  Key nextKey(Pastes pastes) override {
    atKeys.push_back(lastShown());
    return ScriptedTerminal::nextKey(pastes);
  }
  // Tests count their indexes back from the end of this list, so the number of keys it took to
  // type the sentence doesn't matter. Tests that index it clear it before the run, which drops the
  // screens of an earlier pass through a loop.
  std::vector<Screen> atKeys;
};

// The cursor is compared as well as the cells: a view that gave back the right picture but left
// the cursor elsewhere would still disturb the line being typed.
bool sameScreen(const Screen& a, const Screen& b) {
  return a.cells == b.cells && a.cursorRow == b.cursorRow && a.cursorCol == b.cursorCol;
}

// Plain ASCII, so the same bytes serve as typed CP437 text and as UTF-8, and tests may compare it
// with screen rows without converting it.
constexpr std::string_view kSentence = "mi abuelo coge el abrigo";

// The keys of the whole dialogue are queued first and then the command runs over them in one go.
// The tests look at the screens afterwards, which works because terminal, console and knowledge
// are members and outlive the exception that ends the run.
class SchoolViewTest : public ::testing::Test {
 protected:
  SchoolViewTest() {
    openFixedWindows(console);
    test_support::storeExampleSentenceWords(vocabulary);
  }
  void typeLine(std::string_view line) {
    terminal.type(line);
    terminal.press(keys::kEnter);
  }
  // The command goes on asking for sentences, so the empty script is what stops it. A return
  // without the exception would mean that it ended before using up the keys, and the expectation
  // fails then.
  void runUntilTheKeysRunOut() {
    EXPECT_THROW(analysisCommand(console, lineEditor, vocabulary, knowledge), ScriptExhausted);
  }
  // Interior row r of window 1 on a screen, the whole width.
  static std::string row(const Screen& screen, int r) { return screenText(screen, r + 1, 1, 78); }
  // Brings text to the 78 cells that row() returns, so that a comparison also proves the rest of
  // the row blank. The text has to be in CP437 already, one byte to a cell: in UTF-8 an accented
  // letter would take two bytes and the padding would come out short.
  static std::string padded(std::string_view text) {
    std::string row(text);
    row.resize(78, ' ');
    return row;
  }

  // Must stay declared before console, which is built from it: members are constructed in the
  // order of their declaration.
  RecordingTerminal terminal;
  Console console{terminal};
  LineEditor lineEditor;
  Vocabulary vocabulary;
  // Read from an empty knowledge file: the analysis has no facts beyond the vocabulary.
  school::KnowledgeLoad knowledge = school::readSchoolKnowledge("");
};

// The rows of the view as it should stand: the lines of its text (the
// heading, the sentence and its analysis) above the status line.
void expectView(const Screen& screen, const school::KnowledgeLoad& knowledge, const Vocabulary& vocabulary,
                std::string_view sentence) {
  // The expected text comes from the same analysis and text functions the program offers, so this
  // checks how the view is laid out on the screen, not whether the analysis is right. The
  // knowledge must be loaded, since it is dereferenced here.
  SCOPED_TRACE(screenDump(screen));
  const auto analyses = school::analyseWrittenLine(cp437ToUtf8(sentence, false), vocabulary, *knowledge.knowledge);
  const std::string text = schoolViewText(analyses);
  // Only the literal is converted, because the sentence arrives in CP437. The heading has a small
  // á among its capitals since code page 437 has no capital Á.
  EXPECT_TRUE(text.starts_with(" ANáLISIS ESCOLAR\n\n Frase: "_cp437.data() + std::string(sentence) + "\n\n"));
  int r = 0;
  // Stops at the end of the text or at the 22 rows above the status line, whichever comes first,
  // so a longer analysis is checked by its first screenful. The step to end + 1 counts on the text
  // closing with a newline.
  for (std::size_t start = 0; start < text.size() && r < 22; ++r) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    line.resize(78, ' ');
    EXPECT_EQ(screenText(screen, r + 1, 1, 78), line.substr(0, 78)) << "row " << r;
    EXPECT_TRUE(test_support::screenAttrIs(screen, r + 1, 1, 78, 0x1F)) << "row " << r;
    start = end + 1;
  }
  // r goes on from where the text ended, so the rows left over must be blank and nothing of the
  // tree may show through below a short analysis.
  for (; r < 22; ++r) EXPECT_EQ(screenText(screen, r + 1, 1, 78), std::string(78, ' ')) << "row " << r;
  // Only the start of the status line is compared: what follows it depends on whether the boxes or
  // the outline are on show.
  EXPECT_EQ(screenText(screen, 23, 1, 15), " F2/Esc: salir ");
  EXPECT_EQ(screen.at(23, 1).attr, 0x70);
}

// The view opens on the boxes, so F4 is pressed to reach the outline, the form expectView knows.
// The x is used up by a key request that comes before the wait at the tree; without it F2 would
// arrive one request too early.
TEST_F(SchoolViewTest, F2AfterTheTreeShowsTheSchoolAnalysisAndF2OrEscPutTheTreeBack) {
  for (const Key closing : {keys::kF2, keys::kEsc}) {
    typeLine(kSentence);
    terminal.press({'x', keys::kF2, keys::function(4), closing, 'y'});
    terminal.atKeys.clear();
    runUntilTheKeysRunOut();
    // The last keys were asked for at the tree, in the view's boxes, in its
    // outline, at the tree again, and at the prompt that the key after the
    // tree brought.
    ASSERT_GE(terminal.atKeys.size(), 5u);
    // Five screens from the end: F2 at the tree, F4 in the boxes, the closing key in the outline,
    // y at the tree again, and the empty script at the prompt. A key added to the script above
    // moves all of these.
    const std::size_t atTree = terminal.atKeys.size() - 5;
    const Screen& tree = terminal.atKeys[atTree];
    // Makes sure the index really points at the drawn tree. If the count were off, the later
    // comparisons would match the wrong screens against each other.
    ASSERT_NE(row(tree, 0).find(" mi abuelo coge el abrigo "), std::string::npos) << screenDump(tree);
    expectView(terminal.atKeys[atTree + 2], knowledge, vocabulary, kSentence);
    EXPECT_TRUE(sameScreen(terminal.atKeys[atTree + 3], tree)) << screenDump(terminal.atKeys[atTree + 3]);
    // The wait went on, and the key after it asked for the next sentence.
    const Screen& next = terminal.lastShown();
    EXPECT_EQ(row(next, 4).substr(5, 18), "ESCRIBE UNA FRASE:") << screenDump(next);
    EXPECT_EQ(row(next, 0), padded(""));
  }
}

// The terms turn the label CD into OD in both forms of the view, and the outline gives the long
// name as well. The shipped knowledge is loaded because the empty one of the fixture has no facts
// to find the object with.
TEST_F(SchoolViewTest, TheViewNamesThePartsInTheTermsCargarRead) {
  knowledge = school::loadSchoolKnowledge(SOURCE_FOLDER "/share/analisis.esc");
  ASSERT_TRUE(knowledge.knowledge) << knowledge.problem;
  // Has to follow the load, which replaces the whole of knowledge, terms included.
  knowledge.terms = *school::readSchoolTerms("termino(\"CD\",\"OD\",\"objeto directo\")\n", "analisis.ter").terms;
  typeLine(kSentence);
  terminal.press({'x', keys::kF2, keys::function(4), keys::kEsc, 'y'});
  terminal.atKeys.clear();
  runUntilTheKeysRunOut();
  ASSERT_GE(terminal.atKeys.size(), 5u);
  const Screen& boxes = terminal.atKeys[terminal.atKeys.size() - 4];  // the view opens on the boxes
  bool boxed = false;
  // The boxes write the label with a blank after the colon, OD: SN, and the outline without one,
  // OD:SN, so the two searches in this test can't be satisfied by the other form.
  for (int r = 0; r < 22; ++r) boxed = boxed || row(boxes, r).find("  OD: SN  ") != std::string::npos;
  EXPECT_TRUE(boxed) << screenDump(boxes);
  const Screen& view = terminal.atKeys[terminal.atKeys.size() - 3];  // F4: the outline
  bool found = false;
  for (int r = 0; r < 22; ++r) {
    const std::string shown = row(view, r);
    // Rows without the long name are passed over, so found must be checked after the loop:
    // otherwise a view that never showed the term would pass.
    if (shown.find("objeto directo") == std::string::npos) continue;
    found = true;
    EXPECT_NE(shown.find(" OD:SN "), std::string::npos) << screenDump(view);
  }
  EXPECT_TRUE(found) << screenDump(view);
}

// F3 is in the list because it opens the exercise from the view and from the empty prompt. At the
// tree it is a key like the others and just brings the next prompt.
TEST_F(SchoolViewTest, OtherKeysAfterTheTreeGoOnAsBefore) {
  for (const Key key : {keys::character('y'), keys::kEnter, keys::kF8, keys::function(3), keys::kEsc}) {
    typeLine(kSentence);
    terminal.press({'x', key});
    runUntilTheKeysRunOut();
    EXPECT_EQ(row(terminal.lastShown(), 4).substr(5, 18), "ESCRIBE UNA FRASE:") << key.kind;
    EXPECT_EQ(row(terminal.lastShown(), 0), padded("")) << key.kind;
  }
}

// Covers the second way into the view. No tree is drawn here: the sentence is refused, the prompt
// comes back with the message, and F2 works there as long as the line hasn't been touched.
TEST_F(SchoolViewTest, F2OnTheUntouchedLineAfterANotRecognisedSentenceShowsItsAnalysis) {
  typeLine("coge coge");
  terminal.press({'x', keys::kF2, keys::function(4), keys::kEsc, 'c', 'o', 'g', 'e'});
  terminal.atKeys.clear();
  runUntilTheKeysRunOut();
  ASSERT_GE(terminal.atKeys.size(), 8u);
  // Eight requests from the end: F2, F4, Esc, the four letters and the empty script. So atLine + 2
  // is the outline waiting for Esc, and atLine + 3 the restored line waiting for the c.
  const std::size_t atLine = terminal.atKeys.size() - 8;  // F2 on the line that came back
  const Screen& prompt = terminal.atKeys[atLine];
  ASSERT_NE(row(prompt, 1).find("NO RECONOCIDA"), std::string::npos) << screenDump(prompt);
  // The untouched line shows a question mark in the column where the typed text will begin. The
  // last check of this test finds the word there instead, with a blank after it.
  EXPECT_EQ(row(prompt, 6).substr(5, 1), "?");
  expectView(terminal.atKeys[atLine + 2], knowledge, vocabulary, "coge coge");
  // Closing it brings the message and the line back, and the line reads on.
  EXPECT_TRUE(sameScreen(terminal.atKeys[atLine + 3], prompt)) << screenDump(terminal.atKeys[atLine + 3]);
  const Screen& typed = terminal.lastShown();
  EXPECT_EQ(row(typed, 1), row(prompt, 1));
  EXPECT_EQ(row(typed, 6).substr(5, 5), "coge ") << screenDump(typed);
}

// The backspace leaves the line empty again, yet F2 stays without effect: what counts is that
// something was typed, not whether the line is empty now. The b shows that F2 opened nothing,
// since a view would have received that key, and that it left no character behind.
TEST_F(SchoolViewTest, OnceSomethingIsTypedF2DoesNothingOnTheLine) {
  typeLine("coge coge");
  terminal.press({'x', 'a', keys::kBackspace, keys::kF2, 'b'});
  runUntilTheKeysRunOut();
  const Screen& screen = terminal.lastShown();
  EXPECT_NE(row(screen, 1).find("NO RECONOCIDA"), std::string::npos) << screenDump(screen);
  EXPECT_EQ(row(screen, 6).substr(5, 2), "b ");
}

// Here y ends the wait at the tree, so F2 falls on a fresh line that follows a recognised
// sentence. The z must land at the start of that line, which it couldn't do with a view open.
TEST_F(SchoolViewTest, F2AfterADrawnTreeAndThenOnTheNextLineDoesNothingThere) {
  typeLine(kSentence);
  terminal.press({'x', 'y', keys::kF2, 'z'});  // the next line follows a drawn tree
  runUntilTheKeysRunOut();
  EXPECT_EQ(row(terminal.lastShown(), 6).substr(5, 2), "z ") << screenDump(terminal.lastShown());
}

// The script ends inside the view, so the last screen is the message itself. Row 3 has to be
// blank, which shows that the message takes one row and nothing is printed after it.
TEST_F(SchoolViewTest, WithoutTheKnowledgeTheViewSaysSoInOneMessage) {
  knowledge = schoolKnowledgeNotLoaded();
  typeLine(kSentence);
  terminal.press({'x', keys::kF2});
  runUntilTheKeysRunOut();
  const std::string message =
      " El análisis escolar no está disponible: elige Cargar para leer analisis.esc"_cp437.data();
  EXPECT_EQ(row(terminal.lastShown(), 2), padded(message)) << screenDump(terminal.lastShown());
  EXPECT_EQ(row(terminal.lastShown(), 3), padded(""));
}

// The knowledge text is one that the reader rejects, with a problem long enough to need a second
// row. The size check matters: were the problem shorter, it would fit in one row and no break
// would be tested.
TEST_F(SchoolViewTest, ALongMessageIsBrokenAtBlanksToFitTheWindow) {
  knowledge =
      school::readSchoolKnowledge("% bien\r\nfinal(\"o\",\"ar\",\"1\",\"sg\",\"de sobra\",\"y mucho mas texto\")\r\n");
  ASSERT_FALSE(knowledge.knowledge);
  ASSERT_GT(knowledge.problem.size(), 76u);
  typeLine(kSentence);
  terminal.press({'x', keys::kF2});
  runUntilTheKeysRunOut();
  const Screen& screen = terminal.lastShown();
  const std::string first = row(screen, 2), second = row(screen, 3);
  // Text starts in column 1 after a blank margin, so the index of its last character is also its
  // length: 70 characters fill columns 1 to 70, cut is 70, and substr(1, cut) takes exactly those.
  // The limit of 76 keeps the window's last column free.
  const std::size_t cut = first.find_last_not_of(' ');
  ASSERT_NE(cut, std::string::npos) << screenDump(screen);
  EXPECT_LE(cut, 76u);
  // Joining the two rows with a single blank must give back the whole problem, so the break may
  // fall only at a blank and may lose or repeat nothing.
  EXPECT_EQ(first.substr(1, cut) + " " + second.substr(1, second.find_last_not_of(' ')), cp437Form(knowledge.problem))
      << screenDump(screen);
}

// The view itself, on hand-made analyses.

std::vector<school::WrittenAnalysis> longAnalysis() {
  // The tree is written out by hand, which keeps these tests independent of the vocabulary and of
  // the knowledge file. It is deep and long enough both to show the indentation and to need
  // scrolling.
  school::SchoolAnalysis analysis;
  analysis.tree = test_support::schoolTree(
      "[O [Suj:SN [Det Los] [N patos] [Ady:SAdj [N blancos]]] [PV:SV [N nadan] [CC:SAdv [N hoy]] "
      "[CC:SP [E en] [Térm:SN [Det el] [N estanque] [CN:SP [E de] [Térm:SN [Det la] [N granja]]]]] "
      "[CC:SP [E con] [Térm:SN [Det sus] [N crías] [Ady:SAdj [N pequeñas]]]]]]");
  return {{"Los patos blancos nadan hoy en el estanque de la granja con sus crías pequeñas.", analysis}};
}

TEST(SchoolViewText, HoldsTheHeadingTheSentenceAndTheOutline) {
  const std::string text = schoolViewText(longAnalysis());
  EXPECT_TRUE(text.starts_with(std::string(" ANáLISIS ESCOLAR\n\n"_cp437) +
                               " Frase: Los patos blancos nadan hoy en el estanque de la granja con sus crías "
                               "pequeñas.\n\n"_cp437.data() +
                               " oración "_cp437.data()))
      << cp437ToUtf8(text);
  // The line is matched from newline to newline, so its columns are fixed too. The noun stands
  // four levels below the sentence, and its nine blanks are the margin of one plus two for each
  // level. The blanks are counted in cells, which holds because ú and í are single bytes in CP437.
  const std::string nucleus = "\n" + std::string(9, ' ') + std::string("núcleo"_cp437) + std::string(18, ' ') + "N" +
                              std::string(9, ' ') + std::string("crías\n"_cp437);
  EXPECT_NE(text.find(nucleus), std::string::npos) << cp437ToUtf8(text);
}

// The first row ends after the second bar, at 70 characters with the margin. The next piece,
// oraciones=principal:, has 20, and with the blank before it the row would reach 91, so it goes to
// a new row with its own margin.
TEST(SchoolViewText, TheClassificationFollowsTheOutlineBrokenAtBlanksToFitTheWindow) {
  auto analyses = longAnalysis();
  std::string& classification = analyses.front().analysis.classification;
  classification =
      "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, "
      "intransitiva, personal";
  const std::string text = schoolViewText(analyses);
  const std::string expected =
      std::string("pequeñas\n\n Clasificación: modalidad=enunciativa afirmativa | "_cp437) +
      "estructura=simple |\n oraciones=principal: predicativa, activa, intransitiva, personal\n";
  EXPECT_TRUE(text.ends_with(expected)) << cp437ToUtf8(text);
}

// Two refused sentences show the spacing: the heading appears once, a blank line separates one
// sentence from the next, and none follows the last.
TEST(SchoolViewText, ARefusalStandsInPlaceOfTheOutline) {
  school::SchoolAnalysis refused;
  refused.refusal = "no es una oración simple: «si» introduce una subordinada";
  const std::vector<school::WrittenAnalysis> analyses = {{"Si llueve, jugamos.", refused}, {"Juan come.", refused}};
  const std::string shown(" no es una oración simple: «si» introduce una subordinada\n"_cp437);
  EXPECT_EQ(schoolViewText(analyses), std::string(" ANáLISIS ESCOLAR\n\n Frase: Si llueve, jugamos.\n\n"_cp437) +
                                          shown + "\n Frase: Juan come.\n\n" + shown);
}

// The screen shown at the last key of the keys given, in the view of the
// text over window 1.
Screen viewAfter(std::initializer_list<ScriptedKey> keys, const std::string& text) {
  // Each call starts with a new terminal and console, so no scroll position carries over from one
  // check to the next. The window has to be selected first because showOverWindow is given none
  // and works on the current one. No closing key is passed; the view is left by the exception.
  ScriptedTerminal terminal;
  Console console{terminal};
  openFixedWindows(console);
  console.selectWindow(kTitleWindow);
  terminal.press(keys);
  EXPECT_THROW(showOverWindow(console, text), ScriptExhausted);
  return terminal.lastShown();
}

// With no analyses there is nothing to list, and the view has to say so rather than show a bare
// heading.
TEST(SchoolViewText, ALineWithoutSentencesSaysSo) {
  EXPECT_EQ(schoolViewText({}), std::string(" ANáLISIS ESCOLAR\n\n La frase no tiene ninguna palabra.\n"_cp437));
}

TEST(SchoolViewScroll, TheCursorKeysScrollALongAnalysis) {
  const std::string text = schoolViewText(longAnalysis());
  std::vector<std::string> lines;
  // Cuts the text into rows of exactly 78 cells, padding short lines and trimming long ones, so
  // that each can be compared with a whole window row. The text must end in a newline, or the step
  // to end + 1 would wrap round to the start.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back((text.substr(start, end - start) + std::string(78, ' ')).substr(0, 78));
    start = end + 1;
  }
  ASSERT_GT(lines.size(), 22u);  // longer than the window's 22 rows above the status line
  // top is the index of the text line that should stand in the first row, so each check states how
  // far the view has scrolled.
  const auto expectTop = [&](const Screen& screen, std::size_t top) {
    for (int r = 0; r < 22; ++r)
      EXPECT_EQ(screenText(screen, r + 1, 1, 78), lines[top + static_cast<std::size_t>(r)]) << top << " row " << r;
  };
  expectTop(viewAfter({}, text), 0);
  expectTop(viewAfter({keys::kDown, keys::kDown}, text), 2);
  expectTop(viewAfter({keys::kDown, keys::kDown, keys::kUp}, text), 1);
  expectTop(viewAfter({keys::kEnd}, text), lines.size() - 22);
  expectTop(viewAfter({keys::kPgDn, keys::kPgDn, keys::kHome}, text), 0);
  // Right shows what stands past the window's last column.
  EXPECT_EQ(screenText(viewAfter({keys::kRight}, text), 3, 1, 77), lines[2].substr(1)) << lines[2];
}

// Calls the view directly, with a window whose attribute, cursor and text were set beforehand, so
// a view that merely cleared the window or reset the attribute on leaving would be noticed.
TEST(SchoolViewScroll, F2OrEscPutTheWindowBackAsItWas) {
  for (const Key closing : {keys::kF2, keys::kEsc}) {
    ScriptedTerminal terminal;
    Console console{terminal};
    openFixedWindows(console);
    console.selectWindow(kTitleWindow);
    console.setAttribute(0x2A);
    console.setCursor(3, 4);
    console.writeText("lo que estaba");
    // A copy, not a reference: the view changes the console's screen, and a reference would end up
    // being compared with itself.
    const Screen before = console.screen();
    // The view is scrolled before it is closed, so the window must come back whatever part of the
    // text was showing.
    terminal.press({keys::kPgDn, keys::kUp, closing});
    showOverWindow(console, schoolViewText(longAnalysis()));
    EXPECT_TRUE(sameScreen(console.screen(), before)) << screenDump(console.screen());
    EXPECT_EQ(console.attribute(), 0x2A);
    // The view took all three keys, so it was the closing key that ended it and neither of the
    // scrolling keys.
    EXPECT_EQ(terminal.keysLeft(), 0u);
  }
}

// The boxes.

// The lines the boxes of "Ayer comimos la tarta que hizo Ana." take on the
// canvas after its heading and sentence, one cell of margin to their left.
const std::vector<std::string> kRelativeClauseBoxes = {
    "                    Ayer    comimos  la   tarta  que     hizo      Ana",
    "                 ┌──────────────────────────────────────────────────────┐",
    "  SO (nosotros)  │                        PV: SV                        │",
    "                 └──────────────────────────────────────────────────────┘",
    "                 ┌────────┐ ┌─────┐ ┌───────────────────────────────────┐",
    "                 │CC: SAdv│ │  N  │ │              CD: SN               │",
    "                 └────────┘ └─────┘ └───────────────────────────────────┘",
    "                 ┌────────┐         ┌───┐ ┌───┐ ╔═══════════════════════╗",
    "                 │   N    │         │Det│ │ N │ ║      Ady: PSAdj       ║",
    "                 └────────┘         └───┘ └───┘ ╚═══════════════════════╝",
    "                                                ┌────┐ ┌──────┐ ┌───────┐",
    "                                                │Nexo│ │PV: SV│ │Suj: SN│",
    "                                                └────┘ └──────┘ └───────┘",
    "                                                       ┌──────┐ ┌───────┐",
    "                                                       │  N   │ │   N   │",
    "                                                       └──────┘ └───────┘",
};

std::vector<school::WrittenAnalysis> relativeClauseAnalysis() {
  // The omitted subject has no word in the sentence, so in the expected drawing it stands to the
  // left without a box. The relative clause is what brings in the double-lined box.
  school::SchoolAnalysis analysis;
  analysis.tree = test_support::schoolTree(
      "[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CD:SN [Det la] [N tarta] [Ady:PSAdj [Nexo que] "
      "[PV:SV [N hizo]] [Suj:SN [N Ana]]]]]]");
  analysis.classification = "modalidad=enunciativa afirmativa";
  return {{"Ayer comimos la tarta que hizo Ana.", analysis}};
}

// Trailing blanks are dropped so that expected rows can be written without padding. In a blank row
// find_last_not_of gives npos, npos + 1 is 0, and the result is the empty string.
std::string canvasRow(const CellCanvas& canvas, int row) {
  std::string text;
  for (int col = 0; col < canvas.width(); ++col) text += static_cast<char>(canvas.at(row, col).ch);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The 16 lines of the drawing fill canvas rows 4 to 19; row 20 is the blank before the
// classification in row 21, which makes 22 rows. A line more in the drawing moves all three
// numbers.
TEST(SchoolBoxesCanvas, DrawsTheBoxesInCodePage437UnderTheSentence) {
  const CellCanvas canvas = schoolBoxesCanvas(relativeClauseAnalysis());
  EXPECT_EQ(canvasRow(canvas, 0), " ANáLISIS ESCOLAR"_cp437);
  EXPECT_EQ(canvasRow(canvas, 2), " Frase: Ayer comimos la tarta que hizo Ana.");
  for (std::size_t i = 0; i < kRelativeClauseBoxes.size(); ++i)
    EXPECT_EQ(canvasRow(canvas, 4 + static_cast<int>(i)), cp437Form(kRelativeClauseBoxes[i])) << "line " << i;
  EXPECT_EQ(canvasRow(canvas, 20), "");
  EXPECT_EQ(canvasRow(canvas, 21), std::string(" Clasificación: modalidad=enunciativa afirmativa"_cp437));
  EXPECT_EQ(canvas.rows(), 22);
}

TEST(SchoolBoxesCanvas, ColoursTheWordsLabelsAndLinesAsTheTreeScreen) {
  const CellCanvas canvas = schoolBoxesCanvas(relativeClauseAnalysis());
  struct Case {
    int row, col, length;
    Attr attr;
    const char* what;
  };
  // clang-format off
  const Case cases[] = {
      {4, 20, 4, 0x70, "a word"},
      {4, 24, 4, 0x07, "the blanks between words"},
      {5, 17, 56, 0x07, "a line"},
      {6, 2, 13, 0x4F, "the omitted subject"},
      {6, 42, 6, 0x4F, "a phrase's label"},
      {9, 31, 1, 0x21, "a word-level part's label"},
      {12, 55, 10, 0x5E, "a clause's label"},
      {12, 48, 1, 0x07, "a clause's double line"},
  };
  // clang-format on
  for (const Case& c : cases)
    for (int col = c.col; col < c.col + c.length; ++col) EXPECT_EQ(canvas.at(c.row, col).attr, c.attr) << c.what;
}

// The refusal is the last of the five rows: neither a blank nor a classification comes after it.
TEST(SchoolBoxesCanvas, ARefusalStandsInPlaceOfTheBoxes) {
  school::SchoolAnalysis refused;
  refused.refusal = "no es una oración simple";
  const std::vector<school::WrittenAnalysis> analyses = {{"Si llueve, jugamos.", refused}};
  const CellCanvas canvas = schoolBoxesCanvas(analyses);
  EXPECT_EQ(canvasRow(canvas, 2), " Frase: Si llueve, jugamos.");
  EXPECT_EQ(canvasRow(canvas, 4), std::string(" no es una oración simple"_cp437));
  EXPECT_EQ(canvas.rows(), 5);
}

// The view with the shipped knowledge, whose analysis of the example
// sentence is whole.
class SchoolBoxesViewTest : public SchoolViewTest {
 protected:
  // The base constructor has already run and left the empty knowledge, which is replaced here. The
  // file is read in binary so that its line ends reach the reader unchanged.
  SchoolBoxesViewTest() {
    std::ifstream shipped(SOURCE_FOLDER "/share/analisis.esc", std::ios::binary);
    knowledge = school::readSchoolKnowledge(
        std::string((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>()));
  }
};

TEST_F(SchoolBoxesViewTest, F2ShowsTheBoxesAndF4SwitchesToTheOutlineAndBack) {
  ASSERT_TRUE(knowledge.knowledge) << knowledge.problem;
  typeLine(kSentence);
  terminal.press({'x', keys::kF2, keys::function(4), keys::function(4), keys::kEsc});
  terminal.atKeys.clear();
  EXPECT_THROW(analysisCommand(console, lineEditor, vocabulary, knowledge), ScriptExhausted);
  ASSERT_GE(terminal.atKeys.size(), 5u);
  // Counting from the end: F2 at the tree, F4 in the boxes, F4 in the outline, Esc in the boxes
  // again, and the tree once more when the script is empty.
  const std::size_t atTree = terminal.atKeys.size() - 5;
  const std::vector<std::string> boxes = {
      "  mi   abuelo coge  el   abrigo", " ┌──────────┐ ┌───────────────┐", " │ Suj: SN  │ │    PV: SV     │",
      " └──────────┘ └───────────────┘", " ┌───┐ ┌────┐ ┌──┐ ┌──────────┐", " │Det│ │ N  │ │N │ │  CD: SN  │",
      " └───┘ └────┘ └──┘ └──────────┘", "                   ┌───┐ ┌────┐", "                   │Det│ │ N  │",
      "                   └───┘ └────┘",
  };

  // The same checks run on the boxes before and after the visit to the outline, so switching there
  // and back must lose nothing. The ten lines of the drawing take rows 4 to 13, which puts the
  // classification in row 15.
  for (const std::size_t at : {atTree + 1, atTree + 3}) {
    const Screen& screen = terminal.atKeys[at];
    SCOPED_TRACE(screenDump(screen));
    EXPECT_EQ(row(screen, 0), padded(" ANáLISIS ESCOLAR"_cp437));
    EXPECT_EQ(row(screen, 2), padded(" Frase: mi abuelo coge el abrigo"));
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_EQ(row(screen, 4 + static_cast<int>(i)), padded(cp437Form(boxes[i]))) << "row " << 4 + i;
    EXPECT_EQ(row(screen, 15).substr(0, 16), std::string(" Clasificación: "_cp437));
    EXPECT_EQ(row(screen, 22),
              padded(" F2/Esc: salir   F4: esquema   F3: ejercicio   Flechas, RePág, AvPág: mover"_cp437));
  }
  // The F4 entry of the status line names the form the key leads to, not the one on show: esquema
  // while the boxes are up, cajas while the outline is.
  expectView(terminal.atKeys[atTree + 2], knowledge, vocabulary, kSentence);
  EXPECT_EQ(row(terminal.atKeys[atTree + 2], 22),
            padded(" F2/Esc: salir   F4: cajas   F3: ejercicio   Flechas, RePág, AvPág: mover"_cp437));
  EXPECT_TRUE(sameScreen(terminal.lastShown(), terminal.atKeys[atTree])) << screenDump(terminal.lastShown());
}

TEST_F(SchoolBoxesViewTest, TheArrowsScrollAWideSentenceSideways) {
  ASSERT_TRUE(knowledge.knowledge) << knowledge.problem;
  // A predicate wider than the window: its boxes stay whole.
  const std::string noun = "abrigo" + std::string(70, 'o');
  // The long noun has to be in the vocabulary, or the sentence would have no tree and there would
  // be no wide box to scroll.
  vocabulary.appendWord(W::sust, noun);
  const std::string sentence = "mi abuelo coge el " + noun;
  const auto analyses = school::analyseWrittenLine(sentence, vocabulary, *knowledge.knowledge);
  ASSERT_EQ(analyses.size(), 1u);
  ASSERT_TRUE(analyses[0].analysis.tree) << analyses[0].analysis.refusal;
  const CellCanvas canvas = schoolBoxesCanvas(analyses);
  ASSERT_GT(canvas.width(), 78);
  // Esc lets the call return normally, so no exception is expected here. The terminal still holds
  // the scrolled view as the last screen shown, and that is what the checks compare.
  const auto shownAfter = [&](std::initializer_list<ScriptedKey> keys) {
    ScriptedTerminal scripted;
    Console shown{scripted};
    openFixedWindows(shown);
    shown.selectWindow(kTitleWindow);
    scripted.press(keys);
    scripted.press(keys::kEsc);
    showSchoolAnalysis(shown, vocabulary, knowledge, sentence);
    return scripted.lastShown();
  };
  const Screen right = shownAfter({keys::kRight, keys::kRight, keys::kRight, keys::kDown});
  for (int r = 0; r < 22; ++r) {
    std::string expected;
    // Three presses of Right and one of Down move the view by three columns and one row, so window
    // cell (0, 0) must show canvas cell (1, 3).
    for (int col = 3; col < 3 + 78; ++col) expected += static_cast<char>(canvas.at(r + 1, col).ch);
    EXPECT_EQ(row(right, r), expected) << "row " << r;
  }
}

// The exercise, entered from the view and from the empty prompt.

TEST_F(SchoolBoxesViewTest, F3InTheViewOpensTheExerciseAndEscBringsTheViewBack) {
  ASSERT_TRUE(knowledge.knowledge) << knowledge.problem;
  typeLine(kSentence);
  terminal.press({'x', keys::kF2, keys::function(3), keys::kEsc, keys::kEsc});
  terminal.atKeys.clear();
  EXPECT_THROW(analysisCommand(console, lineEditor, vocabulary, knowledge), ScriptExhausted);
  ASSERT_GE(terminal.atKeys.size(), 5u);
  // From here on: F2 at the tree, F3 in the view, the first Esc in the exercise, the second Esc in
  // the view, and the tree. Each Esc goes back one step only.
  const std::size_t atTree = terminal.atKeys.size() - 5;
  const Screen& exercise = terminal.atKeys[atTree + 2];
  EXPECT_EQ(row(exercise, 0), padded(" EJERCICIO: analiza la frase en cajas")) << screenDump(exercise);
  EXPECT_EQ(row(exercise, 2), padded(" mi abuelo coge el abrigo"));
  EXPECT_TRUE(sameScreen(terminal.atKeys[atTree + 3], terminal.atKeys[atTree + 1]))
      << screenDump(terminal.atKeys[atTree + 3]);
  EXPECT_TRUE(sameScreen(terminal.lastShown(), terminal.atKeys[atTree])) << screenDump(terminal.lastShown());
}

// F3 is the first key of the script, so here the indexes run from the start: 0 is the prompt, 1 to
// 25 the characters of the sentence, 26 Enter, 27 the exercise, 28 and 29 the two letters at the
// prompt, and 30 the empty script.
TEST_F(SchoolBoxesViewTest, F3OnTheEmptyPromptAsksForTheSentenceAsWritten) {
  ASSERT_TRUE(knowledge.knowledge) << knowledge.problem;
  terminal.press(keys::function(3));
  terminal.type("Mi abuelo coge el abrigo.");
  terminal.press({keys::kEnter, keys::kEsc, 'm', 'i'});
  terminal.atKeys.clear();
  EXPECT_THROW(analysisCommand(console, lineEditor, vocabulary, knowledge), ScriptExhausted);
  // At the prompt, at the exercise's line for each character and Enter, in
  // the exercise, and at the prompt again for each character.
  ASSERT_EQ(terminal.atKeys.size(), 31u);  // and once more when the keys ran out
  const Screen& prompt = terminal.atKeys[0];
  const Screen& asking = terminal.atKeys[1];
  EXPECT_EQ(row(asking, 8).substr(5, 70),
            std::string("EJERCICIO: ESCRIBE LA FRASE COMO SE ESCRIBE, CON MAYúSCULAS Y PUNTOS:"_cp437) + " ")
      << screenDump(asking);
  EXPECT_EQ(row(terminal.atKeys[26], 10).substr(5, 26), "Mi abuelo coge el abrigo. ");
  const Screen& exercise = terminal.atKeys[27];
  // The exercise keeps the capital letter as typed but shows the sentence without its full stop.
  EXPECT_EQ(row(exercise, 2), padded(" Mi abuelo coge el abrigo")) << screenDump(exercise);
  EXPECT_TRUE(sameScreen(terminal.atKeys[28], prompt)) << screenDump(terminal.atKeys[28]);
  EXPECT_EQ(row(terminal.lastShown(), 6).substr(5, 3), "mi ");
}

// A sentence that can't be analysed has no boxes to build, so the school view opens in place of
// the exercise. The script ends there, and the last screen carries the view's heading instead of
// the exercise's.
TEST_F(SchoolBoxesViewTest, F3OnTheEmptyPromptWithASentenceWithoutAnalysisShowsWhy) {
  ASSERT_TRUE(knowledge.knowledge) << knowledge.problem;
  terminal.press(keys::function(3));
  terminal.type("coge coge");
  terminal.press(keys::kEnter);
  EXPECT_THROW(analysisCommand(console, lineEditor, vocabulary, knowledge), ScriptExhausted);
  const Screen& view = terminal.lastShown();
  EXPECT_EQ(row(view, 0), padded(" ANáLISIS ESCOLAR"_cp437)) << screenDump(view);
  EXPECT_EQ(row(view, 2), padded(" Frase: coge coge"));
}

}  // namespace
}  // namespace querval
