// QUERVAL: the analyser of written Spanish sentences. The command line
// chooses between the interactive program on the real terminal and the
// analysis from the command line.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_analysis.h"
#include "app/command_line.h"
#include "console/console.h"
#include "console/ncurses_terminal.h"
#include "shell/main_loop.h"
#include "vocabulary/vocabulary.h"

namespace {

using namespace querval;

// Runs the program until the exit command; the terminal is given back as it
// was before the status is returned, also when something went wrong.
int runQuerval() {
  NcursesTerminal terminal;
  Console console{terminal};
  Vocabulary vocabulary;
  try {
    startUp(console, vocabulary);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

int analyseFromCommandLine(const CommandLine& line) {
  TextAnalysisRequest request;
  if (line.vocabularyFile) request.vocabularyFile = *line.vocabularyFile;
  request.sentences = line.sentences;
  request.sentenceFiles = line.sentenceFiles;
  request.colour = usesColor(line.color, isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR"));
  switch (runTextAnalysis(request, std::cin, std::cout, std::cerr)) {
    case TextAnalysisOutcome::allRecognised: return kExitRecognised;
    case TextAnalysisOutcome::someNotRecognised: return kExitNotRecognised;
    case TextAnalysisOutcome::notLoaded: return kExitUsage;
  }
  return kExitUsage;
}

int usageError(const std::string& message) {
  std::cerr << "querval: " << message << "\nTry 'querval --help'.\n";
  return kExitUsage;
}

int run(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = parseCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed)) return usageError(error->message);
  const CommandLine& line = std::get<CommandLine>(parsed);
  if (line.help) {
    std::cout << helpText();
    return kExitRecognised;
  }
  if (line.version) {
    std::cout << versionText() << "\n";
    return kExitRecognised;
  }
  if (line.directory && chdir(line.directory->c_str()) != 0) {
    std::cerr << "querval: cannot change to the folder '" << *line.directory << "': " << std::strerror(errno)
              << "\n";
    return kExitUsage;
  }
  return line.analysesFromCommandLine() ? analyseFromCommandLine(line) : runQuerval();
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails like any other failed write,
  // and is reported as one, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "querval: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "querval: unexpected failure\n");
  }
  return 1;
}
