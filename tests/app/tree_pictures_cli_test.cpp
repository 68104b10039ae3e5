// The picture options of the real program, run as a command in a temporary
// folder: files named inside the -C folder, pictures on standard output, and
// picture files that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/shell_command.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using namespace querval::test_support;

// Runs the built program in a process of its own, so that exit status, locale, working folder and
// descriptors are the real ones. The program starts in the temporary folder and is sent on to
// "trabajo", which shows whether a relative name is taken from the right one of the two.
class PictureCommandLine : public ::testing::Test {
 protected:
  // The tests name no vocabulary on the command line; this one lies in the folder they work in.
  PictureCommandLine() {
    folder.makeFolder("trabajo");
    folder.write("trabajo/analisis.len", smallVocabularyFile());
  }
  // Runs the program from the temporary folder, working in its folder "trabajo".
  ProgramRun run(std::vector<std::string> arguments, RunSetup setup = {}) {
    // Put in front of the test's own arguments. The vector is a copy, so the caller's list stays
    // as it was.
    arguments.insert(arguments.begin(), {"-C", "trabajo"});
    // Replaces any folder the caller has set, because "-C trabajo" is relative and only resolves
    // from here.
    setup.folder = folder.path();
    return runProgram(QUERVAL_BINARY, arguments, folder.path(), setup);
  }

  TemporaryFolder folder;
};

