/*
 * Checks the analysis of Spanish sentences from the single call up to a whole command-line run.
 * Tests on the first fixture pass UTF-8 text through analyse() and look at the result's output,
 * problem, warnings and flags, with helpers that cut the printed text into lines and drawing rows.
 * One of them also drives the interactive analysis on a scripted terminal and demands the same
 * drawing from both. Tests on the second fixture put vocabulary and sentence files in a temporary
 * folder, call runTextAnalysis and compare its outcome with what it wrote to the two streams. The
 * rest check the conversion to code page 437 and the bounds on a sentence's length.
 */
#include "app/text_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/text_analysis_run.h"
#include "console/console.h"
#include "console/cp437.h"
#include "shell/analysis_command.h"
#include "shell/program_windows.h"
#include "support/scripted_terminal.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"
#include "system/input_file.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

using test_support::smallVocabularyFile;

// The lines of a text, without their line feeds.
std::vector<std::string> linesOf(const std::string& text) {
  // A final line feed adds no empty line at the end, but empty lines in between are kept:
  // "a\n\nb\n" gives "a", "" and "b". treeRows needs those empty lines to find where the report
  // ends.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rows of the drawing in an analysis's output: after the empty line that
// ends the report, up to the empty line before the bracket notation (when
// the tree was drawn).
std::vector<std::string> treeRows(const std::string& output) {
  std::vector<std::string> lines = linesOf(output);
  // Drops the bracket line and the empty line before it. For "mi abuelo coge el abrigo" the output
  // has 24 lines: 6 of report, an empty one, 15 of drawing, an empty one and the brackets. 22
  // remain here, and the result is the 15 from index 7 on.
  if (!lines.empty() && lines.back().starts_with('[')) lines.resize(lines.size() - 2);
  // Takes the first empty line, so an empty line that belongs to the drawing area itself stays in
  // the result, as in the message for a sentence that is not recognised.
  const auto reportEnd = std::find(lines.begin(), lines.end(), "");
  if (reportEnd == lines.end()) return {};
  return {reportEnd + 1, lines.end()};
}

// The output must hold at least one line, since back() on an empty vector is undefined.
std::string lastLine(const std::string& output) { return linesOf(output).back(); }

// GoogleTest builds a new fixture for each test, so each one starts from a freshly loaded
// vocabulary and no word can pass from one test to another.
class TextAnalysisTest : public ::testing::Test {
 protected:
  // The loader's result counts as false when the text loads without a fault. ASSERT_ macros return
  // from the function and cannot be used in a constructor, so a failure here is recorded but the
  // test body still runs.
  TextAnalysisTest() { EXPECT_FALSE(loadVocabularyText(vocabulary, smallVocabularyFile())); }
  TextAnalysis analyse(std::string_view utf8Line, bool colour = false) {
    return analyseText(vocabulary, utf8Line, colour);
  }
  Vocabulary vocabulary;
};

// Ties the two ways of showing a tree together: a change to the drawing in just one of them fails
// here, even where the fixed listing of the next test is updated.
TEST_F(TextAnalysisTest, ExampleSentencePrintsTheTreeTheScreenShows) {
  // The interactive analysis of the same sentence on the program's windows,
  // stopped while it waits for the key after the drawing.
  ScriptedTerminal terminal;
  Console console{terminal};
  openFixedWindows(console);
  console.selectWindow(kTitleWindow);
  terminal.press('x');  // the key after the word report
  std::pmr::monotonic_buffer_resource arena;
  const school::KnowledgeLoad knowledge;
  // The script holds a single key, which the wait after the word report uses up. The next wait
  // finds none and throws, and that leaves the finished drawing in the console's cells to be read.
  EXPECT_THROW(analyseSentence(console, vocabulary, knowledge, "mi abuelo coge el abrigo", arena), ScriptExhausted);
  std::vector<std::string> screenRows;
  for (int row = 0; row < console.windowHeight(); ++row) {
    std::string cells;
    for (int col = 0; col < console.windowWidth(); ++col) cells += static_cast<char>(console.cellAt(row, col).ch);
    // Cuts the padding at the right, as the text output has none. On a blank row find_last_not_of
    // gives npos, and npos + 1 wraps to 0, so the row becomes an empty string. The cells hold code
    // page 437 bytes and must become UTF-8 before the comparison.
    screenRows.push_back(cp437ToUtf8(cells.substr(0, cells.find_last_not_of(' ') + 1)));
  }
  while (!screenRows.empty() && screenRows.back().empty()) screenRows.pop_back();
  ASSERT_EQ(screenRows.size(), 15u);  // the tree reaches down to row 14

  const TextAnalysis analysis = analyse("mi abuelo coge el abrigo");
  EXPECT_TRUE(analysis.recognised);
  EXPECT_EQ(treeRows(analysis.output), screenRows);
}

TEST_F(TextAnalysisTest, ExampleSentenceListing) {
  const TextAnalysis analysis = analyse("mi abuelo coge el abrigo");
  EXPECT_TRUE(analysis.recognised);
  EXPECT_EQ(analysis.problem, "");
  // Fixes the output to the last space: the header, one line per word indented by three spaces, an
  // empty line, the drawing, another empty line and the brackets. treeRows and lastLine depend on
  // this order.
  EXPECT_EQ(analysis.output,
            "Frase: mi abuelo coge el abrigo\n"
            "   mi : artículo\n"
            "   abuelo : sustantivo\n"
            "   coge : verbo\n"
            "   el : artículo\n"
            "   abrigo : sustantivo\n"
            "\n"
            "        mi abuelo coge el abrigo\n"
            "                   |\n"
            "         +---------+----------+\n"
            "         |                    |\n"
            "         SN                   SV\n"
            "         |                    |\n"
            "     +---+----+         +-----+-----+\n"
            "     |        |         |           |\n"
            "   MODIF     NúCL     VERBO       COMPL\n"
            "  -------   ------   -------        |\n"
            "    mi      abuelo    coge      +---+----+\n"
            "                                |        |\n"
            "                              MODIF     SUST\n"
            "                             -------   ------\n"
            "                               el      abrigo\n"
            "\n"
            "[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]\n");
}

// One flag serves for two expectations: a tree that holds every word is recognised and brings no
// warnings, and one that leaves words out is not recognised and does bring warnings.
struct BracketCase {
  std::string_view sentence;
  std::string_view brackets;
  bool holdsEveryWord = true;
};

TEST_F(TextAnalysisTest, BracketNotationOfTheDrawnParse) {
  const BracketCase cases[] = {
      {"mi abuelo coge el abrigo",
       "[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]"},
      {"Juan se lava", "[O [SN [SUST Juan] [REFL se]] [SV [VERBO lava]]]"},
      {"el perro que come", "[O [SN [MODIF el] [NúCL perro] [CLREL [REL que] [SV [VERBO come]]]]]"},
      {"come", "[O [SV [VERBO come]]]"},
      {"el niño come el abrigo", "[O [SN [MODIF el] [NúCL niño]] [SV [VERBO come] [COMPL [MODIF el] [SUST abrigo]]]]"},
      // drawn as the root's bar alone: both children drawn as nothing, so
      // the tree is not a recognition of the sentence
      {"el perro que", "[O]", false},
  };
  for (const BracketCase& c : cases) {
    const TextAnalysis analysis = analyse(c.sentence);
    // Drawn and recognised are separate results. "el perro que" still gets a drawing and a bracket
    // line, "[O]", but it counts as not recognised.
    EXPECT_TRUE(analysis.drawn) << c.sentence;
    EXPECT_EQ(analysis.recognised, c.holdsEveryWord) << c.sentence;
    EXPECT_EQ(analysis.warnings.empty(), c.holdsEveryWord) << c.sentence;
    EXPECT_EQ(lastLine(analysis.output), c.brackets) << c.sentence;
  }
}

TEST_F(TextAnalysisTest, UnknownWordIsNamedAndNeverStored) {
  // Counted before the analysis, so that a noun added under any spelling would show up in the
  // second count, besides the search for "silba" in each category below.
  const std::size_t storedNouns = vocabulary.wordsOf(WordCategory::sust).size();
  const TextAnalysis analysis = analyse("mi abuelo silba");
  const auto lines = linesOf(analysis.output);
  // Guards lines[3]: index 0 is the header, 1 and 2 are "mi" and "abuelo", and 3 is the third
  // word.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "   silba : palabra desconocida");
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::sust).size(), storedNouns);
  for (int category = 0; category < kCategoryCount; ++category)
    EXPECT_FALSE(vocabulary.contains(static_cast<WordCategory>(category), "silba"));
}

