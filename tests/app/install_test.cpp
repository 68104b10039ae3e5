// The installed program: installed into a staging folder (DESTDIR), it
// fills an empty folder with its files (--init) and analyses the example
// sentence there; it draws PNG and PDF pictures with its installed module;
// its manual page formats without a warning; uninstalled, it is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::ProgramRun;
using test_support::RunSetup;
using test_support::TemporaryFolder;

// A file added to share/querval has to be added here too, because the install is compared with an
// exact set built from these names. The order matters as well: the --init test joins the names in
// this order into the output it expects, so the list has to follow the order in which the program
// reports its copies.
const char* const kProgramFiles[] = {"analisis.esc",
                                     "analisis.hlp",
                                     "analisis.len",
                                     "analisis.nota",
                                     "analisis.pru",
                                     "analisis.tut",
                                     "frases-ejemplo.txt",
                                     "frases-no-reconocidas.txt",
                                     "frases-reconocidas.txt",
                                     "terminos-convenciones.ter",
                                     "terminos-funcionalista.ter",
                                     "terminos-rae.ter",
                                     "terminos-tradicional.ter"};

// Each test has a fresh fixture, and so its own temporary folder and its own install. That is why
// one test can uninstall the program and another delete its module without upsetting the rest.
class InstalledProgram : public ::testing::Test {
 protected:
  // The install step copies what is already built and builds nothing, so the build folder must be
  // up to date beforehand. A failed ASSERT here keeps the test body from running on a half-filled
  // stage.
  void SetUp() override {
    // DESTDIR goes in front of the prefix: with --prefix /usr, the program lands in
    // stage/usr/bin/querval and the system's own /usr is left alone.
    const std::string command = "DESTDIR='" + folder.file("stage") +
                                "' '" CMAKE_COMMAND "' --install '" BUILD_FOLDER "' --prefix /usr >'" +
                                folder.file("install.log") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("install.log");
  }
  // Takes a path relative to the prefix: "bin/querval" gives stage/usr/bin/querval inside the
  // temporary folder.
  std::string staged(const std::string& path) const { return folder.file("stage/usr/" + path); }
  // `in` is the folder the program runs in, so relative names among the arguments, and a bare
  // --init, refer to it.
  ProgramRun run(const std::vector<std::string>& arguments, const std::string& in) {
    RunSetup setup;
    setup.folder = in;
    return test_support::runProgram(staged("bin/querval"), arguments, folder.path(), setup);
  }

  // Logs and work folders lie beside stage/, not in it, so a listing of stage/usr holds only what
  // the install, or the test itself, put there.
  TemporaryFolder folder;
};

// Everything an install writes under the prefix, and nothing else.
std::set<std::string> installedFiles() {
  // Paths are relative to the prefix, the form filesUnder returns, so the two sets compare
  // directly.
  std::set<std::string> files{"bin/querval",
                              QUERVAL_MODULES_DIR "/querval-cairo.so",
                              QUERVAL_MODULES_DIR "/querval-servidor.so",
                              "share/man/man1/querval.1",
                              "share/man/es/man1/querval.1",
                              "share/doc/querval/README.md",
                              "share/doc/querval/LICENSE",
                              "share/bash-completion/completions/querval"};
  for (const char* name : kProgramFiles) files.insert(std::string("share/querval/") + name);
  for (const char* name : {"index.html", "estilo.css", "pagina.js"})
    files.insert(std::string("share/querval/pagina/") + name);
  return files;
}

// Folders are left out of the result, so an empty folder left behind goes unseen here; the
// uninstall test checks folders separately.
std::set<std::string> filesUnder(const std::string& folder) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (!entry.is_directory()) files.insert(std::filesystem::relative(entry.path(), folder).string());
  return files;
}

TEST_F(InstalledProgram, InstallsTheProgramItsPageItsFilesItsDocumentsAndItsCompletion) {
  // Equality of the sets fails both for a file that is missing and for one that nobody listed.
  EXPECT_EQ(filesUnder(folder.file("stage/usr")), installedFiles());
  EXPECT_EQ(folder.read("stage/usr/share/doc/querval/LICENSE"), test_support::fileText(SOURCE_FOLDER "/LICENSE"));
}

