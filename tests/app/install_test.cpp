// The installed program: installed into a staging folder (DESTDIR), it
// fills an empty folder with its files (--init) and analyses the example
// sentence there; its manual page formats without a warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program_run.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::ProgramRun;
using test_support::RunSetup;
using test_support::TemporaryFolder;

const char* const kProgramFiles[] = {"analisis.esc", "analisis.hlp", "analisis.len", "analisis.tut",
                                     "frases-no-reconocidas.txt", "frases-reconocidas.txt"};

class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = "DESTDIR='" + folder.file("stage") + "' '" CMAKE_COMMAND "' --install '" BUILD_FOLDER
                                "' --prefix /usr >'" + folder.file("install.log") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("install.log");
  }
  std::string staged(const std::string& path) const { return folder.file("stage/usr/" + path); }
  ProgramRun run(const std::vector<std::string>& arguments, const std::string& in) {
    RunSetup setup;
    setup.folder = in;
    return test_support::runProgram(staged("bin/querval"), arguments, folder.path(), setup);
  }

  TemporaryFolder folder;
};

TEST_F(InstalledProgram, InstallsTheProgramItsPageAndItsFiles) {
  EXPECT_TRUE(std::filesystem::is_regular_file(staged("bin/querval")));
  EXPECT_TRUE(std::filesystem::is_regular_file(staged("share/man/man1/querval.1")));
  for (const char* name : kProgramFiles)
    EXPECT_TRUE(std::filesystem::is_regular_file(staged(std::string("share/querval/") + name))) << name;
}

TEST_F(InstalledProgram, InitFillsANewFolderWhereTheExampleIsAnalysed) {
  folder.makeFolder("nueva");
  const std::string nueva = folder.file("nueva");
  const ProgramRun init = run({"--init"}, nueva);
  EXPECT_EQ(init.status, 0);
  EXPECT_EQ(init.err, "");
  std::string copied;
  for (const char* name : kProgramFiles) {
    copied += std::string(name) + ": copiado\n";
    EXPECT_EQ(folder.read(std::string("nueva/") + name), folder.read(std::string("stage/usr/share/querval/") + name))
        << name;
  }
  EXPECT_EQ(init.out, copied);

  const ProgramRun analysis = run({"mi abuelo coge el abrigo"}, nueva);
  EXPECT_EQ(analysis.status, 0);
  EXPECT_EQ(analysis.err, "");
  EXPECT_TRUE(analysis.out.ends_with(
      "\n[O [SN [MODIF mi] [NúCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]\n"))
      << analysis.out;
}

TEST_F(InstalledProgram, InitNeverReplacesAFileAndMakesTheFolder) {
  folder.makeFolder("usada");
  folder.write("usada/analisis.len", "sust(\"mio\")\r\n");
  const ProgramRun init = run({"--init=usada"}, folder.path());
  EXPECT_EQ(init.status, 0);
  EXPECT_NE(init.out.find("usada/analisis.len: ya existe; se deja como está\n"), std::string::npos) << init.out;
  EXPECT_NE(init.out.find("usada/analisis.tut: copiado\n"), std::string::npos);
  EXPECT_EQ(folder.read("usada/analisis.len"), "sust(\"mio\")\r\n");

  const ProgramRun deeper = run({"-C", "usada", "--init=otra/mas"}, folder.path());
  EXPECT_EQ(deeper.status, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("usada/otra/mas/analisis.len")));
}

TEST_F(InstalledProgram, InitSaysWhatIsInTheWay) {
  folder.write("archivo", "");
  const ProgramRun init = run({"--init=archivo/dentro"}, folder.path());
  EXPECT_EQ(init.status, 2);
  EXPECT_EQ(init.out, "");
  EXPECT_EQ(init.err, "querval: archivo/dentro: Not a directory\n");
}

TEST_F(InstalledProgram, InitToAFullOutputSaysSo) {
  RunSetup setup;
  setup.folder = folder.path();
  setup.output = "/dev/full";
  const ProgramRun init = test_support::runProgram(staged("bin/querval"), {"--init=nueva"}, folder.path(), setup);
  EXPECT_EQ(init.status, 2);
  EXPECT_EQ(init.err, "querval: error al escribir la salida estándar: No space left on device\n");
}

TEST_F(InstalledProgram, ManualPageFormatsWithoutWarnings) {
  const std::string page = staged("share/man/man1/querval.1");
  const std::string command = "groff -ww -man -z '" + page + "' 2>'" + folder.file("groff.err") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(folder.read("groff.err"), "");
  // and the text shows the Spanish letters, not escapes left undone
  const std::string text = "MANWIDTH=80 man -l '" + page + "' >'" + folder.file("man.txt") + "' 2>'" +
                           folder.file("man.err") + "'";
  EXPECT_EQ(std::system(text.c_str()), 0);
  EXPECT_EQ(folder.read("man.err"), "");
  EXPECT_NE(folder.read("man.txt").find("DESCRIPCIÓN"), std::string::npos);
}

}  // namespace
}  // namespace querval
