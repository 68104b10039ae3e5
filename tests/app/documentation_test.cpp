// The help, the manual page and the README describe the same program: every
// option of the command line's table, the bounds of a sentence and the
// escapes of the bracket notation are in each.
#include <gtest/gtest.h>

#include <string>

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

TEST(Documentation, EveryOptionIsInTheManualPageAndTheReadme) {
  const std::string page = fileText(SOURCE_FOLDER "/man/querval.1");
  const std::string readme = fileText(SOURCE_FOLDER "/README.md");
  ASSERT_FALSE(page.empty());
  ASSERT_FALSE(readme.empty());
  const std::size_t optionsStart = page.find("\n.SH OPCIONES\n");
  ASSERT_NE(optionsStart, std::string::npos);
  const std::string options = page.substr(optionsStart, page.find("\n.SH ", optionsStart + 1) - optionsStart);
  for (const OptionSpec& option : commandLineOptions()) {
    const std::string longName = "--" + std::string(option.longName);
    EXPECT_NE(options.find(inManualPage(longName)), std::string::npos) << longName << " in the manual page";
    EXPECT_NE(readme.find("`" + longName), std::string::npos) << longName << " in the README";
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

}  // namespace
}  // namespace querval