// Uninstall removes exactly what the install wrote: a file of another
// program beside them stays, and so do the folders others share.
TEST_F(InstalledProgram, UninstallRemovesWhatWasInstalled) {
  // These two stand in for other programs' files in folders that querval also writes to; they must
  // exist before the uninstall runs.
  folder.write("stage/usr/bin/otro", "");
  folder.write("stage/usr/share/bash-completion/completions/otro", "");
  // The uninstall needs the same DESTDIR as the install, or it would look for the files outside
  // the stage.
  const std::string command = "DESTDIR='" + folder.file("stage") +
                              "' '" CMAKE_COMMAND "' --build '" BUILD_FOLDER "' --target uninstall >'" +
                              folder.file("uninstall.log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << folder.read("uninstall.log");
  EXPECT_EQ(filesUnder(folder.file("stage/usr")),
            (std::set<std::string>{"bin/otro", "share/bash-completion/completions/otro"}));
  EXPECT_FALSE(std::filesystem::exists(staged("share/querval")));
  EXPECT_FALSE(std::filesystem::exists(staged(QUERVAL_MODULES_DIR)));
  EXPECT_FALSE(std::filesystem::exists(staged("share/doc/querval")));
  // The English page was the only file in man1, so the folder is now empty and must still be
  // there.
  EXPECT_TRUE(std::filesystem::is_directory(staged("share/man/man1")));
}

TEST_F(InstalledProgram, InitFillsANewFolderWhereTheExampleIsAnalysed) {
  folder.makeFolder("nueva");
  const std::string nueva = folder.file("nueva");
  const ProgramRun init = run({"--init"}, nueva);
  EXPECT_EQ(init.status, 0);
  EXPECT_EQ(init.err, "");
  std::string copied;
  for (const char* name : kProgramFiles) {
    // Builds one line per file, such as "analisis.esc: copiado"; comparing the whole output below
    // also rules out extra lines, so the pagina files are not reported.
    copied += std::string(name) + ": copiado\n";
    EXPECT_EQ(folder.read(std::string("nueva/") + name), folder.read(std::string("stage/usr/share/querval/") + name))
        << name;
  }
  EXPECT_EQ(init.out, copied);

  const ProgramRun analysis = run({"mi abuelo coge el abrigo"}, nueva);
  EXPECT_EQ(analysis.status, 0);
  EXPECT_EQ(analysis.err, "");
  EXPECT_TRUE(analysis.out.ends_with(
      "\n[O [SN [MODIF mi] [NÚCL abuelo]] [SV [VERBO coge] [COMPL [MODIF el] [SUST abrigo]]]]\n"))
      << analysis.out;

  // The knowledge file came along: the school analysis finds it.
  const ProgramRun school = run({"--escolar", "mi abuelo coge el abrigo"}, nueva);
  // Either 0 or 1 passes: what matters here is that the run does not end with 2, the status other
  // tests expect when the program cannot do its work.
  EXPECT_NE(school.status, 2) << school.err;
  EXPECT_EQ(school.err, "");
  EXPECT_TRUE(school.out.starts_with("Frase: mi abuelo coge el abrigo\n")) << school.out;
}

// The module is found from the installed program's folder, wherever the
// tree stands; without it the program says which file it missed.
TEST_F(InstalledProgram, DrawsPngAndPdfWithItsInstalledModule) {
  // The run folder has no vocabulary of its own, so -l names the installed one; the pictures get
  // relative names and land in that folder.
  const std::vector<std::string> arguments{"-l", staged("share/querval/analisis.len"), "--png=a.png", "--pdf=a.pdf",
                                           "mi abuelo coge el abrigo"};
  const ProgramRun drawn = run(arguments, folder.path());
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_TRUE(folder.read("a.png").starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_TRUE(folder.read("a.pdf").starts_with("%PDF-"));

  const std::string module = staged(QUERVAL_MODULES_DIR "/querval-cairo.so");
  std::filesystem::remove(module);
  const ProgramRun missing = run(arguments, folder.path());
  EXPECT_EQ(missing.status, 1);
  // The text after the module's path is the dynamic loader's own, which is why it is in English
  // after a Spanish message.
  EXPECT_EQ(missing.err, "querval: no puedo dibujar PNG ni PDF: " + module +
                             ": cannot open shared object file: No such file or directory\n");
}

TEST_F(InstalledProgram, InitNeverReplacesAFileAndMakesTheFolder) {
  folder.makeFolder("usada");
  // The content differs from the installed file's, so reading it back unchanged, CR LF included,
  // proves that nothing was written over it.
  folder.write("usada/analisis.len", "sust(\"mio\")\r\n");
  const ProgramRun init = run({"--init=usada"}, folder.path());
  EXPECT_EQ(init.status, 0);
  EXPECT_NE(init.out.find("usada/analisis.len: ya existe; se deja como está\n"), std::string::npos) << init.out;
  EXPECT_NE(init.out.find("usada/analisis.tut: copiado\n"), std::string::npos);
  EXPECT_EQ(folder.read("usada/analisis.len"), "sust(\"mio\")\r\n");

  // The --init folder is taken relative to the one -C names, and the missing parent is made too:
  // the files arrive in usada/otra/mas.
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
  // Control bytes of the name show as their glyphs.
  const ProgramRun named = run({"--init=archivo/\x1B[1m\n"}, folder.path());
  // Byte 0x1B shows as ← and 0x0A as ◙, so the name can neither colour the terminal nor break the
  // message in two; the last line break is the message's own.
  EXPECT_EQ(named.err, "querval: archivo/←[1m◙: Not a directory\n");
}

TEST_F(InstalledProgram, InitToAFullOutputSaysSo) {
  RunSetup setup;
  setup.folder = folder.path();
  // On Linux /dev/full opens normally but fails every write with "No space left on device", so the
  // error appears only if the program checks its writes.
  setup.output = "/dev/full";
  const ProgramRun init = test_support::runProgram(staged("bin/querval"), {"--init=nueva"}, folder.path(), setup);
  EXPECT_EQ(init.status, 2);
  EXPECT_EQ(init.err, "querval: error al escribir la salida estándar: No space left on device\n");
}

// Both pages format without a warning; man shows the English one by
// default and the Spanish one under a Spanish locale, its letters done.
TEST_F(InstalledProgram, ManualPagesFormatWithoutWarningsAndManShowsEachInItsLocale) {
  const struct {
    std::string page;
    std::string locale;
    std::string heading;
  } pages[] = {{"share/man/man1/querval.1", "C.UTF-8", "DESCRIPTION"},
               {"share/man/es/man1/querval.1", "es_ES.UTF-8", "DESCRIPCIÓN"}};
  for (const auto& [page, locale, heading] : pages) {
    // -ww turns on all warnings and -z drops the formatted text. Warnings alone need not change
    // groff's exit status, so the error output must be empty as well.
    const std::string lint = "groff -ww -man -z '" + staged(page) + "' 2>'" + folder.file("groff.err") + "'";
    EXPECT_EQ(std::system(lint.c_str()), 0) << page;
    EXPECT_EQ(folder.read("groff.err"), "") << page;
    // An empty LC_ALL counts as unset, which lets LANG choose the page; MANPATH limits man to the
    // staged pages, so a copy installed on the system cannot answer instead.
    const std::string shown = "LC_ALL= LANG=" + locale + " MANWIDTH=80 MANPATH='" + staged("share/man") +
                              "' man querval >'" + folder.file("man.txt") + "' 2>'" + folder.file("man.err") + "'";
    EXPECT_EQ(std::system(shown.c_str()), 0) << page;
    EXPECT_EQ(folder.read("man.err"), "") << page;
    EXPECT_NE(folder.read("man.txt").find("\n" + heading + "\n"), std::string::npos) << page;
  }
}

// Run from its build folder, with nothing installed, the program finds the
// files the build keeps beside it: the tree's own.
TEST(BuiltProgram, InitCopiesTheFilesOfTheTree) {
  TemporaryFolder folder;
  RunSetup setup;
  setup.folder = folder.path();
  const ProgramRun init = test_support::runProgram(QUERVAL_BINARY, {"--init=nueva"}, folder.path(), setup);
  EXPECT_EQ(init.status, 0) << init.err;
  EXPECT_EQ(init.err, "");
  // The loop variable is a std::string so that "nueva/" + name joins text; the copies are compared
  // with the source tree, as there is no stage here.
  for (const std::string name : kProgramFiles)
    EXPECT_EQ(folder.read("nueva/" + name), test_support::fileText(SOURCE_FOLDER "/share/" + name)) << name;
}

}  // namespace
}  // namespace querval
