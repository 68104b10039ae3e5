// What leaves the program from the command line, read back by the real
// readers: the words as the pupil wrote them in every output and picture,
// control characters as their glyphs wherever they would do harm (a
// terminal, XML, LaTeX), and the school bracket line read back by NLTK.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::ProgramRun;
using test_support::RunSetup;
using test_support::shellQuoted;
using test_support::shellStatus;
using test_support::TemporaryFolder;

class OutputsAsWritten : public ::testing::Test {
 protected:
  // Run in the folder, with the starter files of share/.
  ProgramRun run(std::vector<std::string> arguments, RunSetup setup = {}) {
    setup.folder = folder.path();
    const bool school = arguments.front() == "--escolar";
    arguments.insert(arguments.begin(), {"-l", SOURCE_FOLDER "/share/analisis.len"});
    if (school) arguments.insert(arguments.begin(), "--knowledge=" SOURCE_FOLDER "/share/analisis.esc");
    return test_support::runProgram(QUERVAL_BINARY, arguments, folder.path(), setup);
  }
  std::string file(const std::string& name) const { return shellQuoted(folder.file(name)); }
  // The status of pdflatex on a standalone document of the folder.
  int compiled(const std::string& name) const {
    return shellStatus("cd " + shellQuoted(folder.path()) +
                       " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape " + name +
                       " >pdflatex.out 2>&1");
  }
  std::string pdfText(const std::string& name) const {
    if (shellStatus("pdftotext -enc UTF-8 " + file(name) + " " + file(name + ".txt")) != 0) return "pdftotext failed";
    return folder.read(name + ".txt");
  }
  TemporaryFolder folder;
};

RunSetup inLocale(const char* locale) {
  RunSetup setup;
  setup.environment = {std::string("LC_ALL=") + locale};
  return setup;
}

TEST_F(OutputsAsWritten, WordsTheCodePageLacksShowAsWrittenInEveryOutput) {
  const struct {
    std::string sentence, word, bracket;
  } cases[] = {
      {"Óscar vive en África.", "África", "[Térm:SN [N África]]"},
      {"Óscar vive en África.", "Óscar", "[Suj:SN [N Óscar]]"},
      {"El Barça gana.", "Barça", "[N Barça]"},
      {"El ÑANDÚ corre.", "ÑANDÚ", "[N ÑANDÚ]"},
  };
  for (const char* locale : {"C", "es_ES.UTF-8"}) {
    for (const auto& c : cases) {
      const ProgramRun result =
          run({"--escolar", "--svg=a.svg", "--latex=a.tex", "--pdf=a.pdf", c.sentence}, inLocale(locale));
      ASSERT_EQ(result.status, 0) << c.sentence << result.err;
      EXPECT_NE(result.out.find("\n   " + c.word + " : "), std::string::npos) << result.out;  // the word report
      EXPECT_TRUE(std::regex_search(result.out, std::regex("\n +núcleo +N +" + c.word + "\n"))) << result.out;
      EXPECT_NE(result.out.find(c.bracket), std::string::npos) << result.out;
      EXPECT_NE(folder.read("a.svg").find(">" + c.word + "</text>"), std::string::npos) << c.word;
      EXPECT_NE(folder.read("a.tex").find("{" + c.word + "}"), std::string::npos) << c.word;
      EXPECT_NE(pdfText("a.pdf").find(c.word), std::string::npos) << c.word;
    }
  }
  // The program's own tree and its pictures too.
  const ProgramRun own = run({"--svg=b.svg", "--png=b.png", "Óscar vive en África"});
  ASSERT_EQ(own.status, 0) << own.err;
  EXPECT_NE(own.out.find("[O [SN [NÚCL Óscar]] [SV [VERBO vive] [COMPL [PREP en] [* África]]]]"), std::string::npos)
      << own.out;
  EXPECT_NE(folder.read("b.svg").find(">Óscar</text>"), std::string::npos);
  EXPECT_NE(folder.read("b.svg").find(">NÚCL</text>"), std::string::npos);
}

