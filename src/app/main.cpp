// QUERVAL: the analyser of written Spanish sentences, on the real terminal.
#include <cstdio>
#include <exception>

#include "console/console.h"
#include "console/ncurses_terminal.h"
#include "shell/main_loop.h"
#include "vocabulary/vocabulary.h"

namespace {

// Runs the program until the exit command; the terminal is given back as it
// was before the status is returned, also when something went wrong.
int runQuerval() {
  using namespace querval;
  NcursesTerminal terminal;
  Console console{terminal};
  Vocabulary vocabulary;
  try {
    startUp(console, vocabulary);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace

int main() {
  try {
    return runQuerval();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "querval: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "querval: unexpected failure\n");
  }
  return 1;
}