TEST_F(TextAnalysisTest, NotRecognisedSentenceShowsTheMessageAndNoBrackets) {
  // clang-format off
  const TextAnalysis analysis = analyse("que que");
  // A sentence that can be read but not parsed has an empty problem and a full output. One that
  // cannot be read has it the other way round: a problem and no output.
  EXPECT_FALSE(analysis.recognised);
  EXPECT_EQ(analysis.problem, "");
  // The leading "" is a second empty line after the one that ends the report, so it is part of the
  // message block.
  EXPECT_EQ(treeRows(analysis.output),
            (std::vector<std::string>{"", "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  <<",
                                      "      (F8 para editar la antigua frase) <<"}));
  EXPECT_EQ(analysis.output.find('['), std::string::npos);
  // clang-format on
}

TEST_F(TextAnalysisTest, ColourOnlyWhenAskedFor) {
  const TextAnalysis plain = analyse("Juan se lava", false);
  EXPECT_EQ(plain.output.find('\x1b'), std::string::npos);

  const TextAnalysis coloured = analyse("Juan se lava", true);
  // The bracket line has no colour codes even here, so it still starts with '[' and treeRows can
  // cut it off. The drawing is then compared with its escape sequences in place.
  const std::vector<std::string> rows = treeRows(coloured.output);
  ASSERT_GE(rows.size(), 5u);
  // the sentence in black on light grey; the plain cells in the terminal's
  // own colours; SN and SV in bright white on red; every row ends reset
  EXPECT_EQ(rows[0], "          \x1b[0;30;47m Juan se lava \x1b[0m");
  EXPECT_EQ(rows[1], "                |");
  EXPECT_EQ(rows[4], "         \x1b[0;97;41m SN \x1b[0m        \x1b[0;97;41m SV \x1b[0m");
  // word labels in blue on green, the words under them black on light grey
  EXPECT_NE(coloured.output.find("\x1b[0;34;42m REFL \x1b[0m"), std::string::npos);
  // the report and the brackets stay plain
  EXPECT_EQ(lastLine(coloured.output), "[O [SN [SUST Juan] [REFL se]] [SV [VERBO lava]]]");
}

