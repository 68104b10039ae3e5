/*
 * Runs a command in a private tmux server and reads its screen back for tests. TmuxSession builds
 * tmux argument lists, and tmux() adds the server's socket and configuration and passes them to
 * runProgram, which spawns the process and collects its output. Captured panes go through
 * parseCapturedPane, where a Rendition follows the colour sequences and turns them into PC
 * attributes. The waits poll the pane or the status file that the wrapped command writes on
 * ending. The folder must exist before the server starts, and the server must be killed before its
 * files are removed.
 */
#include "tmux_session.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "console/cp437.h"

extern char** environ;

namespace querval::e2e {

namespace {

struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs a program with these arguments (no shell), giving its exit status and
// what it wrote to standard output. tmux runs in a UTF-8 locale so that
// captured panes keep their characters.
CommandResult runProgram(const std::vector<std::string>& args) {
  // TMUX is dropped so that a surrounding tmux is not passed on to the child. LC_ALL is dropped
  // because its replacement is appended below and should be the one entry of that name.
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("TMUX=") || entry.starts_with("LC_ALL=")) continue;
    environment.emplace_back(entry);
  }
  environment.emplace_back("LC_ALL=C.UTF-8");
  // These vectors hold pointers into the strings of args and environment, so both must be complete
  // before this point: growing environment later could move its strings. The null pointers end the
  // lists, as the spawn call requires.
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they were added: standard output must become a
  // copy of the write end before the original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", 0, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go before the reading loop, or read would never report the end
  // of the output.
  close(pipeEnds[1]);
  CommandResult result;
  if (spawned != 0) {
    close(pipeEnds[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  char buffer[4096];
  // Output is drained before waitpid, because a child that fills the pipe would block and never
  // exit.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit status and is given as -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The process number separates test programs running at once, and the atomic counter separates the
// names made within one of them.
std::string uniqueSessionName() {
  static std::atomic<int> counter{0};
  return "querval-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// The text as one shell word.
std::string shellQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // A single quote cannot stand inside a single-quoted word, so it closes the word, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// Terminal colours 0 to 7 (black, red, green, yellow, blue, magenta, cyan,
// white) as PC colour numbers.
constexpr int kPcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The colours in force at one point of the captured text. The defaults give 0x07, light grey on
// black, and a reset is an assignment of a fresh Rendition.
struct Rendition {
  int foreground = 7, background = 0;  // PC colours, foreground 0 to 15
  bool bold = false, blink = false, reverse = false;

  Attr attr() const {
    // Bold raises the foreground before the swap, so in reverse video the brightness moves to the
    // background and is masked off there, as bit 7 of the attribute means blink. Bold white on
    // black reversed is 15 and 0, swapped to 0 and 15, giving 0x70.
    int fg = foreground, bg = background;
    if (bold) fg |= 0x08;
    if (reverse) std::swap(fg, bg);
    return static_cast<Attr>((fg & 0x0F) | ((bg & 0x07) << 4) | (blink ? 0x80 : 0));
  }
  // A colour of the 256-colour palette; only the first 16 have PC meaning.
  static int paletteColour(int index) { return index < 8 ? kPcColour[index] : kPcColour[(index - 8) & 7] | 0x08; }

  // Parameters are applied from left to right, so "0;1" resets and then sets bold. An empty list
  // is a reset, and unknown numbers are ignored.
  void apply(const std::vector<int>& parameters) {
    if (parameters.empty()) *this = Rendition{};
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const int p = parameters[i];
      if (p == 0) *this = Rendition{};
      else if (p == 1) bold = true;
      else if (p == 5) blink = true;
      else if (p == 7) reverse = true;
      else if (p == 22) bold = false;
      else if (p == 25) blink = false;
      else if (p == 27) reverse = false;
      else if (p >= 30 && p <= 37) foreground = kPcColour[p - 30];
      else if (p == 39) foreground = 7;
      else if (p >= 40 && p <= 47) background = kPcColour[p - 40];
      else if (p == 49) background = 0;
      else if (p >= 90 && p <= 97) foreground = kPcColour[p - 90] | 0x08;
      else if (p >= 100 && p <= 107) background = kPcColour[p - 100];
      else if ((p == 38 || p == 48) && i + 2 < parameters.size() && parameters[i + 1] == 5) {
        const int colour = paletteColour(parameters[i + 2]);
        if (p == 38) foreground = colour;
        else background = colour & 0x07;
        // Skips the 5 and the colour index, with the loop's own step moving past the 38 or 48.
        // Otherwise "38;5;1" would also turn on blink and bold.
        i += 2;
      } else if ((p == 38 || p == 48) && i + 1 < parameters.size() && parameters[i + 1] == 2) {
        i += 4;  // direct colours have no PC meaning
      }
    }
  }
};

// Decodes one UTF-8 character at `pos`, moving past it.
char32_t nextCharacter(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  // The lead byte tells how many continuation bytes follow, and the mask keeps its payload bits.
  // For é, C3 A9: one extra byte, C3 & 1F = 3, then 3 << 6 | 29 = E9. Text that ends early stops
  // the loop.
  int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0 && pos < text.size(); --extra) ch = (ch << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  return ch;
}

std::string temporaryFolderPath(const std::string& name) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string folder = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/" + name + "-XXXXXX";
  // mkdtemp replaces the six X characters in place, so folder holds the real path afterwards.
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
  return folder;
}

}  // namespace

TemporaryFolder::TemporaryFolder() : path_(temporaryFolderPath(uniqueSessionName() + "-files")) {}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and a
// program started next sees the bytes.
void TemporaryFolder::writeFile(const std::string& name, std::string_view bytes) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

std::optional<std::string> TemporaryFolder::readFile(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  // An existing empty file gives an empty string, which differs from nothing for a missing one.
  if (!in) return std::nullopt;
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Cells start as blanks with attribute 0x07, and those the text does not reach stay so. The
// rendition carries over line feeds, and rows past the height are ignored.
PaneCells parseCapturedPane(std::string_view captured, int width, int height) {
  PaneCells cells(height, std::vector<PaneCell>(width));
  Rendition rendition;
  int row = 0, col = 0;
  for (std::size_t pos = 0; pos < captured.size() && row < height;) {
    if (captured[pos] == '\033' && pos + 1 < captured.size() && captured[pos + 1] == '[') {
      std::size_t end = pos + 2;
      while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E)) ++end;
      // Sequences with another final byte are skipped without effect. One that is cut off moves
      // pos past the end, which ends the loop.
      if (end < captured.size() && captured[end] == 'm') {
        std::vector<int> parameters;
        std::stringstream list(std::string(captured.substr(pos + 2, end - pos - 2)));
        for (std::string item; std::getline(list, item, ';');) parameters.push_back(item.empty() ? 0 : std::stoi(item));
        rendition.apply(parameters);
      }
      pos = end + 1;
      continue;
    }
    if (captured[pos] == '\n') {
      ++row;
      col = 0;
      ++pos;
      continue;
    }
    const char32_t ch = nextCharacter(captured, pos);
    // Characters beyond the width are decoded but dropped, so the position still advances.
    if (col < width) cells[row][col++] = {ch, rendition.attr()};
  }
  return cells;
}

std::string rowText(const PaneCells& cells, int row) {
  return cellText(cells, row, 0, static_cast<int>(cells.at(row).size()));
}

// The range is clipped at the right edge, so the text may cover fewer cells than asked. A row
// outside the grid makes at() throw.
std::string cellText(const PaneCells& cells, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length && c < static_cast<int>(cells.at(row).size()); ++c)
    appendUtf8(text, cells[row][c].ch);
  return text;
}

