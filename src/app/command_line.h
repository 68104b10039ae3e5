// The command line: options in the usual short and long forms, checked
// before anything runs.
//
//   -h, --help                  -V, --version
//   -C DIR, --directory=DIR     -l FILE, --vocabulary=FILE
//   -f FILE, --sentence-file=FILE ("-" is standard input; may be repeated)
//   --color=auto|always|never   --no-color
//   --svg=FILE  --latex=FILE  --latex-standalone  --svg-colors=print|screen
//   SENTENCE...                 (each argument one sentence; "--" ends the options)
//
// An option's value may be attached (-Cdir, --directory=dir) or the next
// argument (-C dir, --directory dir); flags may be grouped (-hV).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/tree_pictures.h"

namespace querval {

enum class ColorMode { automatic, always, never };

struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<std::string> directory;       // the working folder to change to first
  std::optional<std::string> vocabularyFile;  // for the analysis from the command line
  std::vector<std::string> sentenceFiles;     // one sentence a line; "-" is standard input
  std::vector<std::string> sentences;
  ColorMode color = ColorMode::automatic;
  bool colorChosen = false;  // --color or --no-color was given
  TreePictureRequest pictures;

  // Sentences to analyse from the command line; otherwise the interactive program runs.
  bool analysesFromCommandLine() const { return !sentences.empty() || !sentenceFiles.empty(); }
};

// What is wrong with a command line, e.g. "unrecognized option '--x'".
struct UsageError {
  std::string message;
};

// The arguments after the program's name.
std::variant<CommandLine, UsageError> parseCommandLine(std::span<const std::string_view> arguments);

// Colour in auto mode: only on a terminal, and not when NO_COLOR is set to
// a non-empty value.
bool usesColor(ColorMode mode, bool outputIsTerminal, const char* noColorVariable);

std::string_view helpText();
std::string_view versionText();  // "querval 1.0.0"

// The exit statuses.
inline constexpr int kExitRecognised = 0;     // also the interactive program's normal end
inline constexpr int kExitNotRecognised = 1;  // some sentence was not recognised
inline constexpr int kExitUsage = 2;          // bad command line, folder, vocabulary or sentence file

}  // namespace querval
