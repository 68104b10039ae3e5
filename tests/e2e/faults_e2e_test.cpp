// The program on a real terminal when things go wrong: bytes that are not
// keys, a terminal resized over and over, a save past the file-size limit,
// a signal in the middle of a save, a load that takes a while, and a
// terminal that cannot show the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "querval_program_test.h"

namespace querval::e2e {
namespace {

using namespace std::chrono_literals;

// `count` records of nouns, each line ended by a line feed alone (the
// program saves them with CR LF, so a save always changes the file).
std::string nounsWithLineFeeds(int count, const std::string& stem) {
  std::string file;
  for (int i = 0; i < count; ++i) file += "sust(\"" + stem + std::to_string(i) + "\")\n";
  return file;
}

std::string withCarriageReturns(const std::string& lines) {
  std::string file;
  for (const char c : lines) {
    if (c == '\n') file += '\r';
    file += c;
  }
  return file;
}

class FaultsTest : public QuervalProgramTest {
 protected:
  ::testing::AssertionResult showsNotSaved() {
    return eventuallyShows(kMessageWindow, {{2, 0, "             NO GRABADO ", 0x1F},
                                            {3, 0, "    NO PUEDO ESCRIBIR ANALISIS.LEN ", 0x1F}});
  }
  void leave() {
    session->sendKeys({"Escape"});
    ASSERT_TRUE(session->waitForText("Estás seguro"));
    session->sendKeys({"s"});
    ASSERT_TRUE(session->waitForExit());
    EXPECT_EQ(session->exitStatus(), 0);
  }
};

TEST_F(FaultsTest, ASavePastTheFileSizeLimitIsReportedAndChangesNoFile) {
  const std::string old = nounsWithLineFeeds(300, "casa");  // over 4 KB
  folder.writeFile("analisis.len", old);
  folder.writeFile("analisis.bak", "sust(\"antes\")\r\n");
  start("ulimit -f 2; ");  // 2 KB
  session->sendKeys({"c"});
  ASSERT_TRUE(atMainMenu());
  session->sendKeys({"g"});
  ASSERT_TRUE(showsNotSaved());
  EXPECT_EQ(folder.readFile("analisis.len"), old);
  EXPECT_EQ(folder.readFile("analisis.bak"), "sust(\"antes\")\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("analisis.len.tmp"))
        << entry.path();  // no temporary file
  session->sendKeys({"x"});
  ASSERT_TRUE(atMainMenu());
  leave();
}

// One empty line after record 300: "Cargar" keeps the 300 records, and
// "Grabar" asks before they take the whole file's place.
TEST_F(FaultsTest, AfterAPartialLoadASaveAsksFirst) {
  const std::string loaded = withCarriageReturns(nounsWithLineFeeds(300, "casa"));
  const std::string whole = loaded + "\r\n" + withCarriageReturns(nounsWithLineFeeds(100, "perro"));
  folder.writeFile("analisis.len", whole);
  folder.writeFile("analisis.bak", "sust(\"antes\")\r\n");
  start();
  session->sendKeys({"c"});
  ASSERT_TRUE(session->waitForText("VOCABULARIO NO CARGADO"));
  session->sendKeys({"x"});
  ASSERT_TRUE(atMainMenu());
  for (const char* answer : {"n", "s"}) {
    SCOPED_TRACE(answer);
    session->sendKeys({"g"});
    ASSERT_TRUE(eventuallyShows(kMessageWindow, {{2, 0, "   EL VOCABULARIO SE CARGó SOLO", 0x1F},
                                                 {3, 0, "   EN PARTE.", 0x1F},
                                                 {4, 0, "   ¿GRABAR? (S/N) ", 0x1F}}));
    EXPECT_EQ(folder.readFile("analisis.len"), whole);
    session->sendKeys({answer});
    ASSERT_TRUE(atMainMenu());
  }
  EXPECT_EQ(folder.readFile("analisis.len"), loaded);
  EXPECT_EQ(folder.readFile("analisis.bak"), whole);
  leave();
}

// A vocabulary its owner made read-only: "Grabar" says so and changes
// nothing. The program runs as an unprivileged user, for whom permissions
// hold as they do for a pupil.
TEST_F(FaultsTest, AReadOnlyVocabularyIsNotSaved) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to start the program as the user nobody";
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  for (const mode_t mode : {0444, 0400}) {
    SCOPED_TRACE(mode);
    const std::string file = folder.path() + "/analisis.len";
    folder.writeFile("analisis.len", "sust(\"casa\")\r\n");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    start("exec setpriv --reuid=nobody --regid=nogroup --clear-groups ");
    session->sendKeys({"g"});  // the empty store
    ASSERT_TRUE(eventuallyShows(kMessageWindow, {{2, 0, "             NO GRABADO ", 0x1F},
                                                 {3, 0, "   ANALISIS.LEN ES DE SOLO LECTURA", 0x1F}}));
    session->sendKeys({"x"});
    ASSERT_TRUE(atMainMenu());
    EXPECT_EQ(folder.readFile("analisis.len"), "sust(\"casa\")\r\n");
    EXPECT_FALSE(folder.readFile("analisis.bak"));
    leave();
    std::filesystem::remove(file);
  }
}

TEST_F(FaultsTest, KilledInTheMiddleOfASaveItLeavesWholeFilesAndGivesTheTerminalBack) {
  const std::string old = nounsWithLineFeeds(150000, "palabra"), saved = withCarriageReturns(old);
  const std::string older = "sust(\"antes\")\r\n";
  std::mt19937 random(3);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // New files each round: after a kill the two names may be links to one.
    for (const char* name : {"analisis.len", "analisis.bak", "pid"}) std::remove((folder.path() + "/" + name).c_str());
    folder.writeFile("analisis.len", old);
    folder.writeFile("analisis.bak", older);
    // The program replaces the inner shell, so the pid it wrote is its own;
    // the outer shell then shows whether line editing and echo are back.
    TmuxSession::Options options;
    options.workingDirectory = folder.path();
    session.emplace("sh -c 'echo $$ > pid; exec " + std::string(QUERVAL_BINARY) +
                        "'; status=$?; stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo | tr '\\n' ' ';"
                        " echo TERMINADO; exit $status",
                    options);
    ASSERT_TRUE(atMainMenu());
    session->sendKeys({"c"});
    ASSERT_TRUE(atMainMenu());
    const int pid = std::stoi(folder.readFile("pid").value_or("0"));
    ASSERT_GT(pid, 0);
    session->sendKeys({"g"});
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 120));
    ::kill(pid, SIGTERM);
    ASSERT_TRUE(session->waitForExit());
    EXPECT_NE(session->text().find("icanon echo TERMINADO"), std::string::npos) << session->text();
    const auto len = folder.readFile("analisis.len"), bak = folder.readFile("analisis.bak");
    ASSERT_TRUE(len == old || len == saved) << "analisis.len holds " << (len ? len->size() : 0) << " bytes";
    if (len == saved) EXPECT_TRUE(bak == old) << "analisis.bak holds " << (bak ? bak->size() : 0) << " bytes";
    else EXPECT_TRUE(bak == older || bak == old) << "analisis.bak holds " << (bak ? bak->size() : 0) << " bytes";
  }
}

