#include "widgets/text_editor.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/screen_support.h"
#include "support/scripted_terminal.h"

namespace querval {
namespace {

using test_support::windowText;

// A window of 5 interior rows (4 of text and the status line) and 20 columns.
class TextEditorTest : public ::testing::Test {
 protected:
  TextEditorTest() { console.openWindow(2, 0x0E, 0x1E, "", 1, 1, 7, 22); }
  std::string edit(std::string_view text, std::initializer_list<ScriptedKey> keys) {
    terminal.press(keys);
    terminal.press(keys::kF10);
    return editText(console, text);
  }
  // The text rows as they show when the editor reads the key after `keys`.
  std::string rowShownAfter(std::string_view text, std::initializer_list<ScriptedKey> keys, int row) {
    terminal.press(keys);
    try {
      editText(console, text);
    } catch (const ScriptExhausted&) {
    }
    return windowText(console, row, 0, console.windowWidth());
  }
  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(TextEditorTest, AnUnchangedTextComesBackByteForByte) {
  for (std::string_view text :
       {"sust(\"abuelo\")\r\nverb(\"coger\")\r\n", "uno\ndos", "a\r\nb\nc\r\n\r\n", "", "\n\n", "solo\r"}) {
    EXPECT_EQ(edit(text, {keys::kDown, keys::kEnd, keys::kPgDn, keys::kCtrlHome}), text);
  }
}

TEST_F(TextEditorTest, TypingInsertsAtTheCursorAndInsSwitchesToOverwriting) {
  EXPECT_EQ(edit("hola\n", {keys::kRight, keys::kRight, 'X', 0xA4}), "hoX\xA4la\n");
  EXPECT_EQ(edit("hola\n", {keys::kIns, 'H', 'O', keys::kEnd, '!'}), "HOla!\n");
}

TEST_F(TextEditorTest, EnterSplitsTheLineWithTheTextsOwnLineEnd) {
  EXPECT_EQ(edit("hola\r\nadios\r\n", {keys::kRight, keys::kRight, keys::kEnter}), "ho\r\nla\r\nadios\r\n");
  EXPECT_EQ(edit("hola\nadios\n", {keys::kRight, keys::kRight, keys::kEnter}), "ho\nla\nadios\n");
  // A text with any CRLF gets CRLF; the last line keeps having no terminator.
  EXPECT_EQ(edit("a\r\nb\nfin", {keys::kCtrlEnd, keys::kEnter, 'x'}), "a\r\nb\nfin\r\nx");
  EXPECT_EQ(edit("", {'a', keys::kEnter, 'b'}), "a\nb");
}

TEST_F(TextEditorTest, APasteIsTypedWholeItsLineEndsSplittingLinesAsEnterDoes) {
  terminal.paste("uno\ndos\ttres\n");
  EXPECT_EQ(edit("hola\r\n", {}), "uno\r\ndos\ttres\r\nhola\r\n");
  EXPECT_EQ(terminal.bells(), 0);
}

TEST_F(TextEditorTest, BackspaceAndDelDeleteAndJoinLines) {
  EXPECT_EQ(edit("uno\r\ndos\n", {keys::kDown, keys::kBackspace}), "unodos\n");
  EXPECT_EQ(edit("uno\r\ndos\n", {keys::kEnd, keys::kDel}), "unodos\n");
  EXPECT_EQ(edit("uno\ndos", {keys::kEnd, keys::kBackspace, keys::kHome, keys::kDel}), "n\ndos");
  EXPECT_EQ(edit("uno", {keys::kBackspace, keys::kEnd, keys::kDel}), "uno");  // nothing to join
}

TEST_F(TextEditorTest, CursorKeysMoveAcrossLinesAndKeepTheColumn) {
  EXPECT_EQ(edit("largo\nx\nlargo\n", {keys::kEnd, keys::kDown, keys::kDown, '*'}), "largo\nx\nlargo*\n");
  EXPECT_EQ(edit("ab\ncd\n", {keys::kDown, keys::kLeft, '*'}), "ab*\ncd\n");
  EXPECT_EQ(edit("ab\ncd\n", {keys::kEnd, keys::kRight, '*'}), "ab\n*cd\n");
  EXPECT_EQ(edit("uno dos tres", {keys::kCtrlRight, keys::kCtrlRight, '*', keys::kCtrlLeft, keys::kCtrlLeft, '#'}),
            "uno #dos *tres");
  EXPECT_EQ(edit("a\nb\nc", {keys::kCtrlEnd, '*', keys::kCtrlHome, '#'}), "#a\nb\nc*");
  // Up keeps the column it aims at across a shorter line, and stops at the first line.
  EXPECT_EQ(edit("largo\nx\nlargo\n", {keys::kDown, keys::kDown, keys::kEnd, keys::kUp, keys::kUp, '*'}),
            "largo*\nx\nlargo\n");
  EXPECT_EQ(edit("ab\ncd\n", {keys::kRight, keys::kUp, '*'}), "a*b\ncd\n");
}

TEST_F(TextEditorTest, WordMovesCrossLineEnds) {
  // At the end of a line Ctrl-Right goes to the start of the next; at the
  // start of a line Ctrl-Left goes to the end of the one before.
  EXPECT_EQ(edit("uno\ndos tres", {keys::kEnd, keys::kCtrlRight, '*'}), "uno\n*dos tres");
  EXPECT_EQ(edit("uno\ndos tres", {keys::kDown, keys::kCtrlLeft, '*'}), "uno*\ndos tres");
  // Tabs count as blanks between words.
  EXPECT_EQ(edit("uno\t dos", {keys::kCtrlRight, '*'}), "uno\t *dos");
  // At the very start and the very end they stay.
  EXPECT_EQ(edit("uno", {keys::kCtrlLeft, '*'}), "*uno");
  EXPECT_EQ(edit("uno", {keys::kEnd, keys::kCtrlRight, '*'}), "uno*");
}

TEST_F(TextEditorTest, TabTypesATabAndControlCodesTypeNothing) {
  EXPECT_EQ(edit("ab", {keys::kRight, keys::kTab, 1, keys::kEsc, keys::kCtrlC, keys::kCtrlBackspace}), "a\tb");
}

TEST_F(TextEditorTest, ShowsTheTextInTheWindowAttributeAndTheStatusLineInReverse) {
  terminal.press(keys::kDown);
  EXPECT_THROW(editText(console, "uno\ndos\n"), ScriptExhausted);
  EXPECT_EQ(windowText(console, 0, 0, 20), "uno                 ");
  EXPECT_EQ(console.cellAt(0, 0).attr, 0x0E);
  EXPECT_EQ(windowText(console, 4, 0, 20), " Editor   F10: termi");
  for (int col = 0; col < 20; ++col) EXPECT_EQ(console.cellAt(4, col).attr, 0x70);
  EXPECT_EQ(console.cursorRow(), 1);
  EXPECT_EQ(console.cursorCol(), 0);
}

TEST_F(TextEditorTest, StatusLineTellsTheLineAndColumn) {
  console.openWindow(2, 0x0E, 0x1E, "", 1, 1, 7, 60);
  terminal.press({keys::kDown, keys::kDown, keys::kEnd});
  EXPECT_THROW(editText(console, "a\nb\nlinea\n"), ScriptExhausted);
  EXPECT_EQ(windowText(console, 4, 0, 58),
            std::string(" Editor   F10: terminar   Línea 3   Col 6 "_cp437) + std::string(16, ' '));
}

TEST_F(TextEditorTest, PgDnAndPgUpScrollByAPage) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "linea " + std::to_string(i) + "\r\n";
  EXPECT_EQ(rowShownAfter(text, {keys::kPgDn}, 0).substr(0, 8), "linea 5 ");
  EXPECT_EQ(console.cursorRow(), 0);
  EXPECT_EQ(rowShownAfter(text, {keys::kPgDn, keys::kPgDn, keys::kPgUp}, 0).substr(0, 8), "linea 5 ");
  EXPECT_EQ(rowShownAfter(text, {keys::kCtrlEnd}, 3).substr(0, 8), "        ");  // the empty line after the last
  EXPECT_EQ(rowShownAfter(text, {keys::kCtrlEnd}, 2).substr(0, 8), "linea 20");
  EXPECT_EQ(edit(text, {keys::kPgDn, '*'}), "linea 1\r\nlinea 2\r\nlinea 3\r\nlinea 4\r\n*" + text.substr(36));
}

TEST_F(TextEditorTest, LongLinesScrollSideways) {
  const std::string line = "0123456789abcdefghijklmnopqrstuvwxyz";
  EXPECT_EQ(rowShownAfter(line, {keys::kEnd}, 0), "hijklmnopqrstuvwxyz ");
  EXPECT_EQ(console.cursorCol(), 19);
  EXPECT_EQ(rowShownAfter(line, {keys::kEnd, keys::kHome}, 0), "0123456789abcdefghij");
}

TEST_F(TextEditorTest, ControlBytesShowAsTheirGlyphs) {
  EXPECT_EQ(rowShownAfter("a\tb\x01", {}, 0).substr(0, 4), "a\tb\x01");
}

}  // namespace
}  // namespace querval
