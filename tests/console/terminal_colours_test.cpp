// Colour by the terminal's terminfo entry, as --color=auto decides.
#include "console/terminal_colours.h"

#include <gtest/gtest.h>

namespace querval {
namespace {

struct TypeCase {
  const char* type;
  bool colours;
};

TEST(TerminalColours, OnlyATypeWhoseEntryHasColours) {
  const TypeCase cases[] = {
      // clang-format off
      {"xterm-256color", true}, {"xterm", true},  {"linux", true},       {"screen", true},
      {"dumb", false},          {"vt100", false}, {"no-such-term", false}, {"", false},
      {nullptr, false},
      // clang-format on
  };
  for (const TypeCase& c : cases) EXPECT_EQ(terminalTypeHasColours(c.type), c.colours) << (c.type ? c.type : "unset");
}

}  // namespace
}  // namespace querval