TEST_F(FaultsTest, TheWaitMessageIsOnTheTerminalWhileALongLoadRuns) {
  folder.writeFile("analisis.len", nounsWithLineFeeds(800000, "palabra"));
  start();
  session->sendKeys({"c"});
  EXPECT_TRUE(eventuallyShows(
      kMessageWindow, {{2, 0, "              ESPERE", 0x1E}, {3, 0, "    Estoy cargando el vocabulario", 0x1E}}));
  EXPECT_TRUE(session->waitUntil(
      // clang-format off
      [&] { return static_cast<bool>(showsSpans(session->cells(), kScreen, {{4, 3, "  Cargar       ", 0x07}})); },
      "the main menu after the load", 30s));
  // clang-format on
}

TEST_F(FaultsTest, BytesThatAreNotKeysAreDroppedAndTheKeysAfterThemArrive) {
  folder.writeFile("analisis.len", vocabularyFile({R"(art("mi"))", R"(sust("abuelo"))"}));
  start();
  session->sendKeys({"c"});
  ASSERT_TRUE(atMainMenu());
  session->sendBytes(std::string(3000, '\xFF'));  // a burst of thousands
  session->sendKeys({"a"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{4, 5, "ESCRIBE UNA FRASE:", 0x02}}));
  session->typeText("mi ");
  session->sendBytes("\xF1");  // a Latin-1 terminal's "ñ"
  session->typeText("abuelo");
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, {{6, 5, "mi abuelo", 0x0E}}));
  session->sendBytes("\xE1\xC3");  // a Latin-1 "á", a cut character
  session->sendKeys({"Escape"});
  ASSERT_TRUE(atMainMenu());
  leave();
}

TEST_F(FaultsTest, WhateverTheOrderOfSizesTheScreenComesBackAt80By25) {
  start();
  std::mt19937 random(9);
  for (int round = 0; round < 3; ++round) {
    for (int change = 0; change < 10; ++change)
      session->resize(30 + static_cast<int>(random() % 100), 8 + static_cast<int>(random() % 35));
    session->resize(79, 25);
    session->resize(80, 24);
    session->resize(80, 25);
    ASSERT_TRUE(atMainMenu()) << "round " << round;
    EXPECT_EQ(session->text().find("necesita"), std::string::npos);
  }
  leave();
}

TEST(RefusedTerminal, ATerminalWithoutCursorAddressingIsRefused) {
  TemporaryFolder folder;
  TmuxSession::Options options;
  options.workingDirectory = folder.path();
  options.term = "dumb";
  TmuxSession session(std::string(QUERVAL_BINARY) + " 2> message", options);
  ASSERT_TRUE(session.waitForExit());
  EXPECT_EQ(session.exitStatus(), 2);
  EXPECT_EQ(folder.readFile("message"), "querval: QUERVAL no conoce este terminal (variable TERM)\n");
}

}  // namespace
}  // namespace querval::e2e
