// The picture options of the real program, run as a command in a temporary
// folder.
#include <gtest/gtest.h>

#include <string>

#include "shell_command.h"
#include "temporary_folder.h"

namespace querval {
namespace {

using namespace querval::test_support;

class PictureCommandLine : public ::testing::Test {
 protected:
  PictureCommandLine() {
    folder.write("analisis.len",
                 "art(\"mi\")\r\nart(\"el\")\r\nsust(\"abuelo\")\r\nsust(\"abrigo\")\r\n"
                 "verb(\"coger\")\r\nverb(\"cog\")\r\nverb(\"no_cog\")\r\n");
  }
  // Runs the program in the folder with the arguments (already quoted for
  // the shell); its output lands in the folder's files "out" and "err".
  int run(const std::string& arguments) {
    return shellStatus(shellQuoted(QUERVAL_BINARY) + " -C " + shellQuoted(folder.path()) + " " + arguments +
                       " </dev/null >" + shellQuoted(folder.file("out")) + " 2>" + shellQuoted(folder.file("err")));
  }

  TemporaryFolder folder;
};

TEST_F(PictureCommandLine, SvgOfTheExampleIsWrittenInTheWorkingFolder) {
  EXPECT_EQ(run("--svg=arbol.svg 'mi abuelo coge el abrigo'"), 0) << folder.read("err");
  EXPECT_EQ(folder.read("err"), "");
  EXPECT_TRUE(folder.read("out").starts_with("Frase: mi abuelo coge el abrigo\n"));
  EXPECT_EQ(shellStatus("xmllint --noout " + shellQuoted(folder.file("arbol.svg"))), 0);
  EXPECT_NE(folder.read("arbol.svg").find(">NúCL</text>"), std::string::npos);
}

TEST_F(PictureCommandLine, StandaloneLatexOnStandardOutput) {
  EXPECT_EQ(run("--latex=- --latex-standalone 'mi abuelo coge el abrigo'"), 0) << folder.read("err");
  EXPECT_TRUE(folder.read("out").starts_with("\\documentclass[border=5mm]{standalone}\n")) << folder.read("out");
  EXPECT_TRUE(folder.read("out").ends_with("\\end{document}\n"));
  EXPECT_TRUE(folder.read("err").starts_with("Frase: mi abuelo coge el abrigo\n"));
}

TEST_F(PictureCommandLine, BadPictureOptionIsAUsageError) {
  EXPECT_EQ(run("--svg=a.svg --svg-colors=gris 'mi abuelo'"), 2);
  EXPECT_EQ(folder.read("err"),
            "querval: invalid argument 'gris' for '--svg-colors' (valid arguments: 'print', 'screen')\n"
            "Try 'querval --help'.\n");
  EXPECT_EQ(folder.read("out"), "");
}

}  // namespace
}  // namespace querval
