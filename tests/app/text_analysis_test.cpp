#include "app/text_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "shell/analysis_command.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/scripted_terminal.h"
#include "console/program_windows.h"
#include "temporary_folder.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

// A small vocabulary file (code page 437): the example sentence's words,
// a clitic pronoun, a relative and three verbs with their stems.
std::string vocabularyFile() {
  std::string text;
  for (std::string_view record :
       {R"(sust("abuelo"))", R"(sust("abrigo"))", R"(sust("perro"))", R"(sust("Juan"))", R"(pronom("se"))",
        R"(rel("que"))", R"(art("mi"))", R"(art("el"))", R"(verb("coger"))", R"(verb("cog"))", R"(verb("no_cog"))",
        R"(verb("lavar"))", R"(verb("lav"))", R"(verb("no_lav"))", R"(verb("comer"))", R"(verb("com"))",
        R"(verb("no_com"))"})
    text += std::string(record) + "\r\n";
  return text + std::string(R"(sust("niño"))"_cp437) + "\r\n";
}

// The lines of a text, without their line feeds.
std::vector<std::string> linesOf(const std::string& text) {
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
  if (!lines.empty() && lines.back().starts_with('[')) lines.resize(lines.size() - 2);
  const auto reportEnd = std::find(lines.begin(), lines.end(), "");
  if (reportEnd == lines.end()) return {};
  return {reportEnd + 1, lines.end()};
}

std::string lastLine(const std::string& output) { return linesOf(output).back(); }

class TextAnalysisTest : public ::testing::Test {
 protected:
  TextAnalysisTest() { EXPECT_FALSE(loadVocabularyText(vocabulary, vocabularyFile())); }
  TextAnalysis analyse(std::string_view utf8Line, bool colour = false) {
    return analyseText(vocabulary, utf8Line, colour);
  }
  Vocabulary vocabulary;
};

