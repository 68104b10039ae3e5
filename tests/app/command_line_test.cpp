#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace querval {
namespace {

std::variant<CommandLine, UsageError> parse(std::vector<std::string_view> arguments) {
  return parseCommandLine(arguments);
}

CommandLine parsed(std::vector<std::string_view> arguments) {
  auto result = parse(arguments);
  if (const auto* error = std::get_if<UsageError>(&result)) ADD_FAILURE() << "unexpected error: " << error->message;
  return std::get_if<CommandLine>(&result) ? std::get<CommandLine>(result) : CommandLine{};
}

using Strings = std::vector<std::string>;

struct GoodCase {
  std::vector<std::string_view> arguments;
  bool help, version;
  std::optional<std::string> directory, vocabulary;
  Strings sentenceFiles, sentences;
  ColorMode color;
};

class GoodCommandLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, GivesTheOptions) {
  const GoodCase& c = GetParam();
  const CommandLine line = parsed(c.arguments);
  EXPECT_EQ(line.help, c.help);
  EXPECT_EQ(line.version, c.version);
  EXPECT_EQ(line.directory, c.directory);
  EXPECT_EQ(line.vocabularyFile, c.vocabulary);
  EXPECT_EQ(line.sentenceFiles, c.sentenceFiles);
  EXPECT_EQ(line.sentences, c.sentences);
  EXPECT_EQ(line.color, c.color);
}

constexpr auto kAuto = ColorMode::automatic;
const std::nullopt_t none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Table, GoodCommandLine, ::testing::Values(
    //        arguments                                  help   version dir         vocabulary   files        sentences           colour
    GoodCase{{},                                         false, false,  none,       none,        {},          {},                 kAuto},
    GoodCase{{"-h"},                                     true,  false,  none,       none,        {},          {},                 kAuto},
    GoodCase{{"--help"},                                 true,  false,  none,       none,        {},          {},                 kAuto},
    GoodCase{{"-V"},                                     false, true,   none,       none,        {},          {},                 kAuto},
    GoodCase{{"--version"},                              false, true,   none,       none,        {},          {},                 kAuto},
    GoodCase{{"-hV"},                                    true,  true,   none,       none,        {},          {},                 kAuto},
    GoodCase{{"-C", "share"},                            false, false,  "share",    none,        {},          {},                 kAuto},
    GoodCase{{"-Cshare"},                                false, false,  "share",    none,        {},          {},                 kAuto},
    GoodCase{{"--directory=share"},                      false, false,  "share",    none,        {},          {},                 kAuto},
    GoodCase{{"--directory", "share"},                   false, false,  "share",    none,        {},          {},                 kAuto},
    GoodCase{{"-l", "v.len", "mi abuelo"},               false, false,  none,       "v.len",     {},          {"mi abuelo"},      kAuto},
    GoodCase{{"--vocabulary=v.len", "-f", "-"},          false, false,  none,       "v.len",     {"-"},       {},                 kAuto},
    GoodCase{{"-fa.txt", "--sentence-file", "b.txt"},    false, false,  none,       none,        {"a.txt", "b.txt"}, {},          kAuto},
    GoodCase{{"uno", "-C", "d", "dos"},                  false, false,  "d",        none,        {},          {"uno", "dos"},     kAuto},
    GoodCase{{"--", "-h", "--x"},                        false, false,  none,       none,        {},          {"-h", "--x"},      kAuto},
    GoodCase{{"-", "x"},                                 false, false,  none,       none,        {},          {"-", "x"},         kAuto},
    GoodCase{{"--color=always", "x"},                    false, false,  none,       none,        {},          {"x"},              ColorMode::always},
    GoodCase{{"--color", "never", "x"},                  false, false,  none,       none,        {},          {"x"},              ColorMode::never},
    GoodCase{{"--color=always", "--no-color", "x"},      false, false,  none,       none,        {},          {"x"},              ColorMode::never},
    GoodCase{{"--no-color", "--color=auto", "x"},        false, false,  none,       none,        {},          {"x"},              kAuto},
    GoodCase{{"-C", "a", "-C", "b", "-h"},               true,  false,  "b",        none,        {},          {},                 kAuto}));

