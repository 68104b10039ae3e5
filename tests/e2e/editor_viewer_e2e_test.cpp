// The text editor ("Editar") and the text viewer ("Ayuda") of the program on
// a real terminal, with the keys as a terminal sends them.
#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "tmux_session.h"

namespace querval::e2e {
namespace {

// Opens the help viewer and the editor from the main menu and checks both the screen and the bytes
// left on disk. A test first writes its data file into its temporary folder, then calls start(),
// which runs the program there. From then on it waits for a text on the screen before it sends
// keys that depend on it, because the program runs as a separate process.
const std::string kQuerval = QUERVAL_BINARY;

class EditorViewerTest : public ::testing::Test {
 protected:
  void start() {
    TmuxSession::Options options;
    options.workingDirectory = folder.path();
    session.emplace(kQuerval, options);
    ASSERT_TRUE(session->waitForText("VOCABULARIO"));
  }
  ::testing::AssertionResult backAtTheMenu() {
    return session->waitUntil(
        [&] {
          // One capture serves both checks. "F10" stands in the key line of editor and viewer
          // alike, so the menu's title counts only once that line is gone.
          const std::string text = session->text();
          return text.find("VOCABULARIO") != std::string::npos && text.find("F10") == std::string::npos;
        },
        "the main menu again");
  }
  // Declared before the session, so the session is destroyed first, while its working directory
  // still exists.
  TemporaryFolder folder;
  std::optional<TmuxSession> session;
};

TEST_F(EditorViewerTest, TheHelpFileShowsInTheViewerAndEscLeavesIt) {
  folder.writeFile("analisis.hlp", "Primera línea de la ayuda\r\nSegunda línea\r\n"_cp437);
  start();
  // End goes to the last entry, "  SALIR ", and Up from there to "  Ayuda ".
  session->sendKeys({"End", "Up", "Enter"});
  ASSERT_TRUE(session->waitForText("Primera línea de la ayuda"));
  EXPECT_TRUE(session->waitForText("F10/Esc: salir"));
  session->sendKeys({"Escape"});
  EXPECT_TRUE(backAtTheMenu());
}

TEST_F(EditorViewerTest, TextTypedInTheEditorIsSavedAsCodePage437) {
  const std::string vocabulary(R"(sust("abuelo"))"
                               "\r\n");
  folder.writeFile("analisis.len", vocabulary);
  start();
  session->sendKeys({"e"});
  ASSERT_TRUE(session->waitForText("Editor   F10: terminar"));
  EXPECT_TRUE(session->waitForText(R"(sust("abuelo"))"));
  // The file ends in CR LF, so the end of the text is an empty line and the new record gets a line
  // of its own.
  session->sendKeys({"C-End"});
  session->typeText(R"(adj("pequeño"))");
  session->sendKeys({"F10"});
  ASSERT_TRUE(session->waitForText("Deseas grabar las modificaciones? (s/n)"));
  session->sendKeys({"s"});
  std::string expected = vocabulary;
  // The "ñ" is typed as two UTF-8 bytes but must be one byte in the file; no line end is expected
  // after the record.
  expected += R"(adj("pequeño"))"_cp437;
  EXPECT_TRUE(session->waitUntil([&] { return folder.readFile("analisis.len") == expected; },
                                 "the edited vocabulary in the file"));
  EXPECT_TRUE(backAtTheMenu());
}

TEST_F(EditorViewerTest, AnEditorLeftWithoutChangesAsksNothingAndLeavesTheFile) {
  const std::string vocabulary = "sust(\"abuelo\")\r\nverb(\"coger\")\r\n";
  folder.writeFile("analisis.len", vocabulary);
  start();
  session->sendKeys({"e"});
  ASSERT_TRUE(session->waitForText("Editor   F10: terminar"));
  // These keys only move the cursor, so F10 must lead straight to the menu.
  session->sendKeys({"Down", "End", "PPage", "NPage", "F10"});
  ASSERT_TRUE(backAtTheMenu());
  EXPECT_EQ(session->text().find("Deseas"), std::string::npos);
  EXPECT_EQ(folder.readFile("analisis.len"), vocabulary);
}

}  // namespace
}  // namespace querval::e2e
