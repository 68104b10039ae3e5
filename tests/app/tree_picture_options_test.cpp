// The picture options on the command line, the numbered file names, and the
// pictures that an analysis from the command line writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "system/input_file.h"
#include "app/text_analysis.h"
#include "pictures/tree_pictures.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

// --- Options -------------------------------------------------------------------

struct OptionsCase {
  std::vector<std::string_view> arguments;
  std::optional<std::string> svg, latex;
  bool standalone;
  std::optional<SvgColours> colours;
  std::string error;  // the usage message, or empty
};

void PrintTo(const OptionsCase& c, std::ostream* out) {
  for (const std::string_view argument : c.arguments) *out << argument << " ";
}

class PictureOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(PictureOptions, AreReadOrRefused) {
  const OptionsCase& c = GetParam();
  const auto result = parseCommandLine(c.arguments);
  if (!c.error.empty()) {
    const auto* error = std::get_if<UsageError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, c.error);
    return;
  }
  const auto* line = std::get_if<CommandLine>(&result);
  ASSERT_NE(line, nullptr) << std::get<UsageError>(result).message;
  EXPECT_EQ(line->pictures.svgFile, c.svg);
  EXPECT_EQ(line->pictures.latexFile, c.latex);
  EXPECT_EQ(line->pictures.latexStandalone, c.standalone);
  EXPECT_EQ(line->pictures.svgColours, c.colours);
}

const std::nullopt_t none = std::nullopt;
constexpr auto kScreen = SvgColours::screen;
constexpr auto kPrint = SvgColours::print;

INSTANTIATE_TEST_SUITE_P(Table, PictureOptions, ::testing::Values(
    //           arguments                                               svg          latex        alone  colours  error
    OptionsCase{{"come"},                                                none,        none,        false, none,    ""},
    OptionsCase{{"--svg=arbol.svg", "come"},                             "arbol.svg", none,        false, none,    ""},
    OptionsCase{{"--svg", "arbol.svg", "come"},                          "arbol.svg", none,        false, none,    ""},
    OptionsCase{{"--svg=-", "--svg-colors=screen", "come"},              "-",         none,        false, kScreen, ""},
    OptionsCase{{"--svg=a.svg", "--svg-colors", "print", "come"},        "a.svg",     none,        false, kPrint,  ""},
    OptionsCase{{"--svg=a.svg", "--svg-c=screen", "come"},               "a.svg",     none,        false, kScreen, ""},
    OptionsCase{{"--latex=arbol.tex", "-f", "frases.txt"},               none,        "arbol.tex", false, none,    ""},
    OptionsCase{{"--latex=a.tex", "--latex-standalone", "--svg=a.svg", "come"}, "a.svg", "a.tex", true, none,    ""},
    OptionsCase{{"--latex=a.tex", "--latex-s", "come"},                  none,        "a.tex",     true,  none,    ""},
    OptionsCase{{"--svg=b.svg", "--svg=a.svg", "come"},                  "a.svg",     none,        false, none,    ""},
    OptionsCase{{"--svg=a.svg", "--help"},                               "a.svg",     none,        false, none,    ""},
    OptionsCase{{"--svg-colors=gris", "--svg=a.svg", "come"},            none,        none,        false, none,
                "argumento 'gris' no válido para '--svg-colors'; valores válidos: 'print', 'screen'"},
    OptionsCase{{"--svg=", "come"},                                      none,        none,        false, none,
                "la opción '--svg' necesita un nombre de archivo"},
    OptionsCase{{"--latex=", "come"},                                    none,        none,        false, none,
                "la opción '--latex' necesita un nombre de archivo"},
    OptionsCase{{"--latex-standalone", "come"},                          none,        none,        false, none,
                "la opción '--latex-standalone' solo sirve con '--latex'"},
    OptionsCase{{"--latex-standalone"},                                  none,        none,        false, none,
                "la opción '--latex-standalone' solo sirve con '--latex'"},
    OptionsCase{{"--svg-colors=screen", "--latex=a.tex", "come"},        none,        none,        false, none,
                "la opción '--svg-colors' solo sirve con '--svg'"},
    OptionsCase{{"--svg=a.svg"},                                         none,        none,        false, none,
                "la opción '--svg' solo sirve con FRASE o con '--sentence-file'"},
    OptionsCase{{"--latex=a.tex", "--latex-standalone", "-C", "d"},      none,        none,        false, none,
                "la opción '--latex' solo sirve con FRASE o con '--sentence-file'"},
    OptionsCase{{"--init", "--svg=a.svg"},                               none,        none,        false, none,
                "la opción '--svg' solo sirve con FRASE o con '--sentence-file'"},
    OptionsCase{{"--latex-standalone=yes", "come"},                      none,        none,        false, none,
                "la opción '--latex-standalone' no admite ningún argumento"},
    OptionsCase{{"come", "--svg"},                                       none,        none,        false, none,
                "la opción '--svg' necesita un argumento"},
    // "--svg" and "--latex" are whole names; anything shorter is ambiguous
    OptionsCase{{"--sv=a.svg", "come"},                                  none,        none,        false, none,
                "la opción '--sv' es ambigua; posibilidades: '--svg' '--svg-colors'"},
    OptionsCase{{"--lat=a.tex", "come"},                                 none,        none,        false, none,
                "la opción '--lat' es ambigua; posibilidades: '--latex' '--latex-standalone'"}));

