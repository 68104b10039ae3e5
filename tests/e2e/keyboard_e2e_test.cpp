// The program's keyboard on a real terminal as slow links, pastes and job
// control deliver it: keys whose bytes arrive apart, also right after their
// Esc, Alt with a letter, strings the terminal sends of itself, a paste of
// two lines, a stop and a continue, keys typed just after a resize.
//
// The splits are timed for real (the test sleeps between the parts); the
// screens they lead to are waited for generously.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>

#include "console/cp437.h"
#include "querval_program_test.h"

namespace querval::e2e {
namespace {

using namespace std::chrono_literals;

// Longer than any wait for the rest of a key: whatever the parts would do
// has been done.
constexpr auto kSettle = 1500ms;

const std::string kRecords = vocabularyFile({R"(art("mi"))", R"(art("el"))", R"(sust("abuelo"))", R"(sust("abrigo"))",
                                             R"(verb("coger"))", R"(verb("cog"))", R"(verb("no_cog"))"});

// A key whose bytes arrive in two parts.
struct SplitKey {
  const char* name;
  std::string first, rest;
};
const SplitKey kSplitKeys[] = {
    {"Down", "\033[", "B"},
    {"Right", "\033[", "C"},
    {"Left", "\033[", "D"},
    {"Enye", "\xC3", "\xB1"},
};

class KeyboardTest : public QuervalProgramTest {
 protected:
  void startWithRecords(const std::string& shellBefore = "") {
    folder.writeFile("analisis.len", kRecords);
    start(shellBefore);
  }
  // "  ANALIZAR  " from the main menu, at its sentence prompt.
  void startAnalysis() {
    startWithRecords();
    session->sendKeys({"c", "a"});
    ASSERT_TRUE(atSentencePrompt(""));
  }
  void sendSplit(const SplitKey& key, std::chrono::milliseconds apart) {
    session->sendBytes(key.first);
    std::this_thread::sleep_for(apart);
    session->sendBytes(key.rest);
  }
  // The line being typed at the sentence prompt (window 1, row 6, column 5).
  std::string lineAtPrompt(const PaneCells& cells) {
    std::string line = cellText(cells, kAnalysisWindow.row + 6, kAnalysisWindow.col + 5, 70);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  ::testing::AssertionResult atSentencePrompt(const std::string& line) {
    return eventually(
        [&](const PaneCells& cells) -> ::testing::AssertionResult {
          const auto prompt = showsSpans(cells, kAnalysisWindow, {{4, 5, "ESCRIBE UNA FRASE:", 0x02}});
          if (!prompt) return prompt;
          if (lineAtPrompt(cells) != (line.empty() ? "?" : line))
            return ::testing::AssertionFailure() << "the line is \"" << lineAtPrompt(cells) << "\"";
          return ::testing::AssertionSuccess();
        },
        "the sentence prompt with \"" + line + "\"");
  }
  // The main menu with the highlight on the entry of this row (3 for
  // "  ANALIZAR  ", 4 for "  Cargar "...).
  ::testing::AssertionResult highlightOn(int row) {
    return eventually(
        [&](const PaneCells& cells) {
          if (rowText(cells, 2).find("┌──VOCABULARIO──┐") == std::string::npos)
            return ::testing::AssertionFailure() << "no main menu frame";
          return showsSpans(cells, kScreen, {{row, 3, " ", 0x07}, {row == 4 ? 5 : 4, 3, " ", 0x70}});
        },
        "the main menu highlighting row " + std::to_string(row));
  }
  // "  Mostrar " lists the nouns of the records loaded once: no stray key
  // has cleared the vocabulary ("Borrar") or loaded it again ("Cargar").
  ::testing::AssertionResult nounsListedOnce() {
    session->sendKeys({"m"});
    if (auto menu = atCategoryMenu(" MOSTRAR "); !menu) return menu;
    session->sendKeys({"Down", "Enter"});
    return eventually(
        [&](const PaneCells& cells) -> ::testing::AssertionResult {
          std::string nouns = cellText(cells, kWorkWindow.row + 3, kWorkWindow.col, 70);
          while (!nouns.empty() && nouns.back() == ' ') nouns.pop_back();
          if (nouns != "  abuelo    abrigo")
            return ::testing::AssertionFailure() << "the nouns are \"" << nouns << "\"";
          return ::testing::AssertionSuccess();
        },
        "the nouns listed once");
  }
  // None of what a stray key would have led to is on the screen.
  ::testing::AssertionResult nothingElseHappened() {
    const std::string shown = session->text();
    for (const char* text : {"Estás seguro", "NO CARGADO", "ESPERE", "Palabra no reconocida", "Pulsa"})
      if (shown.find(text) != std::string::npos)
        return ::testing::AssertionFailure() << "\"" << text << "\" in\n" << shown;
    return ::testing::AssertionSuccess();
  }
};

class SplitKeyTest : public KeyboardTest,
                     public ::testing::WithParamInterface<std::tuple<SplitKey, std::chrono::milliseconds>> {
 protected:
  const SplitKey& key() const { return std::get<0>(GetParam()); }
  std::chrono::milliseconds apart() const { return std::get<1>(GetParam()); }
};

TEST_P(SplitKeyTest, InTheMenuActsAsOneKeyAndNothingElse) {
  startWithRecords();
  sendSplit(key(), apart());
  const int row = key().name == std::string("Down") ? 5 : 4;  // only Down moves the highlight
  ASSERT_TRUE(highlightOn(row));
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(highlightOn(row));
  EXPECT_TRUE(nothingElseHappened());
  session->sendKeys({"Up"});  // the menu still reads keys, nothing of the split left over
  EXPECT_TRUE(highlightOn(row == 5 ? 4 : 3));
}

TEST_P(SplitKeyTest, InTheLineEditorActsAsOneKeyAndNothingElse) {
  startAnalysis();
  session->typeText("abc");
  ASSERT_TRUE(atSentencePrompt("abc"));
  sendSplit(key(), apart());
  std::this_thread::sleep_for(kSettle);
  session->typeText("x");
  const std::string name = key().name;
  const std::string expected = name == "Left" ? "abxc" : name == "Enye" ? "abcñx" : "abcx";
  EXPECT_TRUE(atSentencePrompt(expected));
  EXPECT_TRUE(nothingElseHappened());
  if (name == "Right") {  // at the end of the line Right does nothing: now from its start
    session->sendKeys({"Home"});
    sendSplit(key(), apart());
    session->typeText("y");
    EXPECT_TRUE(atSentencePrompt("aybcx"));
  }
}

INSTANTIATE_TEST_SUITE_P(Splits, SplitKeyTest,
                         ::testing::Combine(::testing::ValuesIn(kSplitKeys), ::testing::Values(60ms, 200ms, 750ms)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "At" +
                                  std::to_string(std::get<1>(test.param).count()) + "Ms";
                         });

TEST_F(KeyboardTest, EscDelayMakesALoneEscWaitThatLong) {
  startWithRecords("ESCDELAY=300 ");
  const auto sent = std::chrono::steady_clock::now();
  session->sendKeys({"Escape"});
  std::this_thread::sleep_until(sent + 150ms);
  const std::string at150Ms = session->text();
  if (std::chrono::steady_clock::now() < sent + 290ms) {  // else the pane was read too late to tell
    EXPECT_EQ(at150Ms.find("Estás seguro"), std::string::npos) << "Esc acted before its delay";
  }
  EXPECT_TRUE(session->waitForText("Estás seguro", 1000ms));
  session->sendKeys({"n"});
  EXPECT_TRUE(highlightOn(4));
}

// Alt with a letter comes as Esc and the letter in one write: the PC's Alt
// key, which no menu, question or line uses.
TEST_F(KeyboardTest, AltSInTheMenuNeitherAsksNorEnds) {
  startWithRecords();
  session->sendBytes("\033s");
  session->sendKeys({"Down"});  // read after Alt+s: once it moved, Alt+s has been read too
  ASSERT_TRUE(highlightOn(5));
  EXPECT_TRUE(nothingElseHappened());
  EXPECT_EQ(session->exitStatus(), std::nullopt);
}

TEST_F(KeyboardTest, AltBAtTheSentencePromptKeepsTheSentenceAndClearsNothing) {
  startAnalysis();
  session->typeText("mi abuelo");
  ASSERT_TRUE(atSentencePrompt("mi abuelo"));
  session->sendBytes("\033b");
  session->typeText(" coge");
  EXPECT_TRUE(atSentencePrompt("mi abuelo coge"));
  EXPECT_TRUE(nothingElseHappened());
  session->sendKeys({"Escape"});
  ASSERT_TRUE(atMainMenu());
  EXPECT_TRUE(nounsListedOnce());
}

// Where the rest of a key cut right after its Esc arrives, and what its
// Esc does there.
enum class Place { menu, sentencePrompt, viewer, editor };

struct CutKey {
  const char* name;
  Place place;
  std::string rest;  // what the hot keys would take as "Borrar" or "Cargar"
};
const CutKey kCutKeys[] = {
    {"DownInTheMenu", Place::menu, "[B"},
    {"RightInTheMenu", Place::menu, "[C"},
    {"Ss3DownAtTheSentencePrompt", Place::sentencePrompt, "OB"},
    {"DownInTheViewer", Place::viewer, "[B"},
    {"DownInTheEditor", Place::editor, "[B"},
    {"AnOscReplyInTheMenu", Place::menu, "]11;rgb:1/2/3\a"},
};

class CutKeyTest : public KeyboardTest,
                   public ::testing::WithParamInterface<std::tuple<CutKey, std::chrono::milliseconds>> {
 protected:
  const CutKey& key() const { return std::get<0>(GetParam()); }
  // Loaded once, at the place, with the Esc sent.
  void escAt(Place place) {
    folder.writeFile("analisis.hlp", "Primera línea de la ayuda\r\n"_cp437);
    startWithRecords();
    session->sendKeys({"c"});
    ASSERT_TRUE(highlightOn(4));
    switch (place) {
      case Place::menu: break;
      case Place::sentencePrompt:
        session->sendKeys({"a"});
        session->typeText("mi abuelo");
        ASSERT_TRUE(atSentencePrompt("mi abuelo"));
        break;
      case Place::viewer:
        session->sendKeys({"End", "Up", "Enter"});
        ASSERT_TRUE(session->waitForText("Primera línea de la ayuda"));
        break;
      case Place::editor:
        session->sendKeys({"e"});
        ASSERT_TRUE(session->waitForText("Editor   F10: terminar"));
        break;
    }
    session->sendKeys({"Escape"});
  }
};

// The Esc acts as the Esc key (at once, as ever); its late rest is dropped
// whole, never typed and never taken for hot keys.
TEST_P(CutKeyTest, TheRestIsDroppedAndRunsNoCommand) {
  escAt(key().place);
  std::this_thread::sleep_for(std::get<1>(GetParam()));
  session->sendBytes(key().rest);
  switch (key().place) {
    case Place::menu:
      ASSERT_TRUE(session->waitForText("Estás seguro"));
      session->sendKeys({"n"});
      ASSERT_TRUE(highlightOn(4));
      break;
    case Place::sentencePrompt:
    case Place::viewer: ASSERT_TRUE(atMainMenu()); break;
    case Place::editor:
      session->sendKeys({"F10"});  // the text is as it was: no question, the file untouched
      ASSERT_TRUE(atMainMenu());
      EXPECT_EQ(session->text().find("Deseas grabar"), std::string::npos);
      break;
  }
  EXPECT_TRUE(nothingElseHappened());
  EXPECT_TRUE(nounsListedOnce());
  EXPECT_EQ(folder.readFile("analisis.len"), kRecords);
}

INSTANTIATE_TEST_SUITE_P(RestsAfterTheEsc, CutKeyTest,
                         ::testing::Combine(::testing::ValuesIn(kCutKeys), ::testing::Values(60ms, 300ms, 1200ms)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "At" +
                                  std::to_string(std::get<1>(test.param).count()) + "Ms";
                         });

// What only begins like such a rest is typed, every letter of it: the "O"
// held back after the Esc shows once its wait is over, before the rest of
// the word comes.
TEST_F(KeyboardTest, OscarTypedAfterAnEscInTheEditorLosesNothing) {
  startWithRecords();
  session->sendKeys({"e"});
  ASSERT_TRUE(session->waitForText("Editor   F10: terminar"));
  session->sendKeys({"Escape"});
  std::this_thread::sleep_for(300ms);
  session->typeText("O");
  ASSERT_TRUE(session->waitForText(R"(Oart("mi"))"));
  session->typeText("scar ");
  ASSERT_TRUE(session->waitForText(R"(Oscar art("mi"))"));
  session->sendKeys({"F10"});
  ASSERT_TRUE(session->waitForText("Deseas grabar las modificaciones? (s/n)"));
  session->sendKeys({"s"});
  EXPECT_TRUE(session->waitUntil([&] { return folder.readFile("analisis.len") == "Oscar " + kRecords; },
                                 "the text saved with \"Oscar \""));
}

const std::string kTerminalStrings[] = {
    "\033]11;rgb:0000/0000/0000\033\\",   "\033]11;rgb:0000/0000/0000\a", "\033P1$r0m\033\\", "\033P1$r0m\a",
    "\033[" + std::string(37, '1') + "~",  // a CSI sequence of 40 bytes
};

TEST_F(KeyboardTest, TerminalStringsAndALongSequenceChangeNothingInTheMenu) {
  startWithRecords();
  for (const std::string& bytes : kTerminalStrings) session->sendBytes(bytes);
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(atMainMenu());
  EXPECT_TRUE(nothingElseHappened());
  EXPECT_EQ(folder.readFile("analisis.len"), kRecords);
  session->sendKeys({"Down"});
  EXPECT_TRUE(highlightOn(5));
}

TEST_F(KeyboardTest, TerminalStringsAndALongSequenceChangeNothingInTheLineEditor) {
  startAnalysis();
  session->typeText("ab");
  for (const std::string& bytes : kTerminalStrings) session->sendBytes(bytes);
  session->typeText("c");
  EXPECT_TRUE(atSentencePrompt("abc"));
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(atSentencePrompt("abc"));
  EXPECT_TRUE(nothingElseHappened());
}

TEST_F(KeyboardTest, ATwoLinePasteAtTheSentencePromptLeavesItsFirstLineToAccept) {
  startAnalysis();
  session->paste("mi abuelo coge el abrigo\nzzq come\ns\n");
  ASSERT_TRUE(atSentencePrompt("mi abuelo coge el abrigo"));
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(atSentencePrompt("mi abuelo coge el abrigo"));  // not accepted, nothing answered
  EXPECT_TRUE(nothingElseHappened());
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitForText("Pulsa una tecla"));
  EXPECT_EQ(session->text().find("zzq"), std::string::npos);
}

TEST_F(KeyboardTest, APasteAnswersNoMenuAndNoQuestion) {
  startWithRecords();
  session->paste("b\n");
  std::this_thread::sleep_for(kSettle);
  EXPECT_TRUE(atMainMenu());
  session->sendKeys({"Escape"});
  ASSERT_TRUE(session->waitForText("Estás seguro"));
  session->paste("s");
  std::this_thread::sleep_for(kSettle);
  EXPECT_EQ(session->exitStatus(), std::nullopt);
  session->sendKeys({"n"});
  EXPECT_TRUE(atMainMenu());
}

bool sameCells(const PaneCells& a, const PaneCells& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t row = 0; row < a.size(); ++row) {
    if (a[row].size() != b[row].size()) return false;
    for (std::size_t col = 0; col < a[row].size(); ++col)
      if (a[row][col].ch != b[row][col].ch || a[row][col].attr != b[row][col].attr) return false;
  }
  return true;
}

// What `stty` says of the pane's terminal: whether it reads lines and echoes.
std::string lineModes(TmuxSession& session) {
  TemporaryFolder scratch;
  const std::string command = "stty -F " + session.paneTty() +
                              " -a | tr ' ' '\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' ' > " +
                              scratch.path() + "/modes";
  if (std::system(command.c_str()) != 0) return "";
  return scratch.readFile("modes").value_or("");
}

TEST_F(KeyboardTest, AfterStopAndContinueRawModeAndTheSameScreenComeBack) {
  startWithRecords("echo $$ > pid; exec ");
  session->sendKeys({"Down"});
  ASSERT_TRUE(highlightOn(5));
  const PaneCells before = session->cells();
  const pid_t pid = std::stoi(folder.readFile("pid").value_or("0"));
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  // What an interactive shell does when its job stops: its own modes, and
  // its message over the screen.
  const std::string tty = session->paneTty();
  ASSERT_EQ(std::system(("stty -F " + tty + " sane; echo '[1]+  Detenido' > " + tty).c_str()), 0);
  ASSERT_TRUE(session->waitForText("Detenido"));
  EXPECT_EQ(lineModes(*session), "icanon echo ");
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  EXPECT_TRUE(session->waitUntil([&] { return sameCells(session->cells(), before); }, "the screen as before the stop"));
  EXPECT_EQ(lineModes(*session), "-icanon -echo ");
  session->sendKeys({"Up"});  // read at once, without a line end
  EXPECT_TRUE(highlightOn(4));
}

TEST_F(KeyboardTest, UnderAShellWithJobsSigTstpGivesTheTerminalBackAndFgTakesItAgain) {
  folder.writeFile("analisis.len", kRecords);
  TmuxSession::Options options;
  options.workingDirectory = folder.path();
  session.emplace("PS1='listo$ ' bash --norc --noprofile -i", options);
  ASSERT_TRUE(session->waitForText("listo$"));
  session->typeText(std::string("sh -c 'echo $$ > pid; exec ") + QUERVAL_BINARY + "'");
  session->sendKeys({"Enter"});
  ASSERT_TRUE(atMainMenu());
  session->sendKeys({"Down"});
  ASSERT_TRUE(highlightOn(5));
  const PaneCells before = session->cells();
  const pid_t pid = std::stoi(folder.readFile("pid").value_or("0"));
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  // The shell's own screen, and its prompt, with the program stopped.
  ASSERT_TRUE(session->waitForText("listo$ sh -c"));
  EXPECT_EQ(session->text().find("VOCABULARIO"), std::string::npos);
  session->typeText("fg");
  session->sendKeys({"Enter"});
  EXPECT_TRUE(session->waitUntil([&] { return sameCells(session->cells(), before); }, "the screen as before the stop"));
  session->sendKeys({"Up"});
  EXPECT_TRUE(highlightOn(4));
}

TEST_F(KeyboardTest, KeysTyped50MsAfterAResizeBackTo80By25Arrive) {
  startAnalysis();
  session->typeText("mi ");
  session->resize(70, 20);
  ASSERT_TRUE(session->waitForText("QUERVAL necesita una pantalla de 80 x 25"));
  session->resize(80, 25);
  std::this_thread::sleep_for(50ms);
  session->typeText("abuelo coge el abrigo");
  EXPECT_TRUE(atSentencePrompt("mi abuelo coge el abrigo"));
}

}  // namespace
}  // namespace querval::e2e
