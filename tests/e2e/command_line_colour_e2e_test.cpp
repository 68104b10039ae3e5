// --color=auto on a real terminal: the tree is coloured only when the
// terminal's terminfo entry has colours.
#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.h"

namespace querval::e2e {
namespace {

// A table of terminal types and expected answers drives one test: the program analyses a sentence
// in a tmux pane of that type and runs to its end, then the pane's cells are searched for colour.
struct TerminalCase {
  const char* term;
  bool coloured;
};

class AutoColour : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(AutoColour, ColoursOnlyATerminalWithColours) {
  TmuxSession::Options options;
  options.term = GetParam().term;
  // NO_COLOR is unset because a value inherited from the calling shell would ask for no colour
  // even where the case expects it.
  TmuxSession session("env -u NO_COLOR '" QUERVAL_BINARY "' -C '" SOURCE_FOLDER "/share' --color=auto 'Juan come'",
                      options);
  ASSERT_TRUE(session.waitForExit());
  // Checked first, since an empty pane would also count as uncoloured.
  ASSERT_TRUE(session.waitForText("[O [SN [NÚCL Juan]] [SV [VERBO come]]]"));
  bool coloured = false;
  for (const auto& row : session.cells())
    for (const PaneCell& cell : row) coloured = coloured || cell.attr != 0x07;
  EXPECT_EQ(coloured, GetParam().coloured) << session.text();
}

INSTANTIATE_TEST_SUITE_P(Terminals, AutoColour,
                         ::testing::Values(TerminalCase{"tmux-256color", true}, TerminalCase{"xterm", true},
                                           TerminalCase{"dumb", false}, TerminalCase{"vt100", false}));

}  // namespace
}  // namespace querval::e2e
