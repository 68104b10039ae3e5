// The picture options on the command line, the numbered file names, and the
// pictures that an analysis from the command line writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/text_analysis_run.h"
#include "pictures/tree_pictures.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"
#include "system/input_file.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

// --- Options -------------------------------------------------------------------

// The command line the arguments give; nothing when they are refused, which
// they must be with exactly `error` when it is not empty.
std::optional<CommandLine> parsedUnlessRefused(const std::vector<std::string_view>& arguments,
                                               const std::string& error) {
  // Both option tables go through here. A row with an error ends in this helper and returns
  // nothing, so the caller compares fields just for accepted rows.
  auto result = parseCommandLine(arguments);
  if (!error.empty()) {
    const auto* usage = std::get_if<UsageError>(&result);
    // When the parser accepts arguments that should be refused, "(accepted)" takes the place of
    // the message, so the failure says what happened and no null pointer is read.
    EXPECT_EQ(usage ? usage->message : "(accepted)", error);
    return std::nullopt;
  }
  auto* line = std::get_if<CommandLine>(&result);
  // GoogleTest evaluates the streamed part only when the expectation fails. That matters here,
  // because std::get throws if the result holds a command line instead of a usage error.
  EXPECT_NE(line, nullptr) << std::get<UsageError>(result).message;
  if (!line) return std::nullopt;
  // `result` is local and ends with this call, so its command line can be moved out instead of
  // copied.
  return std::move(*line);
}

// In a row with an error the expected fields are not looked at and just fill their places. In an
// accepted row an empty optional means that the option was not given.
struct OptionsCase {
  std::vector<std::string_view> arguments;
  std::optional<std::string> svg, latex;
  bool standalone;
  std::optional<PictureColours> colours;
  std::string error;  // the usage message, or empty
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row by its
// arguments. It must stay in the same namespace as the struct, or the row is printed as raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* out) {
  for (const std::string_view argument : c.arguments) *out << argument << " ";
}

class PictureOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(PictureOptions, AreReadOrRefused) {
  const OptionsCase& c = GetParam();
  const auto line = parsedUnlessRefused(c.arguments, c.error);
  if (!line) return;
  // The optionals are compared whole, so an absent option differs from one with an empty value.
  // Colours that were not asked for stay unset in the parsed line; the default is settled later,
  // when the picture is written.
  EXPECT_EQ(line->pictures.svgFile, c.svg);
  EXPECT_EQ(line->pictures.latexFile, c.latex);
  EXPECT_EQ(line->pictures.latexStandalone, c.standalone);
  EXPECT_EQ(line->pictures.colours, c.colours);
}

// Converts to an empty optional of whatever type a column has, so one short word fills the cells
// of both tables. The rows also show that the last of two equal options wins: "--svg=b.svg"
// followed by "--svg=a.svg" gives "a.svg". A wrong colour is reported under the option name as
// typed, but "--svg-colors" without a fitting picture is reported as "--picture-colors".
const std::nullopt_t none = std::nullopt;
constexpr auto kScreen = PictureColours::screen;
constexpr auto kPrint = PictureColours::print;

// clang-format off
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
                "argumento 'gris' no válido para '--svg-colors'; valores válidos: 'print', 'screen', 'mono'"},
    OptionsCase{{"--svg=", "come"},                                      none,        none,        false, none,
                "la opción '--svg' necesita un nombre de archivo"},
    OptionsCase{{"--latex=", "come"},                                    none,        none,        false, none,
                "la opción '--latex' necesita un nombre de archivo"},
    OptionsCase{{"--latex-standalone", "come"},                          none,        none,        false, none,
                "la opción '--latex-standalone' solo sirve con '--latex'"},
    OptionsCase{{"--latex-standalone"},                                  none,        none,        false, none,
                "la opción '--latex-standalone' solo sirve con '--latex'"},
    OptionsCase{{"--svg-colors=screen", "--latex=a.tex", "come"},        none,        none,        false, none,
                "la opción '--picture-colors' solo sirve con '--svg', '--png' o '--pdf'"},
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
// clang-format on