struct BadCase {
  std::vector<std::string_view> arguments;
  std::string message;
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, SaysWhatIsWrong) {
  const auto result = parse(GetParam().arguments);
  ASSERT_TRUE(std::holds_alternative<UsageError>(result));
  EXPECT_EQ(std::get<UsageError>(result).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, BadCommandLine, ::testing::Values(
    BadCase{{"--bogus"},              "unrecognized option '--bogus'"},
    BadCase{{"--bogus=1"},            "unrecognized option '--bogus'"},
    BadCase{{"-x"},                   "invalid option -- 'x'"},
    BadCase{{"-hx"},                  "invalid option -- 'x'"},
    BadCase{{"--help=yes"},           "option '--help' doesn't allow an argument"},
    BadCase{{"-C"},                   "option requires an argument -- 'C'"},
    BadCase{{"x", "-f"},              "option requires an argument -- 'f'"},
    BadCase{{"--directory"},          "option '--directory' requires an argument"},
    BadCase{{"x", "--vocabulary"},    "option '--vocabulary' requires an argument"},
    BadCase{{"x", "--color"},         "option '--color' requires an argument"},
    BadCase{{"x", "--color=blue"},    "invalid argument 'blue' for '--color' (valid arguments: 'auto', 'always', 'never')"},
    BadCase{{"-l", "v.len"},          "option '--vocabulary' needs a sentence or '--sentence-file'"},
    BadCase{{"--no-color"},           "option '--color' needs a sentence or '--sentence-file'"}));

TEST(CommandLine, TheValueOfAnOptionIsNeverASentence) {
  const CommandLine line = parsed({"-l", "mi abuelo", "-C", "--help", "coge"});
  EXPECT_EQ(line.vocabularyFile, "mi abuelo");
  EXPECT_EQ(line.directory, "--help");
  EXPECT_FALSE(line.help);
  EXPECT_EQ(line.sentences, Strings{"coge"});
}

TEST(CommandLine, SentencesOrASentenceFileChooseTheAnalysisFromTheCommandLine) {
  EXPECT_FALSE(parsed({}).analysesFromCommandLine());
  EXPECT_FALSE(parsed({"-C", "share"}).analysesFromCommandLine());
  EXPECT_TRUE(parsed({"hola"}).analysesFromCommandLine());
  EXPECT_TRUE(parsed({"-f", "frases.txt"}).analysesFromCommandLine());
}

struct ColourCase {
  ColorMode mode;
  bool terminal;
  const char* noColor;
  bool colour;
};

TEST(CommandLine, ColourOnlyOnATerminalWithoutNoColorUnlessChosen) {
  const ColourCase cases[] = {
      {ColorMode::automatic, true, nullptr, true},   {ColorMode::automatic, false, nullptr, false},
      {ColorMode::automatic, true, "1", false},      {ColorMode::automatic, true, "", true},
      {ColorMode::always, false, "1", true},         {ColorMode::never, true, nullptr, false},
  };
  for (const ColourCase& c : cases)
    EXPECT_EQ(usesColor(c.mode, c.terminal, c.noColor), c.colour)
        << static_cast<int>(c.mode) << " " << c.terminal << " " << (c.noColor ? c.noColor : "unset");
}

TEST(CommandLine, VersionAndHelp) {
  EXPECT_EQ(versionText(), "querval 1.0.0");
  const std::string_view help = helpText();
  EXPECT_TRUE(help.starts_with("Usage: querval [OPTION]... [SENTENCE]...\n"));
  for (std::string_view option : {"--directory=DIR", "--vocabulary=FILE", "--sentence-file=FILE", "--color=WHEN",
                                  "--no-color", "--help", "--version", "NO_COLOR", "Exit status:"})
    EXPECT_NE(help.find(option), std::string_view::npos) << option;
}

}  // namespace
}  // namespace querval
