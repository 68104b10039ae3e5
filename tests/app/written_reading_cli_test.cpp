// The reading of the real program, run as a command with the starter
// vocabulary: --literal gives the output the program gave before it read
// sentences as written, byte for byte; a tree that shows fewer words than
// its sentence says so; several sentences on a line get pictures of their
// own; and sentences piped in without -f are pointed to "-f -".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using namespace querval::test_support;

class WrittenReadingCommand : public ::testing::Test {
 protected:
  // Runs the program in share/, where the starter vocabulary and the example
  // files are.
  ProgramRun run(const std::vector<std::string>& arguments, RunSetup setup = {}) {
    setup.folder = SOURCE_FOLDER "/share";
    return runProgram(QUERVAL_BINARY, arguments, scratch.path(), setup);
  }
  TemporaryFolder scratch;
};

TEST_F(WrittenReadingCommand, LiteralGivesTheFormerOutputOfTheExampleFilesByteForByte) {
  // The outputs were made by the program before the reading as written.
  const struct {
    const char* file;
    int status;
  } cases[] = {{"frases-ejemplo", 1}, {"frases-reconocidas", 0}, {"frases-no-reconocidas", 1}};
  RunSetup spanish;
  spanish.environment = {"LC_ALL=es_ES.UTF-8"};
  for (const RunSetup& setup : {RunSetup{}, spanish}) {
    for (const auto& c : cases) {
      const ProgramRun result = run({"--literal", "-f", std::string(c.file) + ".txt"}, setup);
      EXPECT_EQ(result.status, c.status) << c.file;
      EXPECT_EQ(result.err, "") << c.file;
      EXPECT_EQ(result.out, fileText(SOURCE_FOLDER "/tests/app/literal_outputs/" + std::string(c.file) + ".out"))
          << c.file;
    }
  }
}

TEST_F(WrittenReadingCommand, LiteralReadsCapitalsAndMarksAsWords) {
  const ProgramRun result = run({"--literal", "El perro come."});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("\n   El : palabra desconocida\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n   . : palabra desconocida\n"), std::string::npos) << result.out;
}

TEST_F(WrittenReadingCommand, ATreeThatLeavesWordsOutSaysSoAndIsNotRecognised) {
  const ProgramRun result = run(
      {"--svg", scratch.file("arbol.svg"), "Juan come.", "Ana bebe.", "el niño que lee el libro de su abuelo come"});
  EXPECT_EQ(result.status, 1);
  // The screen shows the root alone: the predicate stands past its edge.
  EXPECT_EQ(result.err,
            "querval: frase 3: el árbol no muestra «el niño que lee el libro de su abuelo»\n"
            "querval: frase 3: el árbol no cabe en la pantalla y no muestra «come»\n");
  // The bracket line and the picture show what the labelled tree holds.
  EXPECT_TRUE(result.out.ends_with("\n[O [SV [VERBO come]]]\n")) << result.out;
  const std::string svg = fileText(scratch.file("arbol-3.svg"));
  EXPECT_EQ(shellStatus("xmllint --noout " + shellQuoted(scratch.file("arbol-3.svg"))), 0);
  EXPECT_NE(svg.find("class=\"word\""), std::string::npos);
  EXPECT_EQ(svg.find("class=\"word\""), svg.rfind("class=\"word\"")) << svg;  // one word: "come"
  EXPECT_NE(svg.find(">come</text>"), std::string::npos) << svg;
}