TmuxSession::TmuxSession(const std::string& command, const Options& options) : options_(options) {
  folder_ = temporaryFolderPath(uniqueSessionName());
  socket_ = folder_ + "/socket";
  configFile_ = folder_ + "/tmux.conf";
  statusFile_ = folder_ + "/status";
  std::ofstream(configFile_) << "set -g status off\n"
                             << "set -g default-terminal " << shellQuoted(options.term) << "\n";
  // The pane's shell outlives the command, so the screen it leaves stays
  // as it is, and the command's exit status lands in a file.
  const std::string wrapped = "sh -c " + shellQuoted(command) + "; echo $? > " + shellQuoted(statusFile_ + ".tmp") +
                              " && mv " + shellQuoted(statusFile_ + ".tmp") + " " + shellQuoted(statusFile_) +
                              "; exec sleep 100000";
  // The inner sh keeps an "exit" in the command from ending the outer shell, which still has to
  // write the status. Renaming the finished .tmp file means that exitStatus() cannot read a
  // half-written number.
  tmux({"new-session", "-d", "-s", "e2e", "-x", std::to_string(options.width), "-y", std::to_string(options.height),
        "-c", options.workingDirectory, wrapped});
}

TmuxSession::~TmuxSession() {
  tmux({"kill-server"});
  std::remove(socket_.c_str());
  std::remove(statusFile_.c_str());
  std::remove(configFile_.c_str());
  // rmdir removes just an empty folder, so the files go first.
  rmdir(folder_.c_str());
}

