// The school analysis from the command line: the output of analysed and
// refused sentences (hand-made analyses), and the real program's output,
// status and message for a missing knowledge file.
#include "app/school_text_analysis.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/cp437.h"
#include "program_run.h"
#include "support/school_tree.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::schoolTree;
using test_support::TemporaryFolder;

school::WrittenAnalysis patos() {
  school::SchoolAnalysis analysis;
  analysis.tree = schoolTree("[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N ?pastan]]]");
  analysis.words = {{"Las", "artículo"_cp437.data(), false}, {"ovejas", "sustantivo", false},
                    {"pastan", "verbo", true}};
  return {"Las ovejas pastan.", "Las ovejas pastan.", analysis};
}

TEST(SchoolTextAnalysis, PrintsTheSentenceTheWordsTheOutlineAndTheBracketLine) {
  const TextAnalysis text = schoolTextAnalysis(patos(), {});
  EXPECT_TRUE(text.recognised);
  EXPECT_EQ(text.problem, "");
  EXPECT_EQ(text.output,
            "Frase: Las ovejas pastan.\n"
            "   Las : artículo\n"
            "   ovejas : sustantivo\n"
            "   pastan : verbo (supuesto)\n"
            "\n"
            "oración             O       Las ovejas pastan\n"
            "  sujeto            Suj:SN  Las ovejas\n"
            "    determinante    Det     Las\n"
            "    núcleo          N       ovejas\n"
            "  predicado verbal  PV:SV   pastan\n"
            "    núcleo          N       pastan (supuesto)\n"
            "\n"
            "[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N pastan]]]\n");
}

TEST(SchoolTextAnalysis, ARefusedSentenceGivesItsReasonAndIsNotRecognised) {
  school::SchoolAnalysis analysis;
  analysis.refusal = "no es una oración simple: «si» introduce una subordinada"_cp437;
  analysis.words = {{"Si", "conjunción"_cp437.data(), false}, {"llueve", "verbo", false}};
  TreePictureRequest svg;
  svg.svgFile = "a.svg";
  const TextAnalysis text = schoolTextAnalysis({"Si llueve, jugamos.", "Si llueve, jugamos.", analysis}, svg);
  EXPECT_FALSE(text.recognised);
  EXPECT_EQ(text.output,
            "Frase: Si llueve, jugamos.\n"
            "   Si : conjunción\n"
            "   llueve : verbo\n"
            "\n"
            "no es una oración simple: «si» introduce una subordinada\n");
  EXPECT_EQ(text.pictures.svg, "");
}

TEST(SchoolTextAnalysis, TheSchoolTreeIsThePicture) {
  TreePictureRequest request;
  request.svgFile = "a.svg";
  request.latexFile = "a.tex";
  const TextAnalysis text = schoolTextAnalysis(patos(), request);
  EXPECT_NE(text.pictures.svg.find("<title>Las ovejas pastan.</title>"), std::string::npos) << text.pictures.svg;
  EXPECT_NE(text.pictures.svg.find(">Suj</text>"), std::string::npos);
  EXPECT_NE(text.pictures.latex.find("[{Suj\\\\SN}, align=center"), std::string::npos) << text.pictures.latex;
}

class SchoolCommandLine : public ::testing::Test {
 protected:
  SchoolCommandLine() {
    folder.write("analisis.len", test_support::smallVocabularyFile());
    folder.write("vacio.esc", "% sin registros\r\n");
  }
  test_support::ProgramRun run(const std::vector<std::string>& arguments) {
    test_support::RunSetup setup;
    setup.folder = folder.path();
    return test_support::runProgram(QUERVAL_BINARY, arguments, folder.path(), setup);
  }
  TemporaryFolder folder;
};

TEST_F(SchoolCommandLine, AMissingKnowledgeFileIsOneMessageAndNothingIsAnalysed) {
  const auto missing = run({"--escolar", "Juan come.", "Ana bebe."});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "querval: El análisis escolar no está disponible: no se puede leer analisis.esc\n");
  const auto named = run({"--escolar", "--knowledge=otro.esc", "Juan come."});
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.err, "querval: El análisis escolar no está disponible: no se puede leer otro.esc\n");
  // Without --escolar the file is not looked for.
  EXPECT_EQ(run({"come"}).status, 0);
}

TEST_F(SchoolCommandLine, EverySentenceOfALineIsAnalysedAndARefusalIsNotRecognised) {
  const auto refused = run({"--escolar", "--knowledge=vacio.esc", "Juan come. Juan bebe."});
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.out.find("Frase: Juan come.\n"), std::string::npos) << refused.out;
  EXPECT_NE(refused.out.find("\n\nFrase: Juan bebe.\n"), std::string::npos) << refused.out;
  EXPECT_EQ(refused.out.find("[O"), std::string::npos) << refused.out;
  EXPECT_EQ(refused.err, "");
}

}  // namespace
}  // namespace querval