TEST_F(WrittenReadingCommand, WordsTheScreenClipsAreNamedAndTheBracketLineHoldsThem) {
  const ProgramRun result = run({"--svg", scratch.file("arbol.svg"), "mi abuelo que compra el pan coge el abrigo"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "querval: frase 1: el árbol no cabe en la pantalla y no muestra «abrigo»\n");
  EXPECT_NE(result.out.find(" el      abr\n"), std::string::npos) << result.out;
  EXPECT_TRUE(result.out.ends_with("[SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]\n")) << result.out;
  EXPECT_NE(fileText(scratch.file("arbol.svg")).find(">abrigo</text>"), std::string::npos);
}

TEST_F(WrittenReadingCommand, BothWaysOfLosingWordsAreNamed) {
  const ProgramRun result = run({"mi abuelo que come la carne del gato coge el abrigo"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "querval: frase 1: el árbol no muestra «mi abuelo que come la carne del gato»\n"
            "querval: frase 1: el árbol no cabe en la pantalla y no muestra «coge el abrigo»\n");
  EXPECT_TRUE(result.out.ends_with("\n[O [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]\n")) << result.out;
}

TEST_F(WrittenReadingCommand, SentencesOfOneLineGetPicturesOfTheirOwn) {
  const ProgramRun result = run({"--svg", scratch.file("arbol.svg"), "Juan come. ¿Ana bebe?"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Frase: Juan come.\n"), std::string::npos);
  EXPECT_NE(result.out.find("\n\nFrase: ¿Ana bebe?\n"), std::string::npos);
  EXPECT_NE(fileText(scratch.file("arbol-1.svg")).find("<title>Juan come.</title>"), std::string::npos);
  EXPECT_NE(fileText(scratch.file("arbol-2.svg")).find("<title>¿Ana bebe?</title>"), std::string::npos);
}

// The PDF and PNG drawn by cairo show the words as the SVG does: as
// written, also the letters code page 437 lacks.
TEST_F(WrittenReadingCommand, CairoPicturesShowTheSentenceAsWritten) {
  const ProgramRun result = run({"--pdf", scratch.file("arbol.pdf"), "--png", scratch.file("arbol.png"), "--svg",
                                 scratch.file("arbol.svg"), "Los camellos viven en África."});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(fileText(scratch.file("arbol.svg")).find(">África</text>"), std::string::npos);
  const std::string pdf = scratch.file("arbol.pdf");
  ASSERT_EQ(shellStatus("pdftotext -enc UTF-8 " + shellQuoted(pdf) + " " + shellQuoted(scratch.file("arbol.txt"))), 0);
  const std::string text = fileText(scratch.file("arbol.txt"));
  EXPECT_NE(text.find("África"), std::string::npos) << text;
  EXPECT_EQ(text.find("Africa"), std::string::npos) << text;
  ASSERT_EQ(shellStatus("pdfinfo -enc UTF-8 " + shellQuoted(pdf) + " >" + shellQuoted(scratch.file("info.txt"))), 0);
  const std::string info = fileText(scratch.file("info.txt"));
  EXPECT_TRUE(info.starts_with("Title:") && info.find(" Los camellos viven en África.\n") != std::string::npos) << info;
  EXPECT_TRUE(fileText(scratch.file("arbol.png")).starts_with("\x89PNG"));
}

TEST_F(WrittenReadingCommand, LettersCodePage437LacksAreRead) {
  const ProgramRun result = run({"Los camellos viven en África."});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\n   África : nombre propio\n"), std::string::npos) << result.out;
  // Written with a combining accent (normalisation form D), the same line
  // and the same analysis, in any locale.
  RunSetup spanish;
  spanish.environment = {"LC_ALL=es_ES.UTF-8"};
  for (const RunSetup& setup : {RunSetup{}, spanish}) {
    const ProgramRun decomposed = run({"Los camellos viven en A\xCC\x81"
                                       "frica."},
                                      setup);
    EXPECT_EQ(decomposed.status, 0) << decomposed.err;
    EXPECT_EQ(decomposed.out, result.out);
  }
  // A character with no nearest one in the code page is still refused.
  const ProgramRun refused = run({"Juan come €"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "querval: frase 1: el carácter '€' (U+20AC) no está en la página de códigos 437\n");
}

TEST_F(WrittenReadingCommand, TheReadingDoesNotFollowTheLocale) {
  const std::vector<std::string> sentence = {"«Óscar lee el ÍNDICE.» ¡Juan COME!"};
  const ProgramRun plain = run(sentence);
  RunSetup spanish;
  spanish.environment = {"LC_ALL=es_ES.UTF-8"};
  const ProgramRun inSpanish = run(sentence, spanish);
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(inSpanish.status, plain.status);
  EXPECT_EQ(inSpanish.out, plain.out);
  EXPECT_NE(plain.out.find("\n   COME (come) : verbo\n"), std::string::npos) << plain.out;
}

TEST_F(WrittenReadingCommand, ALineOfMarksAloneIsNoSentence) {
  const ProgramRun result = run({"Juan come.", "¿...?"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "querval: frase 2: la frase no tiene ninguna palabra\n");
  EXPECT_EQ(result.out.find("¿"), std::string::npos) << result.out;
}

TEST_F(WrittenReadingCommand, SentencesPipedInWithoutAFileAreSentToMinusF) {
  RunSetup setup;
  setup.input = SOURCE_FOLDER "/share/frases-reconocidas.txt";
  const ProgramRun result = run({}, setup);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "querval: QUERVAL necesita un terminal y la entrada estándar no lo es; para analizar sus líneas, usa "
            "'querval -f -'\n");
}

}  // namespace
}  // namespace querval