// The options of the pictures drawn from the layout: their files, look and size.
struct LookCase {
  // Kept apart from OptionsCase so that neither table needs columns for the other's options. A row
  // may still use "--svg" or "--latex" to make its look options valid, without checking their file
  // names.
  std::vector<std::string_view> arguments;
  std::optional<std::string> png, pdf;
  std::optional<PictureColours> colours;
  std::optional<double> scale;
  bool worksheet;
  std::string error;  // the usage message, or empty
};

void PrintTo(const LookCase& c, std::ostream* out) {
  for (const std::string_view argument : c.arguments) *out << argument << " ";
}

class PictureLookOptions : public ::testing::TestWithParam<LookCase> {};

TEST_P(PictureLookOptions, AreReadOrRefused) {
  const LookCase& c = GetParam();
  const auto line = parsedUnlessRefused(c.arguments, c.error);
  if (!line) return;
  EXPECT_EQ(line->pictures.pngFile, c.png);
  EXPECT_EQ(line->pictures.pdfFile, c.pdf);
  EXPECT_EQ(line->pictures.colours, c.colours);
  // Compared exactly, not within a tolerance: the text "0.1" has to give the same double as the
  // literal 0.1 in the table.
  EXPECT_EQ(line->pictures.scale, c.scale);
  EXPECT_EQ(line->pictures.worksheet, c.worksheet);
}

constexpr auto kMono = PictureColours::mono;
// The end of the message, starting with the quote that closes the refused value: "argumento '1,5"
// + kBadScale makes the whole text. It is a std::string because two character pointers cannot be
// added. Both ends of the range are accepted, 0.1 and 10, while 0 and 10.5 are refused, and so is
// "nan", which compares as neither too small nor too large.
const std::string kBadScale = "' no válido para '--picture-scale'; valores válidos: de 0.1 a 10";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PictureLookOptions, ::testing::Values(
    //        arguments                                                  png      pdf      colours scale work  error
    LookCase{{"--png=a.png", "come"},                                    "a.png", none,    none,   none, false, ""},
    LookCase{{"--pdf", "a.pdf", "--png=-", "come"},                      "-",     "a.pdf", none,   none, false, ""},
    LookCase{{"--pdf=a.pdf", "--picture-colors=mono", "come"},           none,    "a.pdf", kMono,  none, false, ""},
    LookCase{{"--png=a.png", "--svg-colors=mono", "come"},               "a.png", none,    kMono,  none, false, ""},
    LookCase{{"--png=a.png", "--picture-scale=2", "come"},               "a.png", none,    none,   2.0,  false, ""},
    LookCase{{"--svg=a.svg", "--picture-scale", "0.5", "come"},          none,    none,    none,   0.5,  false, ""},
    LookCase{{"--svg=a.svg", "--picture-s=10", "come"},                  none,    none,    none,   10.0, false, ""},
    LookCase{{"--svg=a.svg", "--picture-scale=0.1", "come"},             none,    none,    none,   0.1,  false, ""},
    LookCase{{"--latex=a.tex", "--worksheet", "come"},                   none,    none,    none,   none, true,  ""},
    LookCase{{"--pdf=a.pdf", "--work", "come"},                          none,    "a.pdf", none,   none, true,  ""},
    LookCase{{"--png=", "come"},                                         none,    none,    none,   none, false,
             "la opción '--png' necesita un nombre de archivo"},
    LookCase{{"--pdf=a.pdf"},                                            none,    none,    none,   none, false,
             "la opción '--pdf' solo sirve con FRASE o con '--sentence-file'"},
    LookCase{{"--png=a.png", "--picture-colors=gris", "come"},           none,    none,    none,   none, false,
             "argumento 'gris' no válido para '--picture-colors'; valores válidos: 'print', 'screen', 'mono'"},
    LookCase{{"--latex=a.tex", "--picture-colors=mono", "come"},         none,    none,    none,   none, false,
             "la opción '--picture-colors' solo sirve con '--svg', '--png' o '--pdf'"},
    LookCase{{"--latex=a.tex", "--picture-scale=2", "come"},             none,    none,    none,   none, false,
             "la opción '--picture-scale' solo sirve con '--svg', '--png' o '--pdf'"},
    LookCase{{"--worksheet", "come"},                                    none,    none,    none,   none, false,
             "la opción '--worksheet' solo sirve con '--svg', '--png', '--pdf', '--latex' o '--hoja'"},
    // A decimal point whatever the locale, and nothing around the number.
    LookCase{{"--png=a.png", "--picture-scale=1,5", "come"},             none,    none,    none,   none, false,
             "argumento '1,5" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale= 2", "come"},              none,    none,    none,   none, false,
             "argumento ' 2" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale=2x", "come"},              none,    none,    none,   none, false,
             "argumento '2x" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale=", "come"},                none,    none,    none,   none, false,
             "argumento '" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale=0", "come"},               none,    none,    none,   none, false,
             "argumento '0" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale=10.5", "come"},            none,    none,    none,   none, false,
             "argumento '10.5" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale=-2", "come"},              none,    none,    none,   none, false,
             "argumento '-2" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale=nan", "come"},             none,    none,    none,   none, false,
             "argumento 'nan" + kBadScale},
    LookCase{{"--png=a.png", "--picture-scale=inf", "come"},             none,    none,    none,   none, false,
             "argumento 'inf" + kBadScale}));