std::string TmuxSession::tmux(std::vector<std::string> args) {
  // These options belong to tmux itself and must precede the command name. The exit status is
  // discarded, so a failing tmux command shows up as missing output.
  args.insert(args.begin(), {"tmux", "-u", "-S", socket_, "-f", configFile_});
  return runProgram(args).output;
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> names) {
  std::vector<std::string> args{"send-keys", "-t", "e2e"};
  for (auto name : names) args.emplace_back(name);
  tmux(args);
}

void TmuxSession::typeText(std::string_view utf8) { tmux({"send-keys", "-t", "e2e", "-l", std::string(utf8)}); }

void TmuxSession::sendBytes(std::string_view bytes) {
  std::vector<std::string> args{"send-keys", "-t", "e2e", "-H"};
  char hex[3];
  for (char c : bytes) {
    // The cast keeps bytes from 0x80 up from being sign-extended: C3 must give "c3", which with
    // the terminating null fills hex.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    args.emplace_back(hex);
  }
  tmux(args);
}

void TmuxSession::paste(std::string_view utf8) {
  tmux({"set-buffer", "-b", "e2e", std::string(utf8)});
  // -p adds the paste marks if the program asked for them, and -d deletes the buffer afterwards.
  tmux({"paste-buffer", "-p", "-d", "-b", "e2e", "-t", "e2e"});
}

std::string TmuxSession::paneTty() {
  std::string tty = tmux({"display-message", "-p", "-t", "e2e", "#{pane_tty}"});
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  return tty;
}

void TmuxSession::resize(int width, int height) {
  tmux({"resize-window", "-t", "e2e", "-x", std::to_string(width), "-y", std::to_string(height)});
}

void TmuxSession::closePane() { tmux({"kill-pane", "-t", "e2e"}); }

std::vector<std::string> TmuxSession::lines() {
  std::vector<std::string> result;
  std::stringstream out(tmux({"capture-pane", "-p", "-t", "e2e"}));
  for (std::string line; std::getline(out, line);) result.push_back(line);
  return result;
}

std::string TmuxSession::text() {
  std::string joined;
  for (const auto& line : lines()) joined += line + "\n";
  return joined;
}

PaneCells TmuxSession::cells() {
  // -e keeps the colour sequences and -N the trailing blanks, whose attributes would be lost
  // otherwise. The grid has the size given in the options at the start.
  return parseCapturedPane(tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e"}), options_.width, options_.height);
}

::testing::AssertionResult TmuxSession::waitUntil(const std::function<bool()>& condition, std::string_view what,
                                                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Checked before the deadline, so the condition is tried at least once even with a zero
    // timeout, and once more after the last sleep.
    if (condition()) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() > deadline)
      return ::testing::AssertionFailure()
             << "timed out after " << timeout.count() << " ms waiting for " << what << "; the pane shows:\n"
             << text();
    std::this_thread::sleep_for(20ms);
  }
}

::testing::AssertionResult TmuxSession::waitForText(std::string_view utf8, std::chrono::milliseconds timeout) {
  return waitUntil([&] { return text().find(utf8) != std::string::npos; }, "the text \"" + std::string(utf8) + "\"",
                   timeout);
}

::testing::AssertionResult TmuxSession::waitForExit(std::chrono::milliseconds timeout) {
  return waitUntil([&] { return exitStatus().has_value(); }, "the program to end", timeout);
}

std::optional<int> TmuxSession::exitStatus() {
  int status = 0;
  // A missing file makes the extraction fail, which means that the program has not ended yet.
  if (std::ifstream(statusFile_) >> status) return status;
  return std::nullopt;
}

}  // namespace querval::e2e