TEST_F(PictureCommandLine, SvgOfTheExampleIsWrittenInTheWorkingFolder) {
  const ProgramRun result = run({"--svg=arbol.svg", "mi abuelo coge el abrigo"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.starts_with("Frase: mi abuelo coge el abrigo\n"));
  EXPECT_EQ(shellStatus("xmllint --noout " + shellQuoted(folder.file("trabajo/arbol.svg"))), 0);
  EXPECT_NE(folder.read("trabajo/arbol.svg").find(">NÚCL</text>"), std::string::npos);
}

// The program takes the user's locale for the system's messages; numbers in
// the picture keep their decimal point all the same.
TEST_F(PictureCommandLine, SvgUnderASpanishLocaleIsValid) {
  RunSetup setup;
  // LC_ALL outranks LANG, so a value inherited from the tester's environment would hide the
  // Spanish locale. An empty LC_ALL counts as unset.
  setup.environment = {"LC_ALL=", "LANG=es_ES.UTF-8"};
  const ProgramRun result = run({"--svg=arbol.svg", "mi abuelo coge el abrigo"}, setup);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(shellStatus("xmllint --noout " + shellQuoted(folder.file("trabajo/arbol.svg"))), 0);
  const std::string svg = folder.read("trabajo/arbol.svg");
  // Spanish writes 1,5 for this number, so a width formatted by the locale would not be found.
  EXPECT_NE(svg.find("stroke-width=\"1.5\""), std::string::npos) << svg;
  EXPECT_EQ(svg.find(",\""), std::string::npos) << svg;
}

TEST_F(PictureCommandLine, StandaloneLatexOnStandardOutputAndTheAnalysisOnErrors) {
  const ProgramRun result = run({"--latex=-", "--latex-standalone", "mi abuelo coge el abrigo"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Starting with the preamble also shows that no line of the analysis came before it on standard
  // output.
  EXPECT_TRUE(result.out.starts_with("\\documentclass[border=5mm]{standalone}\n")) << result.out;
  EXPECT_TRUE(result.out.ends_with("\\end{document}\n"));
  EXPECT_TRUE(result.err.starts_with("Frase: mi abuelo coge el abrigo\n")) << result.err;
}

TEST_F(PictureCommandLine, PictureFilesThatCannotBeWrittenGiveStatusOne) {
  // Two sentences, so both names are numbered. "nada" does not exist, while the LaTeX files can be
  // written beside the failing SVG ones.
  const ProgramRun result = run({"--svg=nada/arbol.svg", "--latex=arbol.tex", "come", "Juan se lava"});
  EXPECT_EQ(result.status, 1);
  // The messages repeat the names relative to "trabajo", as the user typed them, with the number
  // added.
  EXPECT_EQ(result.err,
            "querval: nada/arbol-1.svg: No such file or directory\n"
            "querval: nada/arbol-2.svg: No such file or directory\n");
  EXPECT_NE(result.out.find("\n\nFrase: Juan se lava\n"), std::string::npos) << result.out;
  EXPECT_TRUE(folder.read("trabajo/arbol-2.tex").ends_with("\\end{forest}\n"));

  folder.makeFolder("trabajo/carpeta");
  const ProgramRun folderGiven = run({"--latex=carpeta", "come"});
  EXPECT_EQ(folderGiven.status, 1);
  EXPECT_EQ(folderGiven.err, "querval: carpeta: Is a directory\n");
}

// A picture that cannot be written whole (here past the file-size limit, as
// on a full disk) leaves no file at all, nor a temporary one; an old picture
// of that name stays as it was.
TEST_F(PictureCommandLine, APictureThatCannotBeWrittenWholeLeavesNoFile) {
  // The loop tries a name that is new and one that is taken, since a failure must leave the first
  // absent and the second unchanged.
  folder.write("trabajo/viejo.svg", "<svg/>");
  for (const std::string name : {"arbol.svg", "viejo.svg"}) {
    // Built by hand instead of through run() because ulimit must act in the shell that starts the
    // program. Passing the limit raises SIGXFSZ, which by default kills a process; status 1 and a
    // message show that the program got an error it could report. "errores" lies outside
    // "trabajo", so it stays out of the listing below.
    const std::string command = "cd " + shellQuoted(folder.path()) + " && ulimit -f 1 && " +
                                shellQuoted(QUERVAL_BINARY) + " -C trabajo --svg=" + name +
                                " 'mi abuelo coge el abrigo' >/dev/null 2>errores";
    EXPECT_EQ(shellStatus(command), 1);
    EXPECT_EQ(folder.read("errores"), "querval: " + name + ": File too large\n");
  }
  EXPECT_EQ(folder.read("trabajo/viejo.svg"), "<svg/>");
  // Lists the whole folder, which finds a leftover temporary file whatever its name. The iterator
  // gives no fixed order, hence the sort.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("trabajo")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"analisis.len", "viejo.svg"}));
}

// A name of an open descriptor is written straight: the file that standard
// output goes to is written, not replaced.
TEST_F(PictureCommandLine, DevStdoutIsWrittenStraight) {
  folder.write("salida.svg", "");
  // The word "struct" is needed, as stat is also the name of the function.
  struct stat before {};
  ::stat(folder.file("salida.svg").c_str(), &before);
  RunSetup setup;
  setup.output = folder.file("salida.svg");
  const ProgramRun result = run({"--svg=/dev/stdout", "come"}, setup);
  EXPECT_EQ(result.status, 0) << result.err;
  struct stat after {};
  ::stat(folder.file("salida.svg").c_str(), &after);
  // A new file renamed over the old one would have another inode number.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_NE(folder.read("salida.svg").find("</svg>"), std::string::npos);
}

TEST_F(PictureCommandLine, PicturesOnAFullStandardOutputGiveStatusTwo) {
  RunSetup setup;
  // On this Linux device every write fails with "No space left on device", so no disk has to be
  // filled.
  setup.output = "/dev/full";
  const ProgramRun result = run({"--svg=-", "come"}, setup);
  // A lost standard output gives 2, where a picture file that cannot be written gives 1.
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(result.err.starts_with("Frase: come\n")) << result.err;
  EXPECT_TRUE(result.err.ends_with("\nquerval: error al escribir la salida estándar: No space left on device\n"))
      << result.err;
}

TEST_F(PictureCommandLine, PictureNumbersArePaddedSoThatTheNamesSort) {
  std::vector<std::string> arguments{"--svg=arbol.svg"};
  // Twelve is enough to need two digits, and the same sentence can be repeated because the number
  // alone tells the files apart.
  for (int i = 0; i < 12; ++i) arguments.emplace_back("come");
  EXPECT_EQ(run(arguments).status, 0);
  EXPECT_TRUE(std::filesystem::exists(folder.file("trabajo/arbol-01.svg")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("trabajo/arbol-12.svg")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("trabajo/arbol-1.svg")));

  // Two lines, yet three digits: a sentence file sets the least width.
  folder.write("trabajo/frases.txt", "come\nJuan se lava\n");
  EXPECT_EQ(run({"--latex=arbol.tex", "-f", "frases.txt"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(folder.file("trabajo/arbol-001.tex")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("trabajo/arbol-002.tex")));
}

// The /CreationDate entries of the PDFs of the folder "trabajo", and how
// many PDFs there are.
std::pair<std::set<std::string>, int> pdfDateEntriesIn(const TemporaryFolder& folder) {
  std::set<std::string> entries;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("trabajo"))) {
    if (entry.path().extension() != ".pdf") continue;
    ++files;
    const std::string pdf = fileText(entry.path().string());
    const std::size_t at = pdf.find("/CreationDate (");
    entries.insert(at == std::string::npos ? "" : pdf.substr(at, pdf.find(')', at) - at + 1));
  }
  return {entries, files};
}

// The creation date as pdfinfo reads it from the PDF.
std::string pdfinfoDate(const TemporaryFolder& folder, const std::string& pdf) {
  const std::string info = folder.file("info");
  EXPECT_EQ(shellStatus("pdfinfo -isodates " + shellQuoted(folder.file(pdf)) + " >" + shellQuoted(info)), 0);
  const std::string text = folder.read("info");
  const std::size_t at = text.find("CreationDate:");
  if (at == std::string::npos) return "";
  const std::size_t start = text.find_first_not_of(' ', at + 13);
  return text.substr(start, text.find('\n', start) - start);
}

// Seconds between the date (UTC, as pdfinfo -isodates writes it) and now.
double secondsFromNow(const std::string& date) {
  std::tm parts{};
  std::istringstream(date) >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%S");
  return std::difftime(std::time(nullptr), timegm(&parts));
}

// The same pictures give the same bytes: every PDF of a run carries one
// date, whichever thread wrote it, and SOURCE_DATE_EPOCH fixes that date.
TEST_F(PictureCommandLine, EveryPdfOfARunCarriesOneDateWhichSourceDateEpochSets) {
  std::string sentences;
  for (int i = 0; i < 300; ++i) sentences += i % 2 ? "come\n" : "mi abuelo coge el abrigo\n";
  folder.write("trabajo/frases.txt", sentences);
  const struct {
    std::string variable;
    std::string date;  // empty: the moment of the run
  } cases[] = {{"SOURCE_DATE_EPOCH=1700000000", "2023-11-14T22:13:20Z"},
               {"SOURCE_DATE_EPOCH=mañana", ""},
               {"SOURCE_DATE_EPOCH=", ""},
               {"SOURCE_DATE_EPOCH", ""}};  // a name alone: not set
  for (const auto& [variable, date] : cases) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("trabajo")))
      if (entry.path().extension() == ".pdf") std::filesystem::remove(entry.path());
    RunSetup setup;
    setup.environment = {"LC_ALL=C", variable};
    const ProgramRun result = run({"--jobs=4", "--pdf=arbol.pdf", "-f", "frases.txt"}, setup);
    EXPECT_EQ(result.status, 0) << variable << result.err;
    const auto [entries, files] = pdfDateEntriesIn(folder);
    EXPECT_EQ(files, 300) << variable;
    ASSERT_EQ(entries.size(), 1u) << variable;
    EXPECT_NE(*entries.begin(), "") << variable;
    const std::string read = pdfinfoDate(folder, "trabajo/arbol-300.pdf");
    if (!date.empty()) EXPECT_EQ(read, date) << variable;
    else EXPECT_LT(std::abs(secondsFromNow(read)), 600) << variable << ": " << read;
  }
}