// --- File names ------------------------------------------------------------------

TEST(PictureFileNames, GetTheNumberBeforeTheExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"arbol.svg", "arbol-2.svg"},
      {"arbol", "arbol-2"},
      {"arbol.de.juan.tex", "arbol.de.juan-2.tex"},
      {"trees/arbol.svg", "trees/arbol-2.svg"},
      {"mis.arboles/arbol", "mis.arboles/arbol-2"},  // a dot in a folder's name is no extension
      {".svg", ".svg-2"},                            // nor is the dot of a hidden file
      {"trees/.svg", "trees/.svg-2"},
      {"-", "-"},
  };
  for (const auto& [name, numbered] : cases) EXPECT_EQ(numberedFileName(name, 2), numbered) << name;
}

TEST(PictureFileNames, AreNumberedWhenSeveralSentencesMayCome) {
  EXPECT_FALSE(picturesNumbered(1, 0));
  EXPECT_FALSE(picturesNumbered(0, 0));
  EXPECT_TRUE(picturesNumbered(2, 0));
  EXPECT_TRUE(picturesNumbered(0, 1));  // a file may hold any number of lines
  EXPECT_TRUE(picturesNumbered(1, 1));
}

// --- Writing them --------------------------------------------------------------

class PictureRun : public ::testing::Test {
 protected:
  PictureRun() { folder.write("v.len", test_support::smallVocabularyFile()); }

  // `input` is what "-" reads.
  TextAnalysisOutcome run(std::vector<std::string> sentences, const TreePictureRequest& pictures,
                          std::vector<std::string> files = {}, const std::string& input = "") {
    for (std::string& file : files)
      if (file != "-") file = folder.file(file);
    folder.write("standard-input", input);
    const InputFile in(folder.file("standard-input"));
    out.str("");
    errors.str("");
    const TextAnalysisRequest request{folder.file("v.len"), std::move(sentences), std::move(files), false, pictures,
                                      TextReading::written};
    return runTextAnalysis(request, in.fd(), out, errors);
  }
  bool exists(const std::string& name) { return std::filesystem::exists(folder.file(name)); }

  TemporaryFolder folder;
  std::ostringstream out, errors;
};

TEST_F(PictureRun, OneSentenceWritesTheNamedFiles) {
  const TreePictureRequest pictures{folder.file("arbol.svg"), folder.file("arbol.tex"), false, std::nullopt};
  EXPECT_EQ(run({"mi abuelo coge el abrigo"}, pictures), TextAnalysisOutcome::allRecognised);
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(out.str().starts_with("Frase: mi abuelo coge el abrigo\n"));  // the analysis as without pictures
  const std::string svg = folder.read("arbol.svg");
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg;
  EXPECT_NE(svg.find("<title>mi abuelo coge el abrigo</title>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#FFFFFF\""), std::string::npos);  // for print by default
  const std::string latex = folder.read("arbol.tex");
  EXPECT_TRUE(latex.starts_with("% mi abuelo coge el abrigo\n\\begin{forest}\n[{mi abuelo coge el abrigo}\n"))
      << latex;
}

TEST_F(PictureRun, AnExistingFileIsReplaced) {
  folder.write("arbol.svg", std::string(100000, 'x'));
  const TreePictureRequest pictures{folder.file("arbol.svg"), std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"come"}, pictures), TextAnalysisOutcome::allRecognised);
  EXPECT_TRUE(folder.read("arbol.svg").ends_with("</svg>\n"));
}

TEST_F(PictureRun, SeveralSentencesNumberTheirFilesAndSkipTheUnrecognised) {
  const TreePictureRequest pictures{folder.file("arbol.svg"), folder.file("arbol.tex"), true, SvgColours::screen};
  // The second is not recognised and the third cannot be read: they count, but get no picture.
  EXPECT_EQ(run({"mi abuelo coge el abrigo", "el abuelo silba", "mi abuelo €", "coge el abrigo"}, pictures),
            TextAnalysisOutcome::someNotRecognised);
  EXPECT_TRUE(exists("arbol-1.svg"));
  EXPECT_TRUE(exists("arbol-1.tex"));
  EXPECT_FALSE(exists("arbol-2.svg"));
  EXPECT_FALSE(exists("arbol-3.svg"));
  EXPECT_FALSE(exists("arbol.svg"));
  EXPECT_NE(folder.read("arbol-4.svg").find("<title>coge el abrigo</title>"), std::string::npos);
  EXPECT_TRUE(folder.read("arbol-4.tex").starts_with("\\documentclass"));
  EXPECT_NE(folder.read("arbol-4.svg").find("<rect width=\""), std::string::npos);
}

