#include "console/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>

#include "console/cp437.h"
#include "console/fatal_signals.h"
#include "console/key_decoding.h"
#include "console/screen_changes.h"
#include "console/terminal_colours.h"

namespace querval {

namespace {

// Without ESCDELAY: long enough for the byte that follows Esc in a key's
// sequence, short enough that Esc alone feels immediate.
constexpr std::chrono::milliseconds kDefaultEscDelay{40};
constexpr long kLongestEscDelayMs = 10000;
// While the terminal is too small, its size is looked at this often, in
// case a size change was not signalled.
constexpr int kSizeCheckMs = 250;
// A key typed while the notice is up is kept this long, for a size change
// on its way (a terminal may tell of it late); then it is dropped.
constexpr std::chrono::milliseconds kTooSmallGrace{500};
// After a read error that may pass, the next read waits this long.
constexpr int kRetryDelayMs = 50;

// The terminal colour table serves curses as it is, since curses numbers
// its colours in ANSI's order.
static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 && COLOR_BLUE == 4 &&
              COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7);

constexpr const char* kTooSmallMessage = "QUERVAL necesita una pantalla de 80 x 25";
constexpr const char* kUnknownTerminal = "QUERVAL no conoce este terminal (variable TERM)";

// A terminfo string capability, or nothing when the terminal lacks it.
const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

// The program draws by moving the cursor and clearing the screen.
bool canAddressTheScreen() { return capability("cup") && capability("clear"); }

// A terminfo string without its padding ("$<5>"): the delays that slow
// terminals needed.
std::string withoutPadding(std::string_view value) {
  std::string bytes;
  for (std::size_t at = 0; at < value.size(); ++at) {
    const std::size_t end = value.substr(at).starts_with("$<") ? value.find('>', at) : std::string_view::npos;
    if (end != std::string_view::npos) at = end;
    else bytes += value[at];
  }
  return bytes;
}

// Pasted text comes between marks, so that it is not taken for keys.
constexpr std::string_view kBracketedPasteOn = "\033[?2004h", kBracketedPasteOff = "\033[?2004l";

// What takes the terminal out of the program's screen.
std::string leaveSequence() {
  std::string bytes(kBracketedPasteOff);
  for (const char* name : {"sgr0", "cnorm", "rmcup"})
    if (const char* value = capability(name)) bytes += withoutPadding(value);
  return bytes;
}

// What brings the program's screen back after a stop.
std::string reenterSequence() {
  std::string bytes(kBracketedPasteOn);
  if (const char* value = capability("smcup")) bytes += withoutPadding(value);
  return bytes;
}

// At once: curses keeps what it draws until the next refresh.
void sendToTerminal(const std::string& bytes) {
  std::fputs(bytes.c_str(), stdout);
  std::fflush(stdout);
}

// ESCDELAY, as curses reads it: the lone-Esc delay in milliseconds.
KeyWaits keyWaits() {
  KeyWaits waits;
  waits.loneEsc = kDefaultEscDelay;
  if (const char* value = std::getenv("ESCDELAY")) {
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    if (end != value && *end == '\0' && ms >= 0 && ms <= kLongestEscDelayMs)
      waits.loneEsc = std::chrono::milliseconds(ms);
  }
  return waits;
}

// The sequences of the keys the terminfo entry knows.
std::vector<EscapeSequence> terminfoSequences() {
  std::vector<EscapeSequence> sequences;
  for (const TerminfoKey& key : terminfoKeys())
    if (const char* value = capability(key.capability.c_str())) sequences.push_back({value, key.key});
  return sequences;
}

// A size change, and a continue after a stop, only have to interrupt the
// wait for input, which then looks at the size and at what the continue
// asks; the signals are blocked everywhere else, so none is missed.
void sizeChanged(int) {}

struct SizeSignal {
  struct sigaction previous {};
  sigset_t blockedBefore;
  sigset_t whileWaiting;