TEST_F(TextAnalysisTest, ExampleSentencePrintsTheTreeTheScreenShows) {
  // The interactive analysis of the same sentence on the program's windows,
  // stopped while it waits for the key after the drawing.
  ScriptedTerminal terminal;
  Console console{terminal};
  openFixedWindows(console);
  console.selectWindow(kTitleWindow);
  terminal.press('x');  // the key after the word report
  std::pmr::monotonic_buffer_resource arena;
  EXPECT_THROW(analyseSentence(console, vocabulary, "mi abuelo coge el abrigo", arena), ScriptExhausted);
  std::vector<std::string> screenRows;
  for (int row = 0; row < console.windowHeight(); ++row) {
    std::string cells;
    for (int col = 0; col < console.windowWidth(); ++col) cells += static_cast<char>(console.cellAt(row, col).ch);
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

struct BracketCase {
  std::string_view sentence;
  std::string_view brackets;
};

TEST_F(TextAnalysisTest, BracketNotationOfTheDrawnParse) {
  const BracketCase cases[] = {
      {"mi abuelo coge el abrigo",
       "[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]"},
      {"Juan se lava", "[O [SN [SUST Juan] [REFL se]] [SV [VERBO lava]]]"},
      {"el perro que come", "[O [SN [MODIF el] [NúCL perro] [CLREL [REL que] [SV [VERBO come]]]]]"},
      {"come", "[O [SV [VERBO come]]]"},
      {"el niño come el abrigo", "[O [SN [MODIF el] [NúCL niño]] [SV [VERBO come] [COMPL [MODIF el] [SUST abrigo]]]]"},
      // drawn as the root's bar alone: both children drawn as nothing
      {"el perro que", "[O]"},
  };
  for (const BracketCase& c : cases) {
    const TextAnalysis analysis = analyse(c.sentence);
    EXPECT_TRUE(analysis.recognised) << c.sentence;
    EXPECT_EQ(lastLine(analysis.output), c.brackets) << c.sentence;
  }
}

TEST_F(TextAnalysisTest, UnknownWordIsNamedAndNeverStored) {
  const std::size_t storedNouns = vocabulary.wordsOf(WordCategory::sust).size();
  const TextAnalysis analysis = analyse("mi abuelo silba");
  const auto lines = linesOf(analysis.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "   silba : palabra desconocida");
  EXPECT_EQ(vocabulary.wordsOf(WordCategory::sust).size(), storedNouns);
  for (int category = 0; category < kCategoryCount; ++category)
    EXPECT_FALSE(vocabulary.contains(static_cast<WordCategory>(category), "silba"));
}

TEST_F(TextAnalysisTest, NotRecognisedSentenceShowsTheMessageAndNoBrackets) {
  const TextAnalysis analysis = analyse("que que");
  EXPECT_FALSE(analysis.recognised);
  EXPECT_EQ(analysis.problem, "");
  EXPECT_EQ(treeRows(analysis.output),
            (std::vector<std::string>{"", "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  <<",
                                      "      (F8 para editar la antigua frase) <<"}));
  EXPECT_EQ(analysis.output.find('['), std::string::npos);
}

TEST_F(TextAnalysisTest, ColourOnlyWhenAskedFor) {
  const TextAnalysis plain = analyse("Juan se lava", false);
  EXPECT_EQ(plain.output.find('\x1b'), std::string::npos);

  const TextAnalysis coloured = analyse("Juan se lava", true);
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
  EXPECT_EQ(analysis.problem, "the character '€' (U+20AC) is not in code page 437");
}

TEST(Utf8ToCp437, ConvertsOrSaysWhatIsWrong) {
  struct Case {
    std::string utf8;
    std::string cp437;
    std::string problem;
  };
  const Case cases[] = {
      {"niño ¿qué?", std::string("niño ¿qué?"_cp437), ""},
      {"a\tb", "a\tb", ""},
      {"", "", ""},
      {"Ω", std::string("Ω"_cp437), ""},
      {"x\xC3", "", "the byte 0xC3 at position 2 is not valid UTF-8"},
      {"\xC0\xAF", "", "the byte 0xC0 at position 1 is not valid UTF-8"},          // overlong
      {"\xE0\x80\xAF", "", "the byte 0xE0 at position 1 is not valid UTF-8"},      // overlong
      {"\xED\xA0\x80", "", "the byte 0xED at position 1 is not valid UTF-8"},      // a surrogate
      {"ab\x80", "", "the byte 0x80 at position 3 is not valid UTF-8"},            // a stray continuation
      {"\xF0\x9F\x98\x80", "", "the character '\xF0\x9F\x98\x80' (U+1F600) is not in code page 437"},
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
  TextAnalysisRun() { folder.write("v.len", vocabularyFile()); }

  TextAnalysisOutcome run(TextAnalysisRequest request, const std::string& input = "") {
    std::istringstream in(input);
    out.str("");
    errors.str("");
    return runTextAnalysis(request, in, out, errors);
  }
  TextAnalysisRequest request(std::vector<std::string> sentences, std::vector<std::string> files = {}) {
    for (std::string& file : files)
      if (file != "-") file = folder.file(file);
    return {folder.file("v.len"), std::move(sentences), std::move(files), false};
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
  EXPECT_EQ(lastLine(text.substr(0, second + 1)), "[O [SV [VERBO come]]]");
}

TEST_F(TextAnalysisRun, UnknownWordsStayUnknownAndTheFileUnchanged) {
  EXPECT_EQ(run(request({"silba", "el perro silba"})), TextAnalysisOutcome::someNotRecognised);
  const std::string text = out.str();
  EXPECT_NE(text.find("   silba : palabra desconocida\n\n"), std::string::npos);
  EXPECT_NE(text.find("   perro : sustantivo\n   silba : palabra desconocida\n"), std::string::npos);
  EXPECT_EQ(folder.read("v.len"), vocabularyFile());
}

TEST_F(TextAnalysisRun, SentenceFilesAndStandardInput) {
  folder.write("frases.txt", "come\r\n\r\nque que\n\nJuan se lava");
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
  EXPECT_EQ(errors.str(),
            "querval: " + folder.file("frases.txt") + ":2: the character '€' (U+20AC) is not in code page 437\n");
  EXPECT_NE(out.str().find("Frase: come\n"), std::string::npos);
  EXPECT_NE(out.str().find("\n\nFrase: Juan se lava\n"), std::string::npos);
}

TEST_F(TextAnalysisRun, MissingSentenceFileStopsBeforeAnyAnalysis) {
  EXPECT_EQ(run(request({"come"}, {"nada.txt"})), TextAnalysisOutcome::notLoaded);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "querval: sentence file '" + folder.file("nada.txt") + "' not found\n");
}

TEST_F(TextAnalysisRun, VocabularyThatCannotBeLoaded) {
  TextAnalysisRequest missing = request({"come"});
  missing.vocabularyFile = folder.file("nada.len");
  EXPECT_EQ(run(missing), TextAnalysisOutcome::notLoaded);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "querval: vocabulary '" + folder.file("nada.len") + "' not found\n");

  folder.write("roto.len", "sust(\"a\")\r\nsust(\"niño\"\r\nsust(\"b\")\r\n"_cp437);
  TextAnalysisRequest faulty = request({"come"});
  faulty.vocabularyFile = folder.file("roto.len");
  EXPECT_EQ(run(faulty), TextAnalysisOutcome::notLoaded);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(errors.str(), "querval: vocabulary '" + folder.file("roto.len") +
                              "' not loaded: error in the line \"sust(\"niño\"\" at position 12 in the line, "
                              "position 10 in the file\n");
}

}  // namespace
}  // namespace querval