TEST_F(PictureRun, FilesAreNumberedOnFromTheArgumentsAndBlankLinesAreNoSentences) {
  folder.write("frases.txt", "come\n\n   \nel € perro\ncoge el abrigo\n");
  const TreePictureRequest pictures{folder.file("arbol.svg"), std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"mi abuelo coge el abrigo"}, pictures, {"frases.txt", "-"}, "Juan se lava\n"),
            TextAnalysisOutcome::someNotRecognised);
  EXPECT_NE(folder.read("arbol-1.svg").find("<title>mi abuelo coge el abrigo</title>"), std::string::npos);
  EXPECT_NE(folder.read("arbol-2.svg").find("<title>come</title>"), std::string::npos);
  EXPECT_FALSE(exists("arbol-3.svg"));  // the line that cannot be read
  EXPECT_NE(folder.read("arbol-4.svg").find("<title>coge el abrigo</title>"), std::string::npos);
  EXPECT_NE(folder.read("arbol-5.svg").find("<title>Juan se lava</title>"), std::string::npos);
  EXPECT_FALSE(exists("arbol-6.svg"));
}

TEST_F(PictureRun, ASentenceFileNumbersEvenItsOnlyLine) {
  folder.write("frases.txt", "mi abuelo coge el abrigo\n");
  const TreePictureRequest pictures{folder.file("arbol.svg"), std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({}, pictures, {"frases.txt"}), TextAnalysisOutcome::allRecognised);
  EXPECT_TRUE(exists("arbol-1.svg"));
  EXPECT_FALSE(exists("arbol.svg"));
}

TEST_F(PictureRun, StandardOutputCarriesOnlyThePicturesAndTheAnalysesGoToErrors) {
  const TreePictureRequest pictures{"-", std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"mi abuelo coge el abrigo", "el abuelo silba", "mi abuelo €"}, pictures),
            TextAnalysisOutcome::someNotRecognised);
  EXPECT_TRUE(out.str().starts_with("<?xml ")) << out.str();
  EXPECT_TRUE(out.str().ends_with("</svg>\n"));
  EXPECT_EQ(out.str().find("<?xml ", 1), std::string::npos) << "one picture: the others have none";
  EXPECT_TRUE(errors.str().starts_with("Frase: mi abuelo coge el abrigo\n")) << errors.str();
  EXPECT_NE(errors.str().find("\n\nFrase: el abuelo silba\n"), std::string::npos);
  EXPECT_TRUE(errors.str().ends_with(
      "querval: frase 3: el carácter '€' (U+20AC) no está en la página de códigos 437\n"));
}

TEST_F(PictureRun, PicturesOnAStandardOutputThatFailsStopTheAnalysis) {
  out.setstate(std::ios::badbit);
  const TreePictureRequest pictures{"-", std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"come", "Juan se lava"}, pictures), TextAnalysisOutcome::writeFailed);
  EXPECT_EQ(errors.str().find("Juan"), std::string::npos) << errors.str();
}

TEST_F(PictureRun, AFileThatCannotBeWrittenIsReportedWithItsReasonAndTheRestGoesOn) {
  folder.makeFolder("carpeta");
  const std::string missing = folder.file("nada/arbol.svg");
  const TreePictureRequest pictures{missing, folder.file("carpeta"), false, std::nullopt};
  EXPECT_EQ(run({"come"}, pictures), TextAnalysisOutcome::pictureNotWritten);
  EXPECT_EQ(errors.str(), "querval: " + missing + ": No such file or directory\n" + "querval: " +
                              folder.file("carpeta") + ": Is a directory\n");
  EXPECT_TRUE(out.str().starts_with("Frase: come\n"));

  const TreePictureRequest oneMissing{missing, folder.file("arbol.tex"), false, std::nullopt};
  EXPECT_EQ(run({"come", "Juan se lava"}, oneMissing), TextAnalysisOutcome::pictureNotWritten);
  EXPECT_TRUE(exists("arbol-1.tex"));  // the other picture is still written
  EXPECT_TRUE(exists("arbol-2.tex"));  // and so are those of the next sentences
  EXPECT_NE(out.str().find("\n\nFrase: Juan se lava\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace querval