  void install() {
    struct sigaction action {};
    action.sa_handler = sizeChanged;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &previous);
    sigset_t waking;
    sigemptyset(&waking);
    sigaddset(&waking, SIGWINCH);
    sigaddset(&waking, SIGCONT);
    sigprocmask(SIG_BLOCK, &waking, &blockedBefore);
    whileWaiting = blockedBefore;
    sigdelset(&whileWaiting, SIGWINCH);
    sigdelset(&whileWaiting, SIGCONT);
  }
  void remove() {
    sigprocmask(SIG_SETMASK, &blockedBefore, nullptr);
    sigaction(SIGWINCH, &previous, nullptr);
  }
};

timespec milliseconds(int ms) { return {ms / 1000, (ms % 1000) * 1000000L}; }

// The time until a deadline, in whole milliseconds rounded up.
int millisecondsUntil(KeyDecoder::Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - KeyDecoder::Clock::now());
  return static_cast<int>(std::clamp<long long>(left.count(), 0, 60000));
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
  SizeSignal sizeSignal;
  std::optional<KeyDecoder> decoder;  // made once the terminfo entry is known
  bool tooSmall = false;
  bool brightColours = false;                                 // 16 colours: bright foregrounds are colours, else bold
  std::optional<KeyDecoder::Clock::time_point> keyKeptSince;  // a key typed while the notice is up
  std::optional<Screen> wanted;                               // the last screen the program showed
  std::optional<Screen> drawn;                                // what the terminal holds now; nothing: draw it all
  std::map<int, short> pairs;                                 // (foreground, background) -> colour pair
  short nextPair = 1;

  short pairFor(int foreground, int background);
  attr_t attributesFor(Attr attr, short& pair);
  void drawCell(int row, int col, const Cell& cell);
  void draw();
  void fitToSize();
  void followSize();
  void takeTheTerminalBack();
  void waitForInput(std::optional<KeyDecoder::Clock::time_point> wakeBy);
  bool dropKeysKeptTooLong();
  void readInput();
  void bellForRefusals();
};

// Pair 0 is light grey on black (see assume_default_colors), so that a
// terminal with 64 pairs holds all 8 x 8 combinations.
short NcursesTerminal::State::pairFor(int foreground, int background) {
  if (foreground == 7 && background == 0) return 0;
  const int key = foreground * 8 + background;
  if (auto it = pairs.find(key); it != pairs.end()) return it->second;
  if (nextPair >= COLOR_PAIRS) return 0;
  const short pair = nextPair++;
  const short fg =
      foreground < 8 ? kTerminalColourOfPc[foreground] : static_cast<short>(kTerminalColourOfPc[foreground - 8] + 8);
  init_pair(pair, fg, kTerminalColourOfPc[background]);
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
  for (const auto& [row, col] : changedCells(drawn ? &*drawn : nullptr, *wanted))
    drawCell(row, col, wanted->at(row, col));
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

// The terminal's size as the system knows it now; curses learns of a change.
void NcursesTerminal::State::followSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row == LINES && size.ws_col == COLS) return;
  resizeterm(size.ws_row, size.ws_col);
  fitToSize();
}

// After a stop the shell has set its own modes, and may have written over
// the screen: the program's modes come back, and the whole screen.
void NcursesTerminal::State::takeTheTerminalBack() {
  reset_prog_mode();
  sendToTerminal(reenterSequence());
  clearok(stdscr, TRUE);
  drawn.reset();
  fitToSize();
}

// Waits for bytes (and reads them), for the decoder's deadline, or for a
// signal; while the notice is up, for a while at most. Bytes that are there
// are read before a deadline is judged: however late they are read, they
// came in time.
void NcursesTerminal::State::waitForInput(std::optional<KeyDecoder::Clock::time_point> wakeBy) {
  auto deadline = decoder->deadline();
  if (wakeBy && (!deadline || *wakeBy < *deadline)) deadline = wakeBy;
  int timeoutMs = deadline ? millisecondsUntil(*deadline) : -1;
  if (tooSmall && (timeoutMs < 0 || timeoutMs > kSizeCheckMs)) timeoutMs = kSizeCheckMs;
  const timespec timeout = milliseconds(timeoutMs);
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = ppoll(&input, 1, timeoutMs < 0 ? nullptr : &timeout, &sizeSignal.whileWaiting);
  if (ready < 0) {
    if (errno != EINTR) {
      const timespec pause = milliseconds(kRetryDelayMs);
      nanosleep(&pause, nullptr);
    }
    return;
  }
  if (ready == 0) {
    decoder->expire(KeyDecoder::Clock::now());
    bellForRefusals();
    return;
  }
  if (input.revents & POLLNVAL) endAsHungUp();
  readInput();
}