// clang-format on

// --- File names ------------------------------------------------------------------

TEST(PictureFileNames, GetTheNumberBeforeTheExtension) {
  // The number goes before the last dot of the name proper, so "arbol.de.juan.tex" keeps its inner
  // dots. If that dot is missing, or is the first character of the name, the number goes to the
  // end. "-" comes back unchanged, since it means standard output and not a file.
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
  for (const auto& [name, numbered] : cases) EXPECT_EQ(numberedFileName(name, {2, 1}), numbered) << name;
}

TEST(PictureFileNames, ArePaddedWithZerosToTheirDigits) {
  // The first value is the number and the second its least width: {7, 3} gives "007". The zeros
  // make an alphabetical listing follow the order of the sentences. A number too long for the
  // width is written in full, never cut, so 1234 does not clash with another name.
  const std::vector<std::pair<PictureNumber, std::string>> cases = {
      {{1, 2}, "arbol-01.svg"},    {{12, 2}, "arbol-12.svg"},     {{7, 3}, "arbol-007.svg"},
      {{123, 3}, "arbol-123.svg"}, {{1234, 3}, "arbol-1234.svg"},  // past the width the number grows
  };
  for (const auto& [number, numbered] : cases) EXPECT_EQ(numberedFileName("arbol.svg", number), numbered);
}

TEST(PictureFileNames, AreNumberedWhenSeveralSentencesMayComeToTheWidthOfTheirCount) {
  struct Case {
    std::size_t arguments, files;
    int digits;
  };
  // 0 digits means that the name is used as given. Without files the width is that of the count,
  // so 9 sentences need 1 digit and 10 need 2. With a file the number of sentences is not known
  // from the arguments, so the width is at least 3, and it is more only when the arguments alone
  // need it, as 1000 do.
  const Case cases[] = {
      // clang-format off
      {0, 0, 0},   {1, 0, 0},     // one sentence: its name as given
      {2, 0, 1},   {9, 0, 1},   {10, 0, 2}, {12, 0, 2}, {100, 0, 3},
      {0, 1, 3},   {1, 1, 3},   {12, 2, 3},  // a file may hold any number of lines
      {1000, 1, 4},
      // clang-format on
  };
  for (const Case& c : cases)
    EXPECT_EQ(pictureNumberDigits(c.arguments, c.files), c.digits) << c.arguments << " " << c.files;
}

// --- Writing them --------------------------------------------------------------

class PictureRun : public ::testing::Test {
 protected:
  // The vocabulary is written once for each test, while run() may be called several times on it.
  // Pictures of an earlier run stay in the folder, so a second run in the same test needs other
  // names to prove anything.
  PictureRun() { folder.write("v.len", test_support::smallVocabularyFile()); }