TEST_F(TextAnalysisTest, CharacterOutsideCodePage437IsAProblemOfThatSentence) {
  const TextAnalysis analysis = analyse("el € perro");
  EXPECT_FALSE(analysis.recognised);
  EXPECT_EQ(analysis.output, "");
  // The message names neither a file nor the sentence's place; runTextAnalysis puts those in front
  // when it reports the problem.
  EXPECT_EQ(analysis.problem, "el carácter '€' (U+20AC) no está en la página de códigos 437");
}

TEST(Utf8ToCp437, ConvertsOrSaysWhatIsWrong) {
  struct Case {
    std::string utf8;
    std::string cp437;
    std::string problem;
  };
  // Positions count bytes from 1 and name the first byte of the faulty sequence: in "x\xC3" that
  // is 2. A fault leaves no text at all, not even the good bytes before it, so only the problem
  // tells it from an empty sentence. Some literals are split in two because a hex escape takes in
  // all hex digits that follow, such as the "2" of "2J" or the "c" of "come".
  const Case cases[] = {
      // clang-format off
      {"niño ¿qué?", std::string("niño ¿qué?"_cp437), ""},
      {"a\tb", "a\tb", ""},
      {"", "", ""},
      {"Ω", std::string("Ω"_cp437), ""},
      {"x\xC3", "", "el byte 0xC3 de la posición 2 no es UTF-8 válido"},
      {"\xC0\xAF", "", "el byte 0xC0 de la posición 1 no es UTF-8 válido"},          // overlong
      {"\xE0\x80\xAF", "", "el byte 0xE0 de la posición 1 no es UTF-8 válido"},      // overlong
      {"\xED\xA0\x80", "", "el byte 0xED de la posición 1 no es UTF-8 válido"},      // a surrogate
      {"ab\x80", "", "el byte 0x80 de la posición 3 no es UTF-8 válido"},            // a stray continuation
      {"\xF0\x9F\x98\x80", "", "el carácter '\xF0\x9F\x98\x80' (U+1F600) no está en la página de códigos 437"},
      // characters a terminal obeys or hides are named by their code only
      {"a\xC2\x9B" "2J", "", "el carácter (U+009B) no está en la página de códigos 437"},
      {"\xE2\x80\xAE", "", "el carácter (U+202E) no está en la página de códigos 437"},
      {"\xEF\xBB\xBF" "come", "", "el carácter (U+FEFF) no está en la página de códigos 437"},
      // clang-format on
  };
  for (const Case& c : cases) {
    const Cp437Text converted = utf8ToCp437(c.utf8);
    EXPECT_EQ(converted.text, c.cp437) << c.utf8;
    EXPECT_EQ(converted.problem, c.problem) << c.utf8;
  }
}

// --- Vocabulary and sentence files --------------------------------------------

class TextAnalysisRun : public ::testing::Test {
 protected:
  TextAnalysisRun() { folder.write("v.len", smallVocabularyFile()); }

