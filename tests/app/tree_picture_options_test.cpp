// The picture options on the command line, the numbered file names, and the
// pictures that an analysis from the command line writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/text_analysis.h"
#include "app/tree_pictures.h"
#include "temporary_folder.h"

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
    OptionsCase{{"--latex=arbol.tex", "-f", "frases.txt"},               none,        "arbol.tex", false, none,    ""},
    OptionsCase{{"--latex=a.tex", "--latex-standalone", "--svg=a.svg", "come"}, "a.svg", "a.tex", true, none,    ""},
    OptionsCase{{"--svg=b.svg", "--svg=a.svg", "come"},                  "a.svg",     none,        false, none,    ""},
    OptionsCase{{"--svg-colors=gris", "--svg=a.svg", "come"},            none,        none,        false, none,
                "invalid argument 'gris' for '--svg-colors' (valid arguments: 'print', 'screen')"},
    OptionsCase{{"--svg=", "come"},                                      none,        none,        false, none,
                "option '--svg' needs a file name"},
    OptionsCase{{"--latex=", "come"},                                    none,        none,        false, none,
                "option '--latex' needs a file name"},
    OptionsCase{{"--latex-standalone", "come"},                          none,        none,        false, none,
                "option '--latex-standalone' needs '--latex'"},
    OptionsCase{{"--svg-colors=screen", "--latex=a.tex", "come"},        none,        none,        false, none,
                "option '--svg-colors' needs '--svg'"},
    OptionsCase{{"--svg=a.svg"},                                         none,        none,        false, none,
                "options '--svg' and '--latex' need a sentence or '--sentence-file'"},
    OptionsCase{{"--latex-standalone=yes", "come"},                      none,        none,        false, none,
                "option '--latex-standalone' doesn't allow an argument"},
    OptionsCase{{"come", "--svg"},                                       none,        none,        false, none,
                "option '--svg' requires an argument"}));

TEST(PictureOptionsHelp, NamesEveryPictureOption) {
  for (const std::string_view option : {"--svg=FILE", "--svg-colors=COLORS", "--latex=FILE", "--latex-standalone"})
    EXPECT_NE(helpText().find(option), std::string_view::npos) << option;
}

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
  PictureRun() {
    folder.write("v.len",
                 "art(\"mi\")\r\nart(\"el\")\r\nsust(\"abuelo\")\r\nsust(\"abrigo\")\r\n"
                 "verb(\"coger\")\r\nverb(\"cog\")\r\nverb(\"no_cog\")\r\n");
  }

  TextAnalysisOutcome run(std::vector<std::string> sentences, const TreePictureRequest& pictures,
                          std::vector<std::string> files = {}) {
    for (std::string& file : files) file = folder.file(file);
    std::istringstream in;
    out.str("");
    errors.str("");
    const TextAnalysisRequest request{folder.file("v.len"), std::move(sentences), std::move(files), false};
    return runTextAnalysis(request, in, out, errors, pictures);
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

TEST_F(PictureRun, ASentenceFileNumbersEvenItsOnlyLine) {
  folder.write("frases.txt", "mi abuelo coge el abrigo\n");
  const TreePictureRequest pictures{folder.file("arbol.svg"), std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({}, pictures, {"frases.txt"}), TextAnalysisOutcome::allRecognised);
  EXPECT_TRUE(exists("arbol-1.svg"));
  EXPECT_FALSE(exists("arbol.svg"));
}

TEST_F(PictureRun, StandardOutputCarriesOnlyThePicturesAndTheAnalysesGoToErrors) {
  const TreePictureRequest pictures{"-", std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"mi abuelo coge el abrigo", "el abuelo silba"}, pictures), TextAnalysisOutcome::someNotRecognised);
  EXPECT_TRUE(out.str().starts_with("<?xml ")) << out.str();
  EXPECT_TRUE(out.str().ends_with("</svg>\n"));
  EXPECT_EQ(out.str().find("<?xml ", 1), std::string::npos) << "one picture: the second sentence has none";
  EXPECT_TRUE(errors.str().starts_with("Frase: mi abuelo coge el abrigo\n")) << errors.str();
  EXPECT_NE(errors.str().find("\n\nFrase: el abuelo silba\n"), std::string::npos);
}

TEST_F(PictureRun, AFileThatCannotBeWrittenIsReported) {
  const std::string name = folder.file("nada/arbol.svg");
  const TreePictureRequest pictures{name, folder.file("arbol.tex"), false, std::nullopt};
  EXPECT_EQ(run({"mi abuelo coge el abrigo"}, pictures), TextAnalysisOutcome::someNotRecognised);
  EXPECT_EQ(errors.str(), "querval: cannot write the picture '" + name + "'\n");
  EXPECT_TRUE(exists("arbol.tex"));  // the other picture is still written
}

}  // namespace
}  // namespace querval
