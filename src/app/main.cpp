// QUERVAL: the analyser of written Spanish sentences. The command line
// chooses between the interactive program on the real terminal, the
// analysis from the command line and the copy of the program's files.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/analysis_correction.h"
#include "app/classroom_serving.h"
#include "app/command_line.h"
#include "app/terms_profiles.h"
#include "app/text_analysis_run.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/ncurses_terminal.h"
#include "console/terminal_colours.h"
#include "shell/main_loop.h"
#include "system/output_stream.h"
#include "system/process.h"
#include "system/program_files.h"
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

ColourOutput colourOutput(int descriptor) {
  if (!isTerminal(descriptor)) return ColourOutput::notATerminal;
  return terminalTypeHasColours(environmentValue("TERM")) ? ColourOutput::colourTerminal
                                                          : ColourOutput::terminalWithoutColours;
}

// --init: copies the program's files into the folder, one line for each
// file; false when something could not be done.
bool initFolder(const std::string& folder, StandardStreams& streams) {
  const auto copies = copyProgramFiles(programFilesFolder(), folder);
  if (!copies) {
    const FileError& error = copies.error();
    streams.errors << "querval: "
                   << (error.operation == FileOperation::read ? "no están los archivos del programa: " : "")
                   << shownName(error.path) << ": " << error.reasonText() << "\n";
    return false;
  }
  bool allDone = true;
  for (const ProgramFileCopy& copy : *copies) {
    if (copy.error) {
      streams.errors << "querval: " << shownName(copy.target) << ": " << copy.error->reasonText() << "\n";
      allDone = false;
    } else {
      streams.out << shownName(copy.target) << (copy.copied ? ": copiado\n" : ": ya existe; se deja como está\n");
    }
  }
  return allDone;
}

int analyseFromCommandLine(const CommandLine& line, StandardStreams& streams) {
  TextAnalysisRequest request;
  if (line.vocabularyFile) request.vocabularyFile = *line.vocabularyFile;
  request.sentences = line.sentences;
  request.sentenceFiles = line.sentenceFiles;
  request.pictures = line.pictures;
  request.reading = line.literal ? TextReading::literal : TextReading::written;
  request.jobs = line.jobs;
  request.school = line.school;
  if (line.schoolKnowledgeFile) request.schoolKnowledgeFile = *line.schoolKnowledgeFile;
  if (line.termsProfile) request.schoolTermsFile = termsFileOf(*line.termsProfile);
  // The trees are coloured for the stream they go to.
  const int analysesGoTo = line.pictures.usesStandardOutput() ? STDERR_FILENO : STDOUT_FILENO;
  request.colour = usesColor(line.color, colourOutput(analysesGoTo), environmentValue("NO_COLOR"));
  request.toTerminal = isatty(analysesGoTo) == 1;
  switch (runTextAnalysis(request, STDIN_FILENO, streams.out, streams.errors)) {
    case TextAnalysisOutcome::allRecognised: return kExitRecognised;
    case TextAnalysisOutcome::someNotRecognised:
    case TextAnalysisOutcome::pictureNotWritten: return kExitNotRecognised;
    case TextAnalysisOutcome::fileFault:
    case TextAnalysisOutcome::writeFailed: return kExitTrouble;
  }
  return kExitTrouble;
}

int correctFromCommandLine(const CommandLine& line, StandardStreams& streams) {
  CorrectionRequest request;
  if (line.vocabularyFile) request.vocabularyFile = *line.vocabularyFile;
  request.lines = line.sentences;
  request.files = line.sentenceFiles;
  request.keyFile = line.keyFile;
  switch (runCorrection(request, STDIN_FILENO, streams.out, streams.errors)) {
    case CorrectionOutcome::allRight: return kExitRecognised;
    case CorrectionOutcome::someMistakes: return kExitNotRecognised;
    case CorrectionOutcome::badInput: return kExitTrouble;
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
  if (line.directory) {
    if (const int reason = enterFolder(*line.directory); reason != 0) {
      streams.errors << "querval: no se puede entrar en '" << shownName(*line.directory)
                     << "': " << std::strerror(reason) << "\n";
      return kExitTrouble;
    }
  }
  if (line.initFolder) {
    return initFolder(*line.initFolder, streams) ? kExitRecognised : kExitTrouble;
  }
  if (line.correct && line.analysesFromCommandLine()) return correctFromCommandLine(line, streams);
  if (line.serve) {
    TextAnalysisRequest files;
    if (line.vocabularyFile) files.vocabularyFile = *line.vocabularyFile;
    if (line.schoolKnowledgeFile) files.schoolKnowledgeFile = *line.schoolKnowledgeFile;
    return serveClassroom(files, *line.serve, streams.out, streams.errors);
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
  } catch (const std::bad_alloc&) {
    // Also from the interactive program, whose files are then as they were.
    std::fprintf(stderr, "querval: no hay memoria bastante\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "querval: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "querval: fallo inesperado\n");
  }
  return kExitTrouble;
}
