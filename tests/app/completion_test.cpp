// The bash completion, run in a bash with bash-completion loaded on the real
// program: every option of the command line's table is offered, and each
// value as its option takes it (file names, folder names, the words of a
// choice).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "program_run.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using Offers = std::set<std::string>;

// A set keeps neither order nor repeats, so tests compare which words are offered and would not
// notice one offered twice. The flag is kept apart, since it tells how the shell goes on after the
// word and is not an offer itself.
struct Completion {
  Offers offered;
  bool nospace = false;
};

class BashCompletion : public ::testing::Test {
 protected:
  // The names start with different letters, so a one-letter prefix picks a single entry, and
  // having both files and a folder makes file completion and folder completion give different
  // answers.
  void SetUp() override {
    folder.write("frases.txt", "come\n");
    folder.write("arbol.svg", "");
    folder.makeFolder("carpeta");
  }

  // The completions of the last word, as typed ("--color=n", or "" after a blank).
  Completion complete(const std::vector<std::string>& words) {
    // Bash takes the first argument as the script to run and hands it the rest as positional
    // parameters. The typed words come last because their number varies.
    std::vector<std::string> arguments{SOURCE_FOLDER "/tests/app/complete.sh", SOURCE_FOLDER "/completion/querval",
                                       QUERVAL_BINARY};
    arguments.insert(arguments.end(), words.begin(), words.end());
    test_support::RunSetup setup;
    setup.folder = folder.path();
    // The run gets a folder of its own for what it writes, so that its output files do not turn up
    // among the file names offered. The folder itself does, which is why "scratch" stands in the
    // expected lists.
    folder.makeFolder("scratch");
    const test_support::ProgramRun run =
        test_support::runProgram("/bin/bash", arguments, folder.file("scratch"), setup);
    // These are EXPECT and not ASSERT because a fatal assertion can only return from a void
    // function. After a failure the output is still read.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    Completion completion;
    std::size_t start = 0;
    // Only text closed by a newline counts as a line. "--svg=\n--svg-colors=\nnospace\n" gives two
    // offers and the flag, and empty output gives an empty set.
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = run.out.substr(start, end - start);
      if (line == "nospace") completion.nospace = true;
      else if (!line.empty()) completion.offered.insert(line);
    }
    return completion;
  }

  test_support::TemporaryFolder folder;
};

// The two directions are checked separately: each name of the table must be found, and the equal
// sizes then leave no room for an offer that the table lacks.
TEST_F(BashCompletion, OffersEveryOptionOfTheTable) {
  const Completion longOnes = complete({"--"});
  const Completion shortOnes = complete({"-"});
  std::size_t withShortName = 0;
  for (const OptionRow& option : commandLineOptions()) {
    // An option that takes a value, even an optional one, is offered with its "=" attached.
    const std::string name = "--" + std::string(option.longName) + (option.value == OptionValue::none ? "" : "=");
    EXPECT_TRUE(longOnes.offered.count(name)) << name;
    EXPECT_TRUE(shortOnes.offered.count(name)) << name;
    // Zero marks a row without a short name. Such a row adds nothing to the count used for the
    // size below.
    if (option.shortName == 0) continue;
    ++withShortName;
    EXPECT_TRUE(shortOnes.offered.count(std::string{'-', option.shortName})) << option.shortName;
  }
  EXPECT_EQ(longOnes.offered.size(), commandLineOptions().size());
  EXPECT_EQ(shortOnes.offered.size(), commandLineOptions().size() + withShortName);
  EXPECT_TRUE(longOnes.nospace);  // after "--directory=" the value follows at once
}

// "--no" leaves one option without a value, so a blank may follow it. "--svg" is a whole name and
// also the start of another, so both are offered.
TEST_F(BashCompletion, OffersOnlyTheOptionsThatStartAsTyped) {
  EXPECT_EQ(complete({"--no"}).offered, (Offers{"--no-color"}));
  EXPECT_FALSE(complete({"--no"}).nospace);
  EXPECT_EQ(complete({"--svg"}).offered, (Offers{"--svg=", "--svg-colors="}));
}

// The last of the words is the one being completed; those before it are already typed.
struct ValueCase {
  std::vector<std::string> words;
  Offers offered;
};

TEST_F(BashCompletion, OffersEachValueAsItsOptionTakesIt) {
  const Offers colours{"always", "yes", "force", "never", "no", "none", "auto", "tty", "if-tty"};
  const Offers files{"arbol.svg", "carpeta", "frases.txt", "scratch"};
  const Offers folders{"carpeta", "scratch"};
  // Long names may be shortened here as on the command line: "--col=i" completes as "--color="
  // does.
  const ValueCase cases[] = {
      {{"--color="}, colours},
      {{"mi abuelo", "--color=n"}, {"never", "no", "none"}},
      {{"--col=i"}, {"if-tty"}},
      {{"--svg-colors="}, {"print", "screen", "mono"}},
      {{"--worksheet="}, {"cajas", "lineas"}},
      {{"--picture-c="}, {"print", "screen", "mono"}},
      {{"--svg="}, files},
      {{"--latex=fr"}, {"frases.txt"}},
      {{"-f", ""}, files},
      {{"--sentence-file", "ar"}, {"arbol.svg"}},
      {{"--vocab", ""}, files},
      {{"-l", "fr"}, {"frases.txt"}},
      {{"-C", ""}, folders},
      {{"--directory=c"}, {"carpeta"}},
      {{"--init="}, folders},
      {{"--terminos="},
       {"convenciones", "rae", "tradicional", "funcionalista", "arbol.svg", "carpeta", "frases.txt", "scratch"}},
      {{"--terminos=r"}, {"rae"}},
      {{"--terminos=fr"}, {"frases.txt"}},
      {{"--color", ""}, {}},  // an optional value is only taken attached
      {{"--", "--c"}, {}},    // after "--", sentences
      {{"mi", ""}, {}},       // a sentence is not completed
      {{"--bogus="}, {}},
  };
  for (const ValueCase& c : cases) {
    // The brackets make an empty last word visible in a failure: {"-f", ""} is shown as "[-f][]".
    std::string line;
    for (const std::string& word : c.words) line += "[" + word + "]";
    EXPECT_EQ(complete(c.words).offered, c.offered) << line;
  }
}

}  // namespace
}  // namespace querval
