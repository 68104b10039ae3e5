#include "console/fatal_signals.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>

#include "console/console.h"

namespace querval {

namespace {

// The signals whose default action ends the program (SIGKILL and SIGSTOP
// cannot be caught); the real-time signals are added when arming.
constexpr int kFatalSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

constexpr std::size_t kMostSignals = 128;

struct Handled {
  int signal;
  struct sigaction previous;
};

// What the handler reads. It is written before the handlers are installed
// (the leave sequence is published through its length).
Handled gHandled[kMostSignals];
std::size_t gHandledCount = 0;
int gTerminalFd = -1;
struct termios gModes;
bool gHaveModes = false;
char gLeave[256];
std::atomic<std::size_t> gLeaveLength{0};
std::atomic<bool> gTerminalGivenBack{false};

struct sigaction gStopPrevious, gContinuePrevious;
bool gStopHandled = false;
volatile std::sig_atomic_t gContinued = 0;

// A stack for the handler, so that it can run after a stack overflow.
alignas(16) char gHandlerStack[64 * 1024];

void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void giveTerminalBack() {
  if (gTerminalGivenBack.exchange(true)) return;
  writeAll(gTerminalFd, gLeave, gLeaveLength.load());
  if (gHaveModes) ::tcsetattr(gTerminalFd, TCSANOW, &gModes);
}

// The previous action comes back and the signal is raised again: it is
// blocked while this handler runs, so it is delivered as soon as the
// handler returns (a fault also happens again at the same instruction).
void giveBackAndResignal(int signal) {
  const int savedErrno = errno;
  giveTerminalBack();
  for (std::size_t i = 0; i < gHandledCount; ++i)
    if (gHandled[i].signal == signal) ::sigaction(signal, &gHandled[i].previous, nullptr);
  ::raise(signal);
  errno = savedErrno;
}

void useHandlerStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // one is set already
  stack_t own{};
  own.ss_sp = gHandlerStack;
  own.ss_size = sizeof gHandlerStack;
  ::sigaltstack(&own, nullptr);
}

void handle(int signal) {
  if (gHandledCount == kMostSignals) return;
  struct sigaction previous {};
  if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = giveBackAndResignal;
  action.sa_flags = SA_ONSTACK;
  sigfillset(&action.sa_mask);  // a second signal waits until the terminal is back
  gHandled[gHandledCount++] = {signal, previous};
  ::sigaction(signal, &action, nullptr);
}

// SIGTSTP gives the terminal back, stops the program the way the signal
// would have, and, once continued, takes its own action again.
void giveBackAndStop(int signal) {
  const int savedErrno = errno;
  writeAll(gTerminalFd, gLeave, gLeaveLength.load());
  if (gHaveModes) ::tcsetattr(gTerminalFd, TCSANOW, &gModes);
  struct sigaction own {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(signal, &byDefault, &own);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(signal);  // stopped here until continued
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  ::sigaction(signal, &own, nullptr);
  gContinued = 1;
  errno = savedErrno;
}

void noteContinued(int) { gContinued = 1; }

void handleStopAndContinue() {
  struct sigaction previous {};
  if (::sigaction(SIGTSTP, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
    struct sigaction stop {};
    stop.sa_handler = giveBackAndStop;
    sigfillset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &gStopPrevious);
    gStopHandled = true;
  }
  struct sigaction resume {};
  resume.sa_handler = noteContinued;
  sigemptyset(&resume.sa_mask);
  ::sigaction(SIGCONT, &resume, &gContinuePrevious);
}

}  // namespace

void armFatalSignals(int terminalFd) {
  gTerminalFd = terminalFd;
  gHaveModes = ::tcgetattr(terminalFd, &gModes) == 0;
  gLeaveLength = 0;
  gTerminalGivenBack = false;
  useHandlerStack();
  gHandledCount = 0;
  for (const int signal : kFatalSignals) handle(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) handle(signal);
  gContinued = 0;
  handleStopAndContinue();
}

void setLeaveSequence(std::string_view bytes) {
  gLeaveLength = 0;
  const std::size_t length = std::min(bytes.size(), sizeof gLeave);
  std::copy_n(bytes.data(), length, gLeave);
  gLeaveLength = length;
}

void disarmFatalSignals() {
  for (std::size_t i = 0; i < gHandledCount; ++i) ::sigaction(gHandled[i].signal, &gHandled[i].previous, nullptr);
  gHandledCount = 0;
  if (gStopHandled) ::sigaction(SIGTSTP, &gStopPrevious, nullptr);
  gStopHandled = false;
  ::sigaction(SIGCONT, &gContinuePrevious, nullptr);
}

bool takeContinued() {
  const bool continued = gContinued != 0;
  gContinued = 0;
  return continued;
}

void endAsHungUp() {
  ::raise(SIGHUP);
  // SIGHUP was ignored when the program started: it ends all the same, with
  // the status a hang-up gives.
  giveTerminalBack();
  throw ProgramExit{128 + SIGHUP};
}

}  // namespace querval