TEST_F(OutputsAsWritten, OutsideTheScreenTheProgramsCapitalsHaveTheirAccents) {
  const ProgramRun notRecognised = run({"el abuelo xx yy"});
  EXPECT_EQ(notRecognised.status, 1);
  EXPECT_NE(notRecognised.out.find("  >> FRASE SINTÁCTICAMENTE NO RECONOCIDA  <<\n"), std::string::npos)
      << notRecognised.out;
  EXPECT_EQ(notRecognised.out.find("F8"), std::string::npos) << notRecognised.out;  // no prompt follows here
  // Read literally, the command line shows what the screen shows.
  const ProgramRun literal = run({"--literal", "el abuelo xx yy"});
  EXPECT_NE(literal.out.find("SINTáCTICAMENTE"), std::string::npos) << literal.out;
  EXPECT_NE(literal.out.find("(F8 para editar la antigua frase) <<"), std::string::npos) << literal.out;
}

TEST_F(OutputsAsWritten, ControlCharactersReachNoTerminalOrFileRaw) {
  // An escape sequence that would retitle the terminal.
  const ProgramRun title = run({"--escolar", "Juan come pan\x1b]2;HACKED\x07"});
  EXPECT_EQ(title.out.find('\x1b'), std::string::npos) << title.out;
  EXPECT_EQ(title.out.find('\x07'), std::string::npos) << title.out;
  EXPECT_TRUE(title.out.starts_with("Frase: Juan come pan←]2;HACKED•\n")) << title.out;

  // A vertical tab splits words; a control byte is a word of the school analysis.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"Juan\vcome pan"}, std::vector<std::string>{"--escolar", "Juan\x01 come pan"}}) {
    std::vector<std::string> withPictures = {"--svg=c.svg", "--latex-standalone", "--latex=c.tex"};
    withPictures.insert(withPictures.end(), arguments.begin(), arguments.end());
    const ProgramRun result = run(withPictures);
    ASSERT_EQ(result.status, 0) << arguments.back() << result.err;
    EXPECT_EQ(shellStatus("xmllint --noout " + file("c.svg") + " 2>/dev/null"), 0) << folder.read("c.svg");
    EXPECT_EQ(compiled("c.tex"), 0) << folder.read("pdflatex.out");
  }
}

TEST_F(OutputsAsWritten, ASentenceCannotEndTheLatexCommentItStandsIn) {
  // The sentence stands in a comment at the top of the LaTeX source; a
  // carriage return there would end the comment and run what follows.
  folder.makeFolder("etc");
  folder.write("etc/hostname", "MARCADORSECRETO");
  const ProgramRun result =
      run({"--escolar", "--latex-standalone", "--latex=a.tex", "Juan come pan\r\\input{etc/hostname}"});
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  ASSERT_EQ(compiled("a.tex"), 0) << folder.read("pdflatex.out");
  const std::string text = pdfText("a.pdf");
  EXPECT_NE(text.find("hostname"), std::string::npos) << text;  // a word of the tree
  EXPECT_EQ(text.find("MARCADORSECRETO"), std::string::npos) << text;
}

// The labels or the leaves of a tree as read_brackets.py prints them.
std::string readLine(const std::vector<std::string>& parts) {
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "\x1f") + part;
  return line + "\n";
}

TEST_F(OutputsAsWritten, TheSchoolBracketLineReadsBackThroughNltk) {
  const ProgramRun result = run({"--escolar", "Juan come pan \\. Ana come pan ]. [ come pan."});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string brackets;
  for (std::size_t at = result.out.find("\n[O "); at != std::string::npos; at = result.out.find("\n[O ", at + 1))
    brackets += result.out.substr(at + 1, result.out.find('\n', at + 1) - at);
  folder.write("trees", brackets);
  const std::string reader = "/usr/bin/python3 '" READ_BRACKETS_SCRIPT "'";
  ASSERT_EQ(shellStatus(reader + " <" + file("trees") + " >" + file("read") + " 2>" + file("errors")), 0)
      << folder.read("errors") << brackets;
  const std::string read = folder.read("read");
  for (const std::vector<std::string>& leaves :
       {std::vector<std::string>{"Juan", "come", "pan", "\\"}, std::vector<std::string>{"Ana", "come", "pan", "]"},
        std::vector<std::string>{"[", "come", "pan"}})
    EXPECT_NE(read.find(readLine(leaves)), std::string::npos) << read;
}

}  // namespace
}  // namespace querval