TEST_F(PictureCommandLine, PngAndPdfAreWrittenInAnyLocaleAndOnStandardOutput) {
  RunSetup setup;
  setup.environment = {"LC_ALL=es_ES.UTF-8"};
  // The scale is written with a point under a locale that uses the comma, so both reading the
  // option and writing the PDF are tested.
  const ProgramRun files =
      run({"--png=arbol.png", "--pdf=arbol.pdf", "--picture-scale=1.5", "mi abuelo coge el abrigo"}, setup);
  EXPECT_EQ(files.status, 0) << files.err;
  EXPECT_TRUE(folder.read("trabajo/arbol.png").starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_TRUE(folder.read("trabajo/arbol.pdf").starts_with("%PDF-"));
  // Finding the word shows that the PDF holds real text and not just drawn shapes. The status is
  // that of grep, the last command of the pipe.
  EXPECT_EQ(shellStatus("pdftotext " + shellQuoted(folder.file("trabajo/arbol.pdf")) + " - | grep -q abuelo"), 0);
  // 363 by 220 units, three quarters of a point each, times 1.5: with points, not commas.
  EXPECT_EQ(shellStatus("pdfinfo " + shellQuoted(folder.file("trabajo/arbol.pdf")) +
                        " | grep -q 'Page size: *408.375 x 247.5 pts'"),
            0);

  const ProgramRun out = run({"--png=-", "come"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_TRUE(out.out.starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_TRUE(out.err.starts_with("Frase: come\n"));
}

TEST_F(PictureCommandLine, BadPictureOptionIsAUsageError) {
  const ProgramRun result = run({"--svg=a.svg", "--svg-colors=gris", "mi abuelo"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "querval: argumento 'gris' no válido para '--svg-colors'; valores válidos: 'print', 'screen', 'mono'\n"
            "Prueba 'querval --help' para más información.\n");
  // Nothing on standard output: the bad value is refused before any sentence is analysed.
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace querval