  // `input` is what "-" reads.
  TextAnalysisOutcome run(std::vector<std::string> sentences, const TreePictureRequest& pictures,
                          std::vector<std::string> files = {}, const std::string& input = "") {
    // The names in `files` are placed in the folder here, but those in `pictures` are used as they
    // come, so a test has to build them with folder.file() itself.
    for (std::string& file : files)
      if (file != "-") file = folder.file(file);
    folder.write("standard-input", input);
    const InputFile in(folder.file("standard-input"));
    // str("") empties the text but leaves the stream's state flags alone. A test can therefore set
    // badbit on `out` before run() and have it still in force during the analysis.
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
  // The members are, in order, the SVG file, the LaTeX file, whether the LaTeX is a document of
  // its own, and the colours. No colours are asked for here, which leaves the choice to the
  // default.
  const TreePictureRequest pictures{folder.file("arbol.svg"), folder.file("arbol.tex"), false, std::nullopt};
  EXPECT_EQ(run({"mi abuelo coge el abrigo"}, pictures), TextAnalysisOutcome::allRecognised);
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(out.str().starts_with("Frase: mi abuelo coge el abrigo\n"));  // the analysis as without pictures
  const std::string svg = folder.read("arbol.svg");
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg;
  EXPECT_NE(svg.find("<title>mi abuelo coge el abrigo</title>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#FFFFFF\""), std::string::npos);  // for print by default
  const std::string latex = folder.read("arbol.tex");
  // With standalone false the file holds just the tree, ready to be included in another document:
  // a comment line with the sentence, then the forest environment. With standalone true it starts
  // with \documentclass instead.
  EXPECT_TRUE(latex.starts_with("% mi abuelo coge el abrigo\n\\begin{forest}\n[{mi abuelo coge el abrigo}\n")) << latex;
}

TEST_F(PictureRun, AnExistingFileIsReplaced) {
  // Far longer than the picture, so if the file were overwritten without being cut to its new
  // length, some of the old text would remain after the closing tag and the check on the ending
  // would fail.
  folder.write("arbol.svg", std::string(100000, 'x'));
  const TreePictureRequest pictures{folder.file("arbol.svg"), std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"come"}, pictures), TextAnalysisOutcome::allRecognised);
  EXPECT_TRUE(folder.read("arbol.svg").ends_with("</svg>\n"));
}

TEST_F(PictureRun, SeveralSentencesNumberTheirFilesAndSkipTheUnrecognised) {
  const TreePictureRequest pictures{folder.file("arbol.svg"), folder.file("arbol.tex"), true, PictureColours::screen};
  // The second is not recognised and the third cannot be read: they count, but get no picture.
  EXPECT_EQ(run({"mi abuelo coge el abrigo", "el abuelo silba", "mi abuelo €", "coge el abrigo"}, pictures),
            TextAnalysisOutcome::someNotRecognised);
  EXPECT_TRUE(exists("arbol-1.svg"));
  EXPECT_TRUE(exists("arbol-1.tex"));
  EXPECT_FALSE(exists("arbol-2.svg"));
  EXPECT_FALSE(exists("arbol-3.svg"));
  // As soon as numbers are in use, the name without one is not written at all.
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
  EXPECT_NE(folder.read("arbol-001.svg").find("<title>mi abuelo coge el abrigo</title>"), std::string::npos);
  EXPECT_NE(folder.read("arbol-002.svg").find("<title>come</title>"), std::string::npos);
  EXPECT_FALSE(exists("arbol-003.svg"));  // the line that cannot be read
  EXPECT_NE(folder.read("arbol-004.svg").find("<title>coge el abrigo</title>"), std::string::npos);
  EXPECT_NE(folder.read("arbol-005.svg").find("<title>Juan se lava</title>"), std::string::npos);
  EXPECT_FALSE(exists("arbol-006.svg"));
}