// End of input and a hang-up mean the terminal has gone: no key can come any
// more. Any other failure may pass, and the next pass reads again.
void NcursesTerminal::State::readInput() {
  char bytes[4096];
  const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  if (got > 0) {
    decoder->feed(std::string_view(bytes, static_cast<std::size_t>(got)), KeyDecoder::Clock::now());
    bellForRefusals();
    return;
  }
  if (got == 0 || errno == EIO || errno == EBADF) endAsHungUp();
  if (errno != EINTR && errno != EAGAIN) {
    const timespec pause = milliseconds(kRetryDelayMs);
    nanosleep(&pause, nullptr);
  }
}

// One bell for what one read, or one paste, refused.
void NcursesTerminal::State::bellForRefusals() {
  if (decoder->takeRefusals() > 0) ::beep();
}

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("QUERVAL necesita un terminal");
  chooseUtf8Locale();
  // Before newterm, so that curses keeps its own handlers out of the way.
  armFatalSignals(STDOUT_FILENO);
  state_->sizeSignal.install();
  state_->screen = newterm(nullptr, stdout, stdin);
  if (!state_->screen || !canAddressTheScreen()) {
    if (state_->screen) {
      endwin();
      delscreen(state_->screen);
    }
    state_->sizeSignal.remove();
    disarmFatalSignals();
    throw std::runtime_error(kUnknownTerminal);
  }
  setLeaveSequence(leaveSequence());
  state_->decoder.emplace(keyWaits(), terminfoSequences());
  raw();  // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as keys
  noecho();
  nonl();
  meta(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    state_->brightColours = COLORS >= 16;
  }
  sendToTerminal(std::string(kBracketedPasteOn));
  state_->fitToSize();
}

NcursesTerminal::~NcursesTerminal() {
  sendToTerminal(std::string(kBracketedPasteOff));
  endwin();
  state_->sizeSignal.remove();
  disarmFatalSignals();
  delscreen(state_->screen);
}

void NcursesTerminal::show(const Screen& screen) {
  state_->wanted = screen;
  if (takeContinued()) state_->takeTheTerminalBack();
  state_->draw();
}

// The size is looked at before every key; a key that comes while the screen
// is too small, and stays too small, is dropped with a bell, since the user
// cannot see what it would do.
Key NcursesTerminal::nextKey(Pastes pastes) {
  for (;;) {
    if (takeContinued()) state_->takeTheTerminalBack();
    state_->followSize();
    if (!state_->tooSmall) {
      state_->keyKeptSince.reset();
      const auto key = state_->decoder->takeKey(pastes);
      state_->bellForRefusals();
      if (key) return *key;
      state_->waitForInput(std::nullopt);
    } else if (!state_->dropKeysKeptTooLong()) {
      state_->waitForInput(state_->keyKeptSince ? std::optional(*state_->keyKeptSince + kTooSmallGrace) : std::nullopt);
    }
  }
}

// While the notice is up, keys are kept a moment, then dropped with a bell.
bool NcursesTerminal::State::dropKeysKeptTooLong() {
  if (!decoder->hasKey()) return false;
  const auto now = KeyDecoder::Clock::now();
  if (!keyKeptSince) keyKeptSince = now;
  if (now < *keyKeptSince + kTooSmallGrace) return false;
  while (decoder->takeKey(Pastes::dropped)) {
  }
  decoder->takeRefusals();
  ::beep();
  keyKeptSince.reset();
  return true;
}

void NcursesTerminal::dropPaste() {
  state_->decoder->dropPaste();
  state_->bellForRefusals();
}

void NcursesTerminal::bell() { ::beep(); }

}  // namespace querval
