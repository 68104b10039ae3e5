// A small program on the real terminal for the terminal's end-to-end tests:
// rows 0 to 7 show the 256 code page 437 characters (32 a row), rows 9 to 12
// the 256 attributes on the letter "X" (64 a row), and row 20 the PC codes of
// the keys read so far, newest last (an extended key as 0 and its scan code,
// a pasted character after a "p"). F10 ends it with status 0; the letters of
// kSignalKeys make it get their signals, and "O" overflows its stack.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/ncurses_terminal.h"

using namespace querval;

namespace {

struct SignalKey {
  unsigned char key;
  int signal;
};
constexpr SignalKey kSignalKeys[] = {
    {'T', SIGTERM}, {'H', SIGHUP}, {'A', SIGABRT}, {'S', SIGSEGV}, {'Q', SIGQUIT}, {'B', SIGBUS},
    {'F', SIGFPE},  {'I', SIGILL}, {'X', SIGXCPU}, {'P', SIGPIPE}, {'U', SIGUSR1},
};

// Recurses until the stack is gone (the depth never comes back negative).
int overflowStack(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return overflowStack(depth + 1) + frame[0];
}

int probe() {
  NcursesTerminal terminal;
  Console console{terminal};
  console.openWindow(1, 0x07, 0, "", 0, 0, kScreenRows, kScreenCols);
  for (int byte = 0; byte < 256; ++byte) console.putCharAt(byte / 32, byte % 32, static_cast<unsigned char>(byte));
  for (int attr = 0; attr < 256; ++attr) {
    console.putCharAt(9 + attr / 64, attr % 64, 'X');
    console.putAttrAt(9 + attr / 64, attr % 64, static_cast<Attr>(attr));
  }
  std::string log;
  for (;;) {
    console.putFieldAt(20, 0, kScreenCols, "keys:" + log);
    console.setCursor(22, 0);
    terminal.show(console.screen());
    const Key key = terminal.nextKey(Pastes::given);  // as the terminal decodes it
    if (key == keys::kF10) return 0;
    for (const SignalKey& s : kSignalKeys)
      if (key == keys::character(s.key)) raise(s.signal);
    if (key == keys::character('O')) overflowStack(0);
    const PcCodes codes = pcCodesOf(key);
    log += key.pasted ? " p" : " ";
    log += std::to_string(codes.code);
    if (codes.scanCode) log += ' ' + std::to_string(*codes.scanCode);
    if (log.size() > 70) log.erase(0, log.find(' ', log.size() - 70));
  }
}

}  // namespace

int main() {
  try {
    return probe();
  } catch (const ProgramExit& exit) {  // the terminal has gone
    return exit.status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "terminal_probe: %s\n", error.what());
    return 1;
  }
}
