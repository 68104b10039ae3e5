// The real program run as a command: options, statuses, and one sentence
// analysed over a vocabulary file in a temporary folder.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "temporary_folder.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

struct ProgramRun {
  int status;
  std::string out, err;
};

class QuervalCommandLine : public ::testing::Test {
 protected:
  // Runs the program with the arguments (already quoted for the shell) and
  // standard input from /dev/null.
  ProgramRun run(const std::string& arguments) {
    const std::string command = std::string("'") + QUERVAL_BINARY + "' " + arguments + " </dev/null >'" +
                                folder.file("out") + "' 2>'" + folder.file("err") + "'";
    const int result = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(result)) << command;
    return {WEXITSTATUS(result), folder.read("out"), folder.read("err")};
  }
  std::string inFolder() { return "-C '" + folder.path() + "'"; }

  TemporaryFolder folder;
};

TEST_F(QuervalCommandLine, HelpAndVersion) {
  const ProgramRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: querval [OPTION]... [SENTENCE]...\n"));
  EXPECT_EQ(help.err, "");

  const ProgramRun version = run("-V");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "querval 1.0.0\n");
}

TEST_F(QuervalCommandLine, BadOptionIsAUsageError) {
  const ProgramRun bad = run("--bogus hola");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "querval: unrecognized option '--bogus'\nTry 'querval --help'.\n");

  const ProgramRun missing = run("hola -l");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "querval: option requires an argument -- 'l'\nTry 'querval --help'.\n");
}

TEST_F(QuervalCommandLine, FolderThatCannotBeEntered) {
  const ProgramRun result = run("-C '" + folder.file("nada") + "' hola");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "querval: cannot change to the folder '" + folder.file("nada") + "': No such file or directory\n");
}

TEST_F(QuervalCommandLine, MissingVocabulary) {
  const ProgramRun result = run(inFolder() + " 'mi abuelo'");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "querval: vocabulary 'analisis.len' not found\n");
}

TEST_F(QuervalCommandLine, SentenceAnalysedInTheWorkingFolder) {
  folder.write("analisis.len",
               "art(\"mi\")\r\nart(\"el\")\r\nsust(\"abuelo\")\r\nsust(\"abrigo\")\r\n"
               "verb(\"coger\")\r\nverb(\"cog\")\r\nverb(\"no_cog\")\r\n");
  const ProgramRun drawn = run(inFolder() + " --color=auto 'mi abuelo coge el abrigo'");
  EXPECT_EQ(drawn.status, 0);
  EXPECT_EQ(drawn.err, "");
  // not a terminal: no colour
  EXPECT_EQ(drawn.out.find('\x1b'), std::string::npos);
  EXPECT_NE(drawn.out.find("\n   MODIF     NúCL     VERBO       COMPL\n"), std::string::npos) << drawn.out;
  EXPECT_TRUE(drawn.out.ends_with(
      "\n\n[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]\n"));

  const ProgramRun rejected = run(inFolder() + " 'mi abuelo coge el abrigo' silba");
  EXPECT_EQ(rejected.status, 1);
  EXPECT_NE(rejected.out.find("NO RECONOCIDA"), std::string::npos);
}

TEST_F(QuervalCommandLine, ColourWhenAlwaysAsked) {
  folder.write("v.len", "verb(\"comer\")\r\nverb(\"com\")\r\nverb(\"no_com\")\r\n");
  const ProgramRun coloured = run(inFolder() + " -l v.len --color always come");
  EXPECT_EQ(coloured.status, 0);
  EXPECT_NE(coloured.out.find("\x1b[0;97;41m SV \x1b[0m"), std::string::npos);
  const ProgramRun plain = run(inFolder() + " -l v.len --no-color come");
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace querval
