// The help, the manual page and the README describe the same program: every
// option of the command line's table, the bounds of a sentence, the escapes
// of the bracket notation and the numbering of the tree pictures are in each.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/text_analysis.h"
#include "program_run.h"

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

TEST(Documentation, EveryOptionIsInTheManualPageAndTheReadme) {
  const std::string page = fileText(SOURCE_FOLDER "/man/querval.1");
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  ASSERT_FALSE(page.empty());
  ASSERT_FALSE(readme.empty());
  const std::size_t optionsStart = page.find("\n.SH OPCIONES\n");
  ASSERT_NE(optionsStart, std::string::npos);
  const std::string options = page.substr(optionsStart, page.find("\n.SH ", optionsStart + 1) - optionsStart);
  for (const OptionRow& option : commandLineOptions()) {
    const std::string longName = "--" + std::string(option.longName);
    EXPECT_TRUE(namesOption(options, inManualPage(longName))) << longName << " in the manual page";
    EXPECT_TRUE(namesOption(readme, "`" + longName)) << longName << " in the README";
    if (option.shortName == 0) continue;
    const std::string shortName{'-', option.shortName};
    EXPECT_NE(options.find(inManualPage(shortName) + " "), std::string::npos) << shortName << " in the manual page";
    EXPECT_NE(readme.find("`" + shortName), std::string::npos) << shortName << " in the README";
  }
}

TEST(Documentation, TheBoundsAndTheEscapesAreTheSameEverywhere) {
  const std::string page = fileText(SOURCE_FOLDER "/man/querval.1");
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  const std::string words = std::to_string(kMaxSentenceWords), characters = std::to_string(kMaxSentenceCharacters);
  EXPECT_NE(page.find("m\\['a]s de " + words + " palabras o de m\\['a]s de " + characters + " caracteres"),
            std::string::npos);
  EXPECT_NE(readme.find(words + " words or " + characters + " characters"), std::string::npos);
  EXPECT_NE(page.find("iconv \\-f UTF\\-8 \\-t CP437"), std::string::npos);
  EXPECT_NE(readme.find("iconv -f UTF-8 -t CP437"), std::string::npos);
  EXPECT_NE(readme.find(R"(leaf_pattern=r"(?:\\.|[^\s\[\]\\])+")"), std::string::npos);
}

TEST(Documentation, ThePictureNumberingAndColoursAreTheSameEverywhere) {
  const std::string page = fileText(SOURCE_FOLDER "/man/querval.1");
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  const std::string& help = helpText();
  for (const std::string_view text : {"arbol-01.svg", "arbol-12.svg", "arbol-001.svg"}) {
    EXPECT_NE(help.find(text), std::string::npos) << text << " in the help";
    EXPECT_NE(page.find(inManualPage(text)), std::string::npos) << text << " in the manual page";
    EXPECT_NE(readme.find(text), std::string::npos) << text << " in the README";
  }
  for (const std::string colours : {"print", "screen", "mono"}) {
    EXPECT_NE(help.find(std::string("'").append(colours).append("'")), std::string::npos) << colours << " in the help";
    EXPECT_NE(page.find(std::string(".B ").append(colours).append("\n")), std::string::npos)
        << colours << " in the manual page";
    EXPECT_NE(readme.find(std::string("`--picture-colors=").append(colours)), std::string::npos)
        << colours << " in the README";
  }
}

}  // namespace
}  // namespace querval
