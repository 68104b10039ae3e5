/*
 * Drives the line editor with scripted keys and pastes and checks the line it returns, the beeps
 * and the cells left on the screen. Input is queued on the terminal first, then the editor reads
 * it through the console until a key ends the line. One LineEditor serves all the reads of a test,
 * so the line it keeps for F8 passes from one read to the next, and the order of reads within a
 * test matters.
 */
#include "widgets/line_editor.h"

#include <gtest/gtest.h>

#include <utility>

#include "console/console.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"

namespace querval {
namespace {

class LineEditorTest : public ::testing::Test {
 protected:
  LineEditorTest() { console.openWindow(1, 0x0E, 0, "", 0, 0, 4, 40); }
  std::optional<std::string> read(std::initializer_list<ScriptedKey> keys) {
    terminal.press(keys);
    // An earlier read may have left the cursor elsewhere, so each read starts again from the top
    // left corner. Keys join the end of the queue, so text pasted before this call is read ahead
    // of them.
    console.setCursor(0, 0);
    return lineEditor.readLine(console);
  }
  ScriptedTerminal terminal;
  Console console{terminal};
  LineEditor lineEditor;
};

TEST_F(LineEditorTest, EditingKeysShapeTheLine) {
  EXPECT_EQ(read({'a', 'c', keys::kLeft, 'b', keys::kEnd, 'd', keys::kHome, keys::kDel, keys::kEnter}), "bcd");
  EXPECT_EQ(read({'x', 'y', keys::kBackspace, keys::kF10}), "x");
  // Ins switches to overwriting, so z replaces a. The next read inserts its b between a and c,
  // which shows that overwriting ends with the line.
  EXPECT_EQ(read({'a', 'b', keys::kHome, keys::kIns, 'z', keys::kEnter}), "zb");
  // Right moves on one character and stops at the end of the line.
  EXPECT_EQ(read({'a', 'c', keys::kHome, keys::kRight, 'b', keys::kRight, keys::kRight, 'd', keys::kEnter}), "abcd");
  // Ctrl-Backspace deletes from the start of the line up to the cursor.
  EXPECT_EQ(read({'u', 'n', 'o', ' ', 'd', 'o', 's', keys::kLeft, keys::kLeft, keys::kCtrlBackspace, keys::kEnter}),
            "os");
  // Control codes other than the editing keys type nothing.
  EXPECT_EQ(read({'a', 1, 31, 'b', keys::kEnter}), "ab");
}

TEST_F(LineEditorTest, APasteTypesItsFirstLineToAcceptAndDropsTheRestWithABeep) {
  // The first line break does not accept the line: Home and x still edit it, and only the typed
  // Enter ends the read.
  terminal.paste("el perro\nzzq come\ns\n");
  EXPECT_EQ(read({keys::kHome, 'x', keys::kEnter}), "xel perro");
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(LineEditorTest, APasteOfOneLineDropsNothingAndAPasteTooLongForTheLineStopsWithABeep) {
  terminal.paste("hola\n");
  // The line break at the end of the paste has nothing after it, so nothing is dropped and no beep
  // sounds.
  EXPECT_EQ(read({keys::kEnter}), "hola");
  EXPECT_EQ(terminal.bells(), 0);
  terminal.paste("a\tb");  // a tab types nothing in a line
  EXPECT_EQ(read({keys::kEnter}), "ab");
  terminal.paste(std::string(200, 'z'));
  EXPECT_EQ(read({keys::kEnter}), std::string(127, 'z'));
  EXPECT_GE(terminal.bells(), 1);
  EXPECT_EQ(terminal.keysLeft(), 0u);  // the rest of the paste went with the first beep
}

TEST_F(LineEditorTest, EscAndCtrlZOnAnEmptyLineFailAndCtrlZOtherwiseGivesTheLine) {
  EXPECT_EQ(read({'a', keys::kEsc}), std::nullopt);
  // No line at all (nullopt) differs from an empty line, which Enter alone would give.
  EXPECT_EQ(read({keys::kCtrlZ}), std::nullopt);
  EXPECT_EQ(read({'a', 'b', keys::kCtrlZ}), "ab");
}

TEST_F(LineEditorTest, F8RecallsTheKeptLineFromTheCursorOn) {
  read({'h', 'o', 'l', 'a', keys::kEnter});
  EXPECT_EQ(read({keys::kF8, keys::kEnter}), "hola");
  // F8 adds the kept line from the cursor's column on: after HO it copies only the la of hola. The
  // result, HOla, then becomes the kept line, and its four characters have nothing to add after
  // abcde.
  EXPECT_EQ(read({'H', 'O', keys::kF8, keys::kEnter}), "HOla");
  EXPECT_EQ(read({'a', 'b', 'c', 'd', 'e', keys::kF8, keys::kEnter}), "abcde");  // kept line no longer
  read({'x', keys::kEsc});                                                       // an abandoned line is not kept
  EXPECT_EQ(read({keys::kF8, keys::kEnter}), "abcde");
  read({keys::kEnter});  // an empty line is kept
  EXPECT_EQ(read({keys::kF8, keys::kEnter}), "");
}

struct FunctionKeyCase {
  const char* name;
  // The list refers to an array that lives only as long as the case it was written in, so a case
  // must not be copied to outlive the table.
  std::initializer_list<ScriptedKey> keys;
  LineEditor::LineOrFunctionKey expected;
};

TEST_F(LineEditorTest, TheAskedFunctionKeyEndsTheReadOnlyBeforeAnythingIsTyped) {
  const FunctionKeyCase cases[] = {
      {"at once", {keys::kF2}, {std::nullopt, 2}},
      {"the other key at once", {keys::function(3)}, {std::nullopt, 3}},
      {"after moving on the empty line", {keys::kLeft, keys::kHome, keys::kF2}, {std::nullopt, 2}},
      {"after typing", {'a', keys::kF2, keys::kEnter}, {"a", 0}},
      {"after typing and deleting", {'a', keys::kBackspace, keys::function(3), keys::kEnter}, {"", 0}},
      {"after F8 filled the line", {keys::kF8, keys::kF2, keys::kEnter}, {"kept", 0}},
      {"another function key", {keys::function(4), 'b', keys::kEnter}, {"b", 0}},
      {"Esc", {keys::kEsc}, {std::nullopt, 0}},
  };
  constexpr int kFunctionKeys[] = {2, 3};
  for (const FunctionKeyCase& c : cases) {
    // Every round accepts a line again, because the F8 case needs it and the other cases replace
    // it with their own results.
    read({'k', 'e', 'p', 't', keys::kEnter});
    terminal.press(c.keys);
    console.setCursor(0, 0);
    // A functionKey of 0 means that no asked key ended the read, which tells Esc from F2 when both
    // give no line.
    const LineEditor::LineOrFunctionKey result = lineEditor.readLineOrFunctionKey(console, kFunctionKeys);
    EXPECT_EQ(result.line, c.expected.line) << c.name;
    EXPECT_EQ(result.functionKey, c.expected.functionKey) << c.name;
    EXPECT_EQ(terminal.keysLeft(), 0u) << c.name;
  }
}

TEST_F(LineEditorTest, ReadLineTypesNothingForF2) { EXPECT_EQ(read({keys::kF2, 'a', keys::kEnter}), "a"); }

TEST_F(LineEditorTest, AWindowWithoutRowsOrColumnsStillReadsALine) {
  for (const auto& [height, width] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 3}}) {
    console.openWindow(2, 0x0E, 0x1E, "", 5, 5, height + 2, width + 2);  // a frame round nothing
    EXPECT_EQ(read({'a', 'b', keys::kLeft, 'c', keys::kEnter}), "acb") << height << " x " << width;
  }
}

TEST_F(LineEditorTest, TakesAtMost127CharactersAndBeepsBeyond) {
  // Typed keys beyond the limit beep one by one: 130 keys less 127 leaves 3 beeps. A paste is
  // instead dropped at its first beep.
  for (int i = 0; i < 130; ++i) terminal.press('a' + i % 26);
  const auto line = read({keys::kEnter});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->size(), 127u);
  EXPECT_EQ(terminal.bells(), 3);
}

TEST_F(LineEditorTest, EchoesInTheCurrentAttributeAndRestoresWhatTheLineCovered) {
  console.setAttribute(0x02);
  console.writeText("?");
  console.setAttribute(0x0E);
  terminal.press({'a'});
  console.setCursor(0, 0);
  terminal.press({keys::kBackspace, keys::kEsc});
  // Before the Esc the line was emptied again, so the prompt shows.
  EXPECT_EQ(lineEditor.readLine(console), std::nullopt);
  EXPECT_EQ(console.cellAt(0, 0).ch, '?');
  EXPECT_EQ(console.cellAt(0, 0).attr, 0x02);
  terminal.press({'w', keys::kEnter});
  console.setCursor(0, 0);
  lineEditor.readLine(console);
  EXPECT_EQ(console.cellAt(0, 0).ch, 'w');
  EXPECT_EQ(console.cellAt(0, 0).attr, 0x0E);
}

}  // namespace
}  // namespace querval
