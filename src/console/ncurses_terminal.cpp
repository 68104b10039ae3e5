#include "console/ncurses_terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>

#include "console/console.h"
#include "console/cp437.h"
#include "console/key_decoding.h"
#include "console/screen_changes.h"

namespace querval {

namespace {

// Long enough for the rest of a function key's sequence to arrive, short
// enough that Esc alone feels immediate.
constexpr int kEscDelayMs = 40;

// PC colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey) as curses colours.
constexpr short kCursesColour[8] = {
    COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

constexpr int kMaxFailedReads = 3;

constexpr const char* kTooSmallMessage = "QUERVAL necesita una pantalla de 80 x 25";

// Signals after which the terminal must be given back before the process
// ends: the ones that end it by request, and the crashes.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction gPreviousActions[std::size(kFatalSignals)];
std::atomic<bool> gCursesActive{false};

void restoreTerminalAndResignal(int signal) {
  if (gCursesActive.exchange(false)) endwin();
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    if (kFatalSignals[i] == signal) sigaction(signal, &gPreviousActions[i], nullptr);
  // The signal is blocked while this handler runs: it is delivered again,
  // to the previous handler, as soon as the handler returns (a crash
  // faults again at the same instruction).
  raise(signal);
}

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = restoreTerminalAndResignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &gPreviousActions[i]);
}

void removeSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
}

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Wide output needs a UTF-8 locale; the user's is taken when it is one.
void chooseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (localeIsUtf8()) return;
  if (!std::setlocale(LC_ALL, "C.UTF-8")) std::setlocale(LC_ALL, "C.utf8");
}

}  // namespace

struct NcursesTerminal::State {
  SCREEN* screen = nullptr;
  bool tooSmall = false;
  bool brightColours = false;  // 16 colours: bright foregrounds are colours, else bold
  std::optional<Screen> wanted;  // the last screen the program showed
  std::optional<Screen> drawn;   // what the terminal holds now; nothing: draw it all
  std::map<int, short> pairs;    // (foreground, background) -> colour pair
  short nextPair = 1;

  short pairFor(int foreground, int background);
  attr_t attributesFor(Attr attr, short& pair);
  void drawCell(int row, int col, const Cell& cell);
  void draw();
  void fitToSize();
};

// Pair 0 is light grey on black (see assume_default_colors), so that a
// terminal with 64 pairs holds all 8 x 8 combinations.
short NcursesTerminal::State::pairFor(int foreground, int background) {
  if (foreground == 7 && background == 0) return 0;
  const int key = foreground * 8 + background;
  if (auto it = pairs.find(key); it != pairs.end()) return it->second;
  if (nextPair >= COLOR_PAIRS) return 0;
  const short pair = nextPair++;
  const short fg = foreground < 8 ? kCursesColour[foreground] : static_cast<short>(kCursesColour[foreground - 8] + 8);
  init_pair(pair, fg, kCursesColour[background]);
  pairs.emplace(key, pair);
  return pair;
}

attr_t NcursesTerminal::State::attributesFor(Attr attr, short& pair) {
  const int foreground = attr & 0x0F, background = (attr >> 4) & 0x07;
  const bool bright = attr & 0x08, blink = attr & 0x80;
  attr_t attributes = blink ? A_BLINK : A_NORMAL;
  pair = 0;
  if (!has_colors()) {
    if (background != 0) attributes |= A_REVERSE;
    if (bright) attributes |= A_BOLD;
  } else if (brightColours) {
    pair = pairFor(foreground, background);
  } else {
    pair = pairFor(foreground & 0x07, background);
    if (bright) attributes |= A_BOLD;
  }
  return attributes;
}

void NcursesTerminal::State::drawCell(int row, int col, const Cell& cell) {
  short pair = 0;
  const attr_t attributes = attributesFor(cell.attr, pair);
  const wchar_t glyph[2] = {static_cast<wchar_t>(kCp437Glyphs[cell.ch]), L'\0'};
  cchar_t shown;
  setcchar(&shown, glyph, attributes, pair, nullptr);
  mvadd_wch(row, col, &shown);  // the bottom-right cell reports an error but is written
}

void NcursesTerminal::State::draw() {
  if (tooSmall || !wanted) return;
  for (const auto& [row, col] : changedCells(drawn ? &*drawn : nullptr, *wanted)) drawCell(row, col, wanted->at(row, col));
  drawn = wanted;
  move(wanted->cursorRow, wanted->cursorCol);
  refresh();
}

// After a size change: the message while the terminal is too small, else
// the whole screen at the top left.
void NcursesTerminal::State::fitToSize() {
  tooSmall = LINES < kScreenRows || COLS < kScreenCols;
  drawn.reset();
  attrset(A_NORMAL);
  erase();
  if (tooSmall) {
    mvaddstr(0, 0, kTooSmallMessage);
    mvaddstr(1, 0, ("(ahora mide " + std::to_string(COLS) + " x " + std::to_string(LINES) + ")").c_str());
    refresh();
    return;
  }
  clearok(stdscr, TRUE);
  if (wanted) draw();
  else refresh();
}

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("QUERVAL necesita un terminal");
  chooseUtf8Locale();
  // Before newterm, so that curses keeps its own handlers out of the way.
  installSignalHandlers();
  state_->screen = newterm(nullptr, stdout, stdin);
  if (!state_->screen) {
    removeSignalHandlers();
    throw std::runtime_error("QUERVAL no conoce este terminal (variable TERM)");
  }
  gCursesActive = true;
  raw();  // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscDelayMs);
  const auto& sequences = escapeSequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) define_key(sequences[i].bytes.c_str(), definedKeyCode(i));
  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    state_->brightColours = COLORS >= 16;
  }
  state_->fitToSize();
}

NcursesTerminal::~NcursesTerminal() {
  if (gCursesActive.exchange(false)) endwin();
  removeSignalHandlers();
  delscreen(state_->screen);
}

void NcursesTerminal::show(const Screen& screen) {
  state_->wanted = screen;
  state_->draw();
}

int NcursesTerminal::nextKey() {
  int failedReads = 0;
  for (;;) {
    wint_t input = 0;
    errno = 0;
    const int kind = get_wch(&input);
    if (kind == ERR) {
      // A blocking read fails only when interrupted or when the terminal is
      // gone; in the latter case no key can ever come, so the program ends.
      if (errno != EINTR && ++failedReads >= kMaxFailedReads) throw ProgramExit{1};
      continue;
    }
    failedReads = 0;
    if (kind == KEY_CODE_YES) {
      if (input == KEY_RESIZE) {
        state_->fitToSize();
        continue;
      }
      if (state_->tooSmall) continue;  // keys the user cannot see the effect of
      if (auto key = decodeCursesKey(static_cast<int>(input))) return *key;
      continue;
    }
    if (state_->tooSmall) continue;
    if (auto key = decodeTypedCharacter(static_cast<char32_t>(input))) return *key;
    ::beep();  // a character code page 437 cannot hold
  }
}

void NcursesTerminal::bell() { ::beep(); }

}  // namespace querval