  // `input` is what "-" reads.
  TextAnalysisOutcome run(TextAnalysisRequest request, const std::string& input = "") {
    // An ordinary file takes the place of standard input, so the descriptor can be passed without
    // touching the test process's own. `in` has to live until runTextAnalysis has returned.
    folder.write("standard-input", input);
    const InputFile in(folder.file("standard-input"));
    out.str("");
    errors.str("");
    return runTextAnalysis(request, in.fd(), out, errors);
  }
  // Plain names are placed in the temporary folder, but "-" must stay as it is, since it stands
  // for standard input and not for a file.
  TextAnalysisRequest request(std::vector<std::string> sentences, std::vector<std::string> files = {}) {
    for (std::string& file : files)
      if (file != "-") file = folder.file(file);
    return {folder.file("v.len"), std::move(sentences), std::move(files), false, {}, TextReading::written};
  }

  TemporaryFolder folder;
  std::ostringstream out, errors;
};

TEST_F(TextAnalysisRun, EverySentenceRecognised) {
  EXPECT_EQ(run(request({"come", "Juan se lava"})), TextAnalysisOutcome::allRecognised);
  EXPECT_EQ(errors.str(), "");
  const std::string text = out.str();
  const auto second = text.find("\n\nFrase: Juan se lava\n");  // one empty line between two analyses
  ASSERT_NE(second, std::string::npos);
  EXPECT_TRUE(text.starts_with("Frase: come\n"));
  // The first of the two line feeds found ends the last line of the first analysis, so second + 1
  // characters are exactly that analysis.
  EXPECT_EQ(lastLine(text.substr(0, second + 1)), "[O [SV [VERBO come]]]");
}

TEST_F(TextAnalysisRun, UnknownWordsStayUnknownAndTheFileUnchanged) {
  EXPECT_EQ(run(request({"silba", "el perro silba"})), TextAnalysisOutcome::someNotRecognised);
  const std::string text = out.str();
  EXPECT_NE(text.find("   silba : palabra desconocida\n\n"), std::string::npos);
  EXPECT_NE(text.find("   perro : sustantivo\n   silba : palabra desconocida\n"), std::string::npos);
  EXPECT_EQ(folder.read("v.len"), smallVocabularyFile());
}

TEST_F(TextAnalysisRun, SentenceFilesAndStandardInput) {
  folder.write("frases.txt", "come\r\n\r\nque que\n\nJuan se lava");
  // Sentences come in a fixed order: the arguments first, then the files as listed, with "-" read
  // at its place among them. The file mixes both line endings and has no feed at its end, and its
  // last line still counts.
  EXPECT_EQ(run(request({"mi abuelo coge el abrigo"}, {"frases.txt", "-"}), "el perro que come\n"),
            TextAnalysisOutcome::someNotRecognised);
  std::vector<std::string> headers;
  for (const std::string& line : linesOf(out.str()))
    if (line.starts_with("Frase: ")) headers.push_back(line);
  EXPECT_EQ(headers, (std::vector<std::string>{"Frase: mi abuelo coge el abrigo", "Frase: come", "Frase: que que",
                                               "Frase: Juan se lava", "Frase: el perro que come"}));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(TextAnalysisRun, UnreadableSentenceIsReportedWhereItStandsAndTheRestGoesOn) {
  folder.write("frases.txt", "come\nel € perro\nJuan se lava\n");
  EXPECT_EQ(run(request({}, {"frases.txt"})), TextAnalysisOutcome::someNotRecognised);
  EXPECT_EQ(errors.str(), "querval: " + folder.file("frases.txt") +
                              ":2: el carácter '€' (U+20AC) no está en la página de códigos 437\n");
  EXPECT_NE(out.str().find("Frase: come\n"), std::string::npos);
  EXPECT_NE(out.str().find("\n\nFrase: Juan se lava\n"), std::string::npos);
}

TEST_F(TextAnalysisRun, ByteOrderMarkAndBlankLinesOfAFileAreSkipped) {
  // clang-format off
  folder.write("frases.txt", "\xEF\xBB\xBF" "come\r\n \t \r\n\n\v\f\nJuan se lava");
  // A byte order mark is dropped at the start of standard input as well as of a named file, while
  // the converter itself refuses U+FEFF. Blank lines are no sentences, so they do not spoil the
  // outcome.
  EXPECT_EQ(run(request({}, {"frases.txt", "-"}), "\xEF\xBB\xBF" "come\n  \n"), TextAnalysisOutcome::allRecognised);
  EXPECT_EQ(errors.str(), "");
  std::vector<std::string> headers;
  for (const std::string& line : linesOf(out.str()))
    if (line.starts_with("Frase: ")) headers.push_back(line);
  EXPECT_EQ(headers, (std::vector<std::string>{"Frase: come", "Frase: Juan se lava", "Frase: come"}));
  // clang-format on
}

TEST_F(TextAnalysisRun, MissingSentenceFileStopsBeforeAnyAnalysis) {
  folder.write("frases.txt", "come\n");
  // Even the argument "come" and the readable file are not analysed: one file that cannot be
  // opened ends the run with no output.
  EXPECT_EQ(run(request({"come"}, {"frases.txt", "nada.txt"})), TextAnalysisOutcome::fileFault);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "querval: " + folder.file("nada.txt") + ": " + std::strerror(ENOENT) + "\n");
}