TEST_F(PictureRun, ASentenceFileNumbersEvenItsOnlyLine) {
  folder.write("frases.txt", "mi abuelo coge el abrigo\n");
  const TreePictureRequest pictures{folder.file("arbol.svg"), std::nullopt, false, std::nullopt};
  // The width is fixed from the number of files and not from their contents, so the names do not
  // depend on how many lines a file turns out to hold.
  EXPECT_EQ(run({}, pictures, {"frases.txt"}), TextAnalysisOutcome::allRecognised);
  EXPECT_TRUE(exists("arbol-001.svg"));
  EXPECT_FALSE(exists("arbol.svg"));
}

TEST_F(PictureRun, StandardOutputCarriesOnlyThePicturesAndTheAnalysesGoToErrors) {
  // With "-" the picture takes over the output stream, and the analyses move to the error stream
  // so that the output can be piped on as a picture.
  const TreePictureRequest pictures{"-", std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"mi abuelo coge el abrigo", "el abuelo silba", "mi abuelo €"}, pictures),
            TextAnalysisOutcome::someNotRecognised);
  EXPECT_TRUE(out.str().starts_with("<?xml ")) << out.str();
  EXPECT_TRUE(out.str().ends_with("</svg>\n"));
  // Searching from position 1 passes over the header at the very start, so a match would mean a
  // second picture.
  EXPECT_EQ(out.str().find("<?xml ", 1), std::string::npos) << "one picture: the others have none";
  EXPECT_TRUE(errors.str().starts_with("Frase: mi abuelo coge el abrigo\n")) << errors.str();
  EXPECT_NE(errors.str().find("\n\nFrase: el abuelo silba\n"), std::string::npos);
  // A sentence given as an argument has no file or line, so its problem is reported by its place
  // among the sentences, here 3. It shares the stream with the analyses and comes last, in the
  // order of the sentences.
  EXPECT_TRUE(
      errors.str().ends_with("querval: frase 3: el carácter '€' (U+20AC) no está en la página de códigos 437\n"));
}

TEST_F(PictureRun, PicturesOnAStandardOutputThatFailsStopTheAnalysis) {
  out.setstate(std::ios::badbit);
  const TreePictureRequest pictures{"-", std::nullopt, false, std::nullopt};
  EXPECT_EQ(run({"come", "Juan se lava"}, pictures), TextAnalysisOutcome::writeFailed);
  // The analyses go to the error stream in this mode, so the absence of "Juan" there shows that
  // the second sentence was not begun after the first picture failed.
  EXPECT_EQ(errors.str().find("Juan"), std::string::npos) << errors.str();
}

TEST_F(PictureRun, AFileThatCannotBeWrittenIsReportedWithItsReasonAndTheRestGoesOn) {
  // Gives two different reasons for failing: one picture lies in a folder that does not exist, and
  // the other's name is already taken by a folder. The missing folder is not created for the
  // picture.
  folder.makeFolder("carpeta");
  const std::string missing = folder.file("nada/arbol.svg");
  const TreePictureRequest pictures{missing, folder.file("carpeta"), false, std::nullopt};
  // The sentence is recognised, but the outcome reports the failed picture instead. Each file gets
  // its own line, the SVG first, and the analysis is still printed.
  EXPECT_EQ(run({"come"}, pictures), TextAnalysisOutcome::pictureNotWritten);
  EXPECT_EQ(errors.str(), "querval: " + missing + ": No such file or directory\n" +
                              "querval: " + folder.file("carpeta") + ": Is a directory\n");
  EXPECT_TRUE(out.str().starts_with("Frase: come\n"));

  // Two sentences now, so the names are numbered with one digit. The failing SVG is tried together
  // with a LaTeX file that can be written, to show that one failure holds back neither the other
  // picture nor the next sentence.
  const TreePictureRequest oneMissing{missing, folder.file("arbol.tex"), false, std::nullopt};
  EXPECT_EQ(run({"come", "Juan se lava"}, oneMissing), TextAnalysisOutcome::pictureNotWritten);
  EXPECT_TRUE(exists("arbol-1.tex"));  // the other picture is still written
  EXPECT_TRUE(exists("arbol-2.tex"));  // and so are those of the next sentences
  EXPECT_NE(out.str().find("\n\nFrase: Juan se lava\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace querval
