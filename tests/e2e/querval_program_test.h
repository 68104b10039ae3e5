// A fixture for end-to-end tests of the program: it runs in a tmux pane in a
// temporary working folder, and the checks read the pane as cells in window
// coordinates (row and column 0 at a window's top-left interior cell), each
// character with its PC attribute.
//
// Every check that waits polls the pane until the expected cells show, so a
// test never sends its next key before the screen it depends on is drawn.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tmux_session.h"

namespace querval::e2e {

// The screen cell of a window's interior cell 0, 0.
struct WindowOrigin {
  int row = 0, col = 0;
};
inline constexpr WindowOrigin kScreen{0, 0};
inline constexpr WindowOrigin kAnalysisWindow{1, 1};  // window 1
inline constexpr WindowOrigin kWorkWindow{2, 2};      // window 2
inline constexpr WindowOrigin kMessageWindow{7, 21};  // window 3

// A run of text in one attribute, at a window row and column.
struct Span {
  int row = 0, col = 0;
  std::string utf8;
  Attr attr = 0x07;
};

// The cells of the spans show their texts in their attributes.
::testing::AssertionResult showsSpans(const PaneCells& cells, WindowOrigin origin, const std::vector<Span>& spans);

// A drawing of a whole window interior: one text row and one attribute row
// per window row, the attribute rows in letters of the legend. Cells beyond
// the rows given are blanks in the legend's '.'.
struct Picture {
  std::vector<std::string> text;   // UTF-8, one character per cell
  std::vector<std::string> attrs;  // one legend letter per cell
  std::map<char, Attr> legend;
};

// Every cell of the window interior of `rows` by `cols` matches the picture.
::testing::AssertionResult showsPicture(const PaneCells& cells, WindowOrigin origin, int rows, int cols,
                                        const Picture& picture);

// The number of cells a UTF-8 text takes: one per character.
int cellWidth(std::string_view utf8);

// The vocabulary file's bytes for these record lines, each ended with CR LF.
std::string vocabularyFile(std::initializer_list<std::string_view> records);

class QuervalProgramTest : public ::testing::Test {
 protected:
  // Starts the program in the folder (write its files first), after the
  // shell commands given (a limit, say), and waits for the main menu.
  void start(const std::string& shellBefore = "");

  // Polls the pane until the check passes; on a timeout the failure gives
  // the check's last mismatch and the pane.
  ::testing::AssertionResult eventually(const std::function<::testing::AssertionResult(const PaneCells&)>& check,
                                        std::string_view what);
  ::testing::AssertionResult eventuallyShows(WindowOrigin origin, const std::vector<Span>& spans);
  ::testing::AssertionResult eventuallyShows(WindowOrigin origin, int rows, int cols, const Picture& picture,
                                             std::string_view what);

  // The main menu with its highlight on "  Cargar " and no submenu over it.
  ::testing::AssertionResult atMainMenu();
  // The pop-up category menu with this title, its highlight on entry 1.
  ::testing::AssertionResult atCategoryMenu(std::string_view title);

  TemporaryFolder folder;
  std::optional<TmuxSession> session;
};

}  // namespace querval::e2e
