// The PNG and PDF writer is a module that the program loads only when a run
// asks for one of them: the program itself needs none of cairo's libraries,
// a run that draws other pictures opens neither, and a run without the
// module, or with one that is not the program's, says why it cannot draw
// them and goes on as for a picture that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/loaded_libraries.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using namespace querval::test_support;

bool isDrawingLibrary(const std::string& library) {
  for (const char* drawing : {"libcairo", "libpixman", "libpng", "libfreetype", "libfontconfig", "libX", "libxcb"})
    if (library.starts_with(drawing)) return true;
  return false;
}

TEST(PictureModule, TheProgramLoadsNoneOfTheDrawingLibrariesAndTheModuleLoadsCairo) {
  for (const std::string& library : loadedLibraries(QUERVAL_BINARY)) EXPECT_FALSE(isDrawingLibrary(library)) << library;
  const std::vector<std::string> module = loadedLibraries(TREE_DRAWING_MODULE);
  EXPECT_NE(std::find_if(module.begin(), module.end(), isDrawingLibrary), module.end());
}

// What the dynamic loader opened during a run of the program in a folder of
// its own (LD_DEBUG=files, which writes log.PID there).
std::string filesOpenedBy(const std::vector<std::string>& arguments) {
  TemporaryFolder folder;
  RunSetup setup;
  setup.folder = folder.path();
  setup.environment = {"LC_ALL=C", "LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + folder.file("log")};
  std::vector<std::string> all{"-l", SOURCE_FOLDER "/share/analisis.len"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(runProgram(QUERVAL_BINARY, all, folder.path(), setup).status, 0);
  std::string opened;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("log.")) opened += folder.read(entry.path().filename());
  return opened;
}

TEST(PictureModule, IsLoadedOnlyWhenAPngOrAPdfIsAskedFor) {
  const std::string svg = filesOpenedBy({"--svg=a.svg", "--latex=a.tex", "come"});
  EXPECT_NE(svg.find("libc.so"), std::string::npos) << "no loader log";
  EXPECT_EQ(svg.find("querval-cairo.so"), std::string::npos);
  EXPECT_EQ(svg.find("libcairo"), std::string::npos);
  for (const std::string option : {"--png=a.png", "--pdf=a.pdf"}) {
    const std::string drawn = filesOpenedBy({option, "come"});
    EXPECT_NE(drawn.find("querval-cairo.so"), std::string::npos) << option;
    EXPECT_NE(drawn.find("libcairo"), std::string::npos) << option;
  }
}

TEST(PictureModule, TheProgramInItsBuildFolderDrawsWithTheModuleBesideIt) {
  TemporaryFolder folder;
  RunSetup setup;
  setup.folder = folder.path();
  const ProgramRun run =
      runProgram(QUERVAL_BINARY, {"-l", SOURCE_FOLDER "/share/analisis.len", "--png=a.png", "--pdf=a.pdf", "come"},
                 folder.path(), setup);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(folder.read("a.png").starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_TRUE(folder.read("a.pdf").starts_with("%PDF-"));
}

// What stands beside a copy of the program where its module should be, and
// the reason the program gives after the module's file name.
struct ModuleCase {
  const char* name;
  const char* moduleFile;  // copied beside the program; none when null
  const char* reason;
};

class ModuleThatCannotDraw : public ::testing::TestWithParam<ModuleCase> {
 protected:
  ModuleThatCannotDraw() {
    folder.makeFolder("bin");
    std::filesystem::copy_file(QUERVAL_BINARY, folder.file("bin/querval"));
    if (GetParam().moduleFile) std::filesystem::copy_file(GetParam().moduleFile, folder.file("bin/querval-cairo.so"));
  }
  // The module's file that the program names: the installed one when there
  // is none beside it.
  std::string namedModule() const {
    if (GetParam().moduleFile) return folder.file("bin/querval-cairo.so");
    return (std::filesystem::path(folder.file("bin")) / QUERVAL_MODULES_FROM_PROGRAM / "querval-cairo.so")
        .lexically_normal()
        .string();
  }

  TemporaryFolder folder;
};

TEST_P(ModuleThatCannotDraw, EachSentenceSaysWhyAndTheOtherPicturesAndTheAnalysesAreWritten) {
  RunSetup setup;
  setup.folder = folder.path();
  const ProgramRun run = runProgram(folder.file("bin/querval"),
                                    {"-l", SOURCE_FOLDER "/share/analisis.len", "--svg=a.svg", "--png=a.png",
                                     "--pdf=a.pdf", "come", "mi abuelo coge el abrigo"},
                                    folder.path(), setup);
  EXPECT_EQ(run.status, 1);
  const std::string message =
      "querval: no puedo dibujar PNG ni PDF: " + namedModule() + ": " + GetParam().reason + "\n";
  EXPECT_EQ(run.err, message + message);
  EXPECT_NE(run.out.find("\nFrase: mi abuelo coge el abrigo\n"), std::string::npos) << run.out;
  EXPECT_TRUE(folder.read("a-2.svg").ends_with("</svg>\n"));
  EXPECT_FALSE(std::filesystem::exists(folder.file("a-1.png")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("a-2.pdf")));
}

// Under a Spanish locale the system's reason may come in Spanish; the
// message around it and the status stay.
TEST_P(ModuleThatCannotDraw, SaysWhyUnderASpanishLocaleToo) {
  RunSetup setup;
  setup.folder = folder.path();
  setup.environment = {"LC_ALL=", "LANG=es_ES.UTF-8"};
  const ProgramRun run = runProgram(
      folder.file("bin/querval"), {"-l", SOURCE_FOLDER "/share/analisis.len", "--pdf=-", "come"}, folder.path(), setup);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("Frase: come\n")) << run.err;
  EXPECT_NE(run.err.find("\nquerval: no puedo dibujar PNG ni PDF: " + namedModule() + ": "), std::string::npos)
      << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleThatCannotDraw,
    ::testing::Values(ModuleCase{"Missing", nullptr, "cannot open shared object file: No such file or directory"},
                      ModuleCase{"NotALibrary", SOURCE_FOLDER "/share/analisis.hlp", "invalid ELF header"},
                      ModuleCase{"OfAnotherVersion", OTHER_VERSION_MODULE, "el módulo es de otra versión del programa"},
                      ModuleCase{"WithoutTheEntryPoint", WITHOUT_ENTRY_MODULE,
                                 "undefined symbol: querval_tree_drawing"}),
    [](const ::testing::TestParamInfo<ModuleCase>& param) { return param.param.name; });

}  // namespace
}  // namespace querval
