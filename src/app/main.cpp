// QUERVAL: the analyser of written Spanish sentences. The command line
// chooses between the interactive program on the real terminal, the
// analysis from the command line and the copy of the program's files.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "system/output_stream.h"
#include "system/program_files.h"
#include "app/text_analysis.h"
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

struct StandardStreams {
  DescriptorStream out{STDOUT_FILENO};
  DescriptorStream errors{STDERR_FILENO};
};

int analyseFromCommandLine(const CommandLine& line, StandardStreams& streams) {
  TextAnalysisRequest request;
  if (line.vocabularyFile) request.vocabularyFile = *line.vocabularyFile;
  request.sentences = line.sentences;
  request.sentenceFiles = line.sentenceFiles;
  request.pictures = line.pictures;
  request.reading = line.literal ? TextReading::literal : TextReading::written;
  // The trees are coloured for the stream they go to.
  const int analysesGoTo = line.pictures.usesStandardOutput() ? STDERR_FILENO : STDOUT_FILENO;
  request.colour = usesColor(line.color, isatty(analysesGoTo) == 1, std::getenv("NO_COLOR"));
  switch (runTextAnalysis(request, STDIN_FILENO, streams.out, streams.errors)) {
    case TextAnalysisOutcome::allRecognised: return kExitRecognised;
    case TextAnalysisOutcome::someNotRecognised:
    case TextAnalysisOutcome::pictureNotWritten: return kExitNotRecognised;
    case TextAnalysisOutcome::fileFault:
    case TextAnalysisOutcome::writeFailed: return kExitTrouble;
  }
  return kExitTrouble;
}

// Everything written is out, or its failure is told: a write that failed
// makes the status 2.
int finish(StandardStreams& streams, int status) {
  streams.out.flush();
  if (streams.out.writeError() != 0) {
    streams.errors << "querval: error al escribir la salida estándar: " << std::strerror(streams.out.writeError())
                   << "\n";
  }
  streams.errors.flush();
  const bool failed = streams.out.writeError() != 0 || streams.errors.writeError() != 0;
  return failed ? kExitTrouble : status;
}

int run(int argc, char** argv, StandardStreams& streams) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto parsed = parseCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    streams.errors << "querval: " << error->message << "\n" << kHelpHint << "\n";
    return kExitTrouble;
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  if (line.help) {
    streams.out << helpText();
    return kExitRecognised;
  }
  if (line.version) {
    streams.out << versionText();
    return kExitRecognised;
  }
  if (line.directory && chdir(line.directory->c_str()) != 0) {
    streams.errors << "querval: no se puede entrar en '" << *line.directory << "': " << std::strerror(errno) << "\n";
    return kExitTrouble;
  }
  if (line.initFolder) {
    const bool copied = copyProgramFiles(installedFilesFolder(), *line.initFolder, streams.out, streams.errors);
    return copied ? kExitRecognised : kExitTrouble;
  }
  if (line.analysesFromCommandLine()) return analyseFromCommandLine(line, streams);
  if (isatty(STDIN_FILENO) != 1) {
    // Sentences piped in are the usual reason.
    streams.errors << "querval: " << kStandardInputNotTerminal << "\n";
    return kExitTrouble;
  }
  return runQuerval();
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // the system's reasons in the user's language, where it has them
  // A write past the file-size limit fails like any other failed write,
  // and is reported as one, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  StandardStreams streams;
  try {
    return finish(streams, run(argc, argv, streams));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "querval: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "querval: fallo inesperado\n");
  }
  return kExitTrouble;
}
