// A program run in a detached tmux session of 80 x 25, for end-to-end tests:
// keys go in with send-keys, the pane comes out with capture-pane, as text
// and as cells with PC attributes (the terminal colours read back).
//
// Each session has a tmux server of its own (on a socket in a temporary
// folder named after the process and a counter) with no status line. The command runs under a shell
// that stays after it, so the pane still shows what the command left, and
// the command's exit status is kept in a file. The destructor kills the
// server.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace querval::e2e {

using namespace std::chrono_literals;

// How long a wait for the screen gives the program: a program built with
// the sanitizers, started while the whole suite runs at once, can take
// several seconds to show its first screen. A wait that is met ends at once.
inline constexpr std::chrono::milliseconds kDefaultWait = 15s;

struct PaneCell {
  char32_t ch = U' ';
  Attr attr = 0x07;  // the terminal colours as a PC attribute
};
using PaneCells = std::vector<std::vector<PaneCell>>;  // rows of cells

class TmuxSession {
 public:
  struct Options {
    std::string workingDirectory = ".";
    std::string term = "tmux-256color";  // TERM inside the pane
    int width = kScreenCols, height = kScreenRows;
  };

  // Starts the shell command in the pane.
  explicit TmuxSession(const std::string& command, const Options& options);
  explicit TmuxSession(const std::string& command) : TmuxSession(command, Options{}) {}
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names: "Escape", "Enter", "F10", "Up", "C-Left", "BSpace"...
  void sendKeys(std::initializer_list<std::string_view> names);
  // UTF-8 text typed literally.
  void typeText(std::string_view utf8);
  // Raw bytes, as a terminal would send them (escape sequences).
  void sendBytes(std::string_view bytes);
  // Text pasted as a terminal pastes it: between paste marks when the
  // program has asked for them; line feeds arrive as carriage returns.
  void paste(std::string_view utf8);
  // The pane's terminal device.
  std::string paneTty();
  void resize(int width, int height);
  // Closes the pane: its programs lose their terminal (and get SIGHUP).
  void closePane();

  // The pane as UTF-8 lines, one per row, without trailing blanks.
  std::vector<std::string> lines();
  std::string text();  // the lines joined with line feeds
  // The pane as cells, `height` rows of `width`.
  PaneCells cells();

  // Polls until the condition holds, the pane shows the text, or the program
  // has ended; on a timeout the failure shows the pane.
  ::testing::AssertionResult waitUntil(const std::function<bool()>& condition, std::string_view what,
                                       std::chrono::milliseconds timeout = kDefaultWait);
  ::testing::AssertionResult waitForText(std::string_view utf8, std::chrono::milliseconds timeout = kDefaultWait);
  ::testing::AssertionResult waitForExit(std::chrono::milliseconds timeout = kDefaultWait);

  // The exit status once the program has ended (128 + the signal's number
  // for a program killed by a signal).
  std::optional<int> exitStatus();

 private:
  std::string tmux(std::vector<std::string> args);

  std::string socket_;  // the tmux server's
  std::string folder_;  // holds the configuration and the status file
  std::string configFile_;
  std::string statusFile_;
  Options options_;
};

// A fresh folder under the system's temporary folder, removed with all it
// holds by the destructor: the working folder of a program under test.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  void writeFile(const std::string& name, std::string_view bytes) const;
  std::optional<std::string> readFile(const std::string& name) const;  // nothing when missing

 private:
  std::string path_;
};

// Parses the output of capture-pane -e (text with SGR sequences) into cells.
PaneCells parseCapturedPane(std::string_view captured, int width, int height);

// The UTF-8 text of one row of cells, trailing blanks included, or of
// `length` cells of it from `col` on.
std::string rowText(const PaneCells& cells, int row);
std::string cellText(const PaneCells& cells, int row, int col, int length);

}  // namespace querval::e2e