TEST_F(TextAnalysisRun, VocabularyThatCannotBeLoaded) {
  TextAnalysisRequest missing = request({"come"});
  missing.vocabularyFile = folder.file("nada.len");
  EXPECT_EQ(run(missing), TextAnalysisOutcome::fileFault);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "querval: " + folder.file("nada.len") + ": " + std::strerror(ENOENT) + "\n");

  // The second record has no closing parenthesis. Its text sust("niño" is 11 characters long, one
  // byte each in code page 437, so the fault is at column 12. One bad record refuses the whole
  // vocabulary, though those around it are sound.
  folder.write("roto.len", "sust(\"a\")\r\nsust(\"niño\"\r\nsust(\"b\")\r\n"_cp437);
  TextAnalysisRequest faulty = request({"come"});
  faulty.vocabularyFile = folder.file("roto.len");
  EXPECT_EQ(run(faulty), TextAnalysisOutcome::fileFault);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(),
            "querval: " + folder.file("roto.len") + ":2:12: falta ')' al final del registro: sust(\"niño\"\n");
}

TEST_F(TextAnalysisRun, AFailedWriteStopsTheAnalysis) {
  out.setstate(std::ios::badbit);
  // The variable hides the member function of the same name, even within its own initialiser,
  // hence this->.
  TextAnalysisRequest request = this->request({"come", "Juan se lava"});
  // No sentence file is "-", so the descriptor is not needed and -1 will do.
  EXPECT_EQ(runTextAnalysis(request, -1, out, errors), TextAnalysisOutcome::writeFailed);
}

// --- The bound of a sentence -----------------------------------------------------

std::string repeated(std::string_view part, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += part;
  return text;
}

TEST_F(TextAnalysisTest, SentencesUpToTheBoundAreAnalysedAndLongerOnesRefused) {
  struct Case {
    std::string sentence;
    std::string problem;
  };
  const std::string tooManyWords = "la frase tiene más de 300 palabras; no se analiza";
  const std::string tooManyCharacters = "la frase tiene más de 4000 caracteres; no se analiza";
  // Each bound is tried at its last accepted value and one past it. 50000 times "a " breaks both
  // bounds, and the message expected is the one about characters, so that bound comes first.
  const Case cases[] = {
      {repeated("come ", kMaxSentenceWords), ""},
      {repeated("come ", kMaxSentenceWords + 1), tooManyWords},
      {repeated(",", kMaxSentenceWords + 1), tooManyWords},  // every mark is a word
      {repeated("a", kMaxSentenceCharacters), ""},
      {repeated("a", kMaxSentenceCharacters + 1), tooManyCharacters},
      {repeated("ñ", kMaxSentenceCharacters), ""},  // characters, not bytes
      {repeated("a ", 50000), tooManyCharacters},
  };
  for (const Case& c : cases) {
    const TextAnalysis analysis = analyse(c.sentence);
    EXPECT_EQ(analysis.problem, c.problem) << c.sentence.substr(0, 40) << "... (" << c.sentence.size() << " bytes)";
    EXPECT_EQ(analysis.output.empty(), !c.problem.empty());
    if (!c.problem.empty()) {
      EXPECT_FALSE(analysis.recognised);
    }
  }
}

TEST_F(TextAnalysisTest, ControlBytesAreShownAsTheirGlyphs) {
  const TextAnalysis analysis = analyse("el\t\x1b[31m perro\x7f");
  const auto lines = linesOf(analysis.output);
  ASSERT_GE(lines.size(), 2u);
  // Tab, escape and delete are printed as the code page's glyphs for those bytes. The escape's
  // glyph is also reported as a word of its own, and no raw escape byte reaches the terminal.
  EXPECT_EQ(lines[0], "Frase: el○←[31m perro⌂");
  EXPECT_NE(analysis.output.find("\n   ← : palabra desconocida\n"), std::string::npos);
  EXPECT_EQ(analysis.output.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace querval
