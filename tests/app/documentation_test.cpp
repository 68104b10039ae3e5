// The help, the manual page and the README describe the same program: every
// option of the command line's table, the bounds of a sentence, the escapes
// of the bracket notation and the numbering of the tree pictures are in each.
// The address for problems, the licence and the packages are the same in the
// help, the page, the README, the Makefile and the Debian package; the
// README's and the page's examples run as written.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/text_analysis.h"
#include "program_run.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::fileText;

// How the page writes a name: every hyphen as "\-".
std::string inManualPage(std::string_view text) {
  std::string escaped;
  for (const char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

// Whether the text names the option itself, not only a longer one that
// starts with it ("--svg" in "--svg-colors", "\-\-svg" in "\-\-svg\-colors").
bool namesOption(const std::string& text, const std::string& name) {
  for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::string_view next = std::string_view(text).substr(at + name.size());
    const bool longer = !next.empty() && (std::isalnum(static_cast<unsigned char>(next[0])) || next[0] == '-' ||
                                          next.starts_with("\\-"));
    if (!longer) return true;
  }
  return false;
}

// The manual pages: the default one in English, the Spanish one under the
// Spanish locale's folder; the headings of their sections.
struct ManualPage {
  const char* file;
  const char* options;
  const char* bugs;
  const char* authors;
  const char* writing;
};
constexpr ManualPage kManualPages[] = {
    {SOURCE_FOLDER "/man/querval.1", "OPTIONS", "BUGS", "AUTHORS", "\"WRITING SENTENCES\""},
    {SOURCE_FOLDER "/man/es/querval.1", "OPCIONES", "ERRORES", "AUTORES", "\"C\\['O]MO SE ESCRIBEN LAS FRASES\""}};
constexpr const char* kSpanishPage = SOURCE_FOLDER "/man/es/querval.1";

std::string section(const std::string& page, const std::string& heading) {
  const std::size_t start = page.find("\n.SH " + heading + "\n");
  if (start == std::string::npos) return "";
  return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

TEST(Documentation, EveryOptionIsInTheManualPagesAndTheReadme) {
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  ASSERT_FALSE(readme.empty());
  for (const OptionRow& option : commandLineOptions()) {
    const std::string longName = "--" + std::string(option.longName);
    EXPECT_TRUE(namesOption(readme, "`" + longName)) << longName << " in the README";
    if (option.shortName == 0) continue;
    EXPECT_NE(readme.find(std::string("`-") + option.shortName), std::string::npos) << option.shortName;
  }
  for (const ManualPage& manual : kManualPages) {
    const std::string options = section(fileText(manual.file), manual.options);
    ASSERT_FALSE(options.empty()) << manual.file;
    for (const OptionRow& option : commandLineOptions()) {
      const std::string longName = "--" + std::string(option.longName);
      EXPECT_TRUE(namesOption(options, inManualPage(longName))) << longName << " in " << manual.file;
      if (option.shortName == 0) continue;
      const std::string shortName{'-', option.shortName};
      EXPECT_NE(options.find(inManualPage(shortName) + " "), std::string::npos) << shortName << " in " << manual.file;
    }
  }
}

TEST(Documentation, TheBoundsAndTheEscapesAreTheSameEverywhere) {
  const std::string page = fileText(kSpanishPage);
  const std::string english = fileText(kManualPages[0].file);
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  const std::string words = std::to_string(kMaxSentenceWords), characters = std::to_string(kMaxSentenceCharacters);
  EXPECT_NE(page.find("m\\['a]s de " + words + " palabras o de m\\['a]s de " + characters + " caracteres"),
            std::string::npos);
  EXPECT_NE(english.find("more than " + words + " words or more than " + characters + " characters"),
            std::string::npos);
  EXPECT_NE(readme.find(words + " words or " + characters + " characters"), std::string::npos);
  for (const ManualPage& manual : kManualPages)
    EXPECT_NE(fileText(manual.file).find("iconv \\-f UTF\\-8 \\-t CP437"), std::string::npos) << manual.file;
  EXPECT_NE(readme.find("iconv -f UTF-8 -t CP437"), std::string::npos);
  EXPECT_NE(readme.find(R"(leaf_pattern=r"(?:\\.|[^\s\[\]\\])+")"), std::string::npos);
}

TEST(Documentation, ThePictureNumberingAndColoursAreTheSameEverywhere) {
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  const std::string& help = helpText();
  for (const std::string_view text : {"arbol-01.svg", "arbol-12.svg", "arbol-001.svg"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text << " in the help";
    for (const ManualPage& manual : kManualPages)
      EXPECT_NE(fileText(manual.file).find(inManualPage(text)), std::string::npos) << text << " in " << manual.file;
    EXPECT_NE(readme.find(text), std::string::npos) << text << " in the README";
  }
  for (const std::string colours : {"print", "screen", "mono"}) {
    EXPECT_NE(help.find(std::string("'").append(colours).append("'")), std::string::npos) << colours << " in the help";
    for (const ManualPage& manual : kManualPages)
      EXPECT_NE(fileText(manual.file).find(std::string(".B ").append(colours).append("\n")), std::string::npos)
          << colours << " in " << manual.file;
    EXPECT_NE(readme.find(std::string("`--picture-colors=").append(colours)), std::string::npos)
        << colours << " in the README";
  }
}

// The text between the first `from` and the next `to` after it; empty when
// either is missing.
std::string between(const std::string& text, std::string_view from, std::string_view to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return "";
  const std::size_t end = text.find(to, start + from.size());
  if (end == std::string::npos) return "";
  return text.substr(start + from.size(), end - start - from.size());
}

std::set<std::string> wordsOf(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

test_support::ProgramRun runShell(const std::string& script, const test_support::TemporaryFolder& folder) {
  test_support::RunSetup setup;
  setup.folder = folder.path();
  folder.makeFolder("scratch");
  return test_support::runProgram("/bin/bash", {"-euo", "pipefail", "-c", script}, folder.file("scratch"), setup);
}

TEST(Documentation, TheManualPagesHaveAFullDateAndTheirSections) {
  for (const ManualPage& manual : kManualPages) {
    const std::string page = fileText(manual.file);
    EXPECT_TRUE(std::regex_search(page, std::regex(R"(\n\.TH QUERVAL 1 \d{4}-\d{2}-\d{2} )"))) << manual.file;
    for (const char* heading : {manual.bugs, manual.authors, manual.writing})
      EXPECT_FALSE(section(page, heading).empty()) << heading << " in " << manual.file;
  }
}

// The project has no address of its own for reports: the help and the
// pages tell the user to give what a report needs to whoever looks after
// their copy, and name no address. debian/control must name a maintainer
// with an address; its comment says that it is a placeholder.
TEST(Documentation, NoAddressForProblemsIsGivenThatNobodyReads) {
  const std::string& help = helpText();
  EXPECT_NE(help.find("a quien mantiene tu copia del programa"), std::string::npos) << help;
  EXPECT_EQ(help.find('@'), std::string::npos) << help;
  EXPECT_NE(section(fileText(kSpanishPage), "ERRORES").find("a quien mantiene tu copia del programa"),
            std::string::npos);
  EXPECT_NE(section(fileText(kManualPages[0].file), "BUGS").find("to whoever looks after your copy"),
            std::string::npos);
  for (const ManualPage& manual : kManualPages)
    EXPECT_EQ(fileText(manual.file).find('@'), std::string::npos) << manual.file;
  const std::string control = fileText(SOURCE_FOLDER "/debian/control");
  const std::string address = between(control, "\nMaintainer: QUERVAL authors <", ">\n");
  ASSERT_FALSE(address.empty());
  EXPECT_NE(control.find("# The maintainer's address is a placeholder"), std::string::npos);
  EXPECT_NE(fileText(SOURCE_FOLDER "/debian/changelog").find("<" + address + ">"), std::string::npos);
}

// --version's licence is the LICENSE file, and the package's copyright file
// holds the same text.
TEST(Documentation, TheLicenceIsTheOneTheVersionNames) {
  const std::string licence = fileText(SOURCE_FOLDER "/LICENSE");
  const std::string version(versionText());
  EXPECT_NE(version.find("Licencia MIT"), std::string::npos);
  EXPECT_TRUE(licence.starts_with("MIT License\n\n"));
  const std::string holder = between(version, "Copyright (C) ", ".\n");
  ASSERT_FALSE(holder.empty());
  EXPECT_NE(licence.find("\nCopyright (C) " + holder + "\n"), std::string::npos) << holder;

  const std::string copyright = fileText(SOURCE_FOLDER "/debian/copyright");
  EXPECT_NE(copyright.find("\nCopyright: " + holder + "\nLicense: Expat\n"), std::string::npos);
  std::string text;  // the licence of the copyright file, its lines unindented
  std::istringstream lines(copyright.substr(copyright.find("License: Expat\n") + 15));
  for (std::string line; std::getline(lines, line) && line.starts_with(" ");)
    text += (line == " ." ? "" : line.substr(1)) + "\n";
  EXPECT_EQ(text, licence.substr(licence.find("Permission is hereby granted")));
}

// The words of every line of the Makefile that sets or extends `variable`,
// with its own references to another set left out.
std::set<std::string> makefilePackages(const std::string& makefile, const std::string& variable) {
  std::string packages;
  const std::regex assignment("\n" + variable + R"( [:+]= ([^\n]*))");
  for (std::sregex_iterator at(makefile.begin(), makefile.end(), assignment), end; at != end; ++at)
    packages += (*at)[1].str() + " ";
  std::set<std::string> words = wordsOf(packages);
  std::erase_if(words, [](const std::string& word) { return word.starts_with("$("); });
  return words;
}

// A fresh machine gets what the Makefile installs for each command; the
// README lists the same.
TEST(Documentation, TheReadmeListsThePackagesTheMakefileInstalls) {
  const std::string makefile = fileText(SOURCE_FOLDER "/Makefile");
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  const std::set<std::string> building = makefilePackages(makefile, "BUILD_PACKAGES");
  const std::set<std::string> checking = makefilePackages(makefile, "CHECK_PACKAGES");
  ASSERT_FALSE(building.empty());
  ASSERT_FALSE(checking.empty());
  EXPECT_EQ(wordsOf(between(readme, "- `make run` and `make install`, building and running:\n  `", "`")), building);
  EXPECT_EQ(wordsOf(between(readme, "packaging, those and:\n  `", "`")), checking);
}

TEST(Documentation, TheReadmesNltkSnippetRunsAsWritten) {
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  const std::string snippet = between(readme, "\n```python\n", "```\n");
  ASSERT_NE(snippet.find("Tree.fromstring(line"), std::string::npos);
  test_support::TemporaryFolder folder;
  folder.write("snippet.py", "line = r\"[O [SN [MODIF mi] [NúCL a\\ b]] [SV [VERBO \\[]]]\"\n" + snippet);
  const test_support::ProgramRun run = runShell("/usr/bin/python3 snippet.py", folder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// The tour's sentence is all known words; the one it gives for an unknown
// word has one.
TEST(Documentation, TheToursUnknownWordIsUnknown) {
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  const std::string tour = between(readme, "## A short tour\n", "\n## ");
  ASSERT_NE(tour.find("type `mi abuelo coge el abrigo`"), std::string::npos);
  ASSERT_NE(tour.find("(`xilófono` in\n   `mi abuelo coge el xilófono`)"), std::string::npos);
  test_support::TemporaryFolder folder;
  const test_support::ProgramRun known = test_support::runProgram(
      QUERVAL_BINARY, {"-C", SOURCE_FOLDER "/share", "mi abuelo coge el abrigo"}, folder.path());
  EXPECT_EQ(known.status, 0);
  EXPECT_EQ(known.out.find("palabra desconocida"), std::string::npos);
  const test_support::ProgramRun unknown = test_support::runProgram(
      QUERVAL_BINARY, {"-C", SOURCE_FOLDER "/share", "mi abuelo coge el xilófono"}, folder.path());
  EXPECT_NE(unknown.out.find("   xilófono : palabra desconocida\n"), std::string::npos) << unknown.out;
  EXPECT_EQ(unknown.out.find("abuelo : palabra desconocida"), std::string::npos);
}

// Each page's example writes the pictures and compiles the LaTeX one in the
// same folder: run as written, after --init made that folder.
class ManualPageExample : public ::testing::TestWithParam<ManualPage> {};

TEST_P(ManualPageExample, ThePictureExampleRunsAsWritten) {
  const std::string page = fileText(GetParam().file);
  std::string example;
  for (std::size_t at = 0; (at = page.find("\n.EX\n", at)) != std::string::npos; ++at) {
    example = between(page.substr(at), "\n.EX\n", "\n.EE\n");
    if (example.find("pdflatex") != std::string::npos) break;
  }
  ASSERT_NE(example.find("pdflatex arbol.tex"), std::string::npos);
  for (const auto& [escape, text] : {std::pair{"\\-", "-"}, {"\\(aq", "'"}, {"\\e", "\\"}})
    example =
        std::regex_replace(example, std::regex(std::regex_replace(escape, std::regex(R"([\\(])"), R"(\$&)")), text);
  test_support::TemporaryFolder folder;
  const std::string programFolder = std::filesystem::path(QUERVAL_BINARY).parent_path().string();
  const test_support::ProgramRun run =
      runShell("export PATH='" + programFolder + "':\"$PATH\"; querval --init=frases >/dev/null\n" + example +
                   " </dev/null >pdflatex.log 2>&1 || { tail -20 pdflatex.log >&2; exit 1; }",
               folder);
  EXPECT_EQ(run.status, 0) << example << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("frases/arbol.svg")));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("frases/arbol.pdf")));
}

INSTANTIATE_TEST_SUITE_P(Documentation, ManualPageExample, ::testing::ValuesIn(kManualPages),
                         [](const ::testing::TestParamInfo<ManualPage>& page) {
                           return std::string(page.param.options) == "OPTIONS" ? "English" : "Spanish";
                         });

}  // namespace
}  // namespace querval
