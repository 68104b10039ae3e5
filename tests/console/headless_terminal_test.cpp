#include "console/headless_terminal.h"

#include <gtest/gtest.h>

#include "console/console.h"

namespace querval {
namespace {

// The command-line analysis runs on this terminal: a read that the analysis
// never means to make must fail as at Ctrl-Z, neither wait nor throw, and
// the windows still hold what was written.
TEST(HeadlessTerminalTest, EveryReadFailsAndTheWindowsKeepTheirText) {
  HeadlessTerminal terminal;
  Console console{terminal};
  console.openWindow(1, 0x07, 0x07, "", 0, 0, 25, 80);
  console.writeText("abc");
  EXPECT_EQ(console.readKey(), std::nullopt);
  EXPECT_EQ(console.readKeyOrPaste(), std::nullopt);
  EXPECT_EQ(console.readChar(), std::nullopt);
  console.beep();
  EXPECT_EQ(console.cellAt(0, 0).ch, 'a');
  EXPECT_EQ(console.cellAt(0, 2).ch, 'c');
}

}  // namespace
}  // namespace querval
