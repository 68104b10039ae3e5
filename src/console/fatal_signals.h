// Giving the terminal back when the program dies by a signal.
//
// While armed, every signal that would end the program (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU,
// SIGPIPE, the real-time signals...) first writes the leave sequence to the
// terminal and puts its modes back as they were when armed, and then ends
// the program as it would have ended without the program's handler. A
// signal that the program was started with ignored stays ignored. The
// handler runs on a stack of its own, so that a stack overflow is caught too,
// and does only what is safe inside a signal handler. A handler that runs
// keeps every other signal waiting until it is done.
//
// While armed, SIGTSTP too gives the terminal back before the program
// stops, and a continued program (SIGCONT, after SIGTSTP or SIGSTOP) is
// noted for the terminal to take its modes and screen back.
#pragma once

#include <string_view>

namespace querval {

// Saves the modes of the terminal on this file descriptor and installs the
// handlers.
void armFatalSignals(int terminalFd);
// The bytes that take the terminal out of the program's screen (leave the
// alternate screen, show the cursor, plain attributes).
void setLeaveSequence(std::string_view bytes);
// The handlers are taken out again; the signals act as before arming.
void disarmFatalSignals();

// True once after the program has been continued from a stop.
bool takeContinued();

// The terminal has gone: the program ends the way SIGHUP ends it.
[[noreturn]] void endAsHungUp();

}  // namespace querval
