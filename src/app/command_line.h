// The command line, parsed as GNU programs parse theirs (getopt_long): short
// options that may be grouped (-hV) and take their value attached or as the
// next argument (-Cdir, -C dir), long options that may be abbreviated while
// the abbreviation is unambiguous (--vers, --dir=.), optional values only
// attached (--color, --color=never), "--" to end the options, and options
// and sentences in any order. Messages are in Spanish.
//
// Every option is one row of a table (commandLineOptions()) that gives its
// names, its value, its lines of the help and what it records: a new option
// is a new row and, if it records something new, a new field below.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pictures/tree_pictures.h"
#include "server/server_address.h"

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
  bool colorChosen = false;                        // --color or --no-color was given
  std::optional<std::string> initFolder;           // --init: the folder to give the program's files
  TreePictureRequest pictures;                     // --svg, --png, --pdf, --latex and how they look
  bool literal = false;                            // --literal: every byte as typed, as the analysis command reads
  unsigned jobs = 1;                               // --jobs: threads of the analysis from the command line
  bool school = false;                             // --escolar: the school analysis instead of the program's tree
  std::optional<std::string> schoolKnowledgeFile;  // --knowledge: what the school analysis knows
  std::optional<std::string> termsProfile;         // --terminos: a shipped profile's name or a terms file
  bool correct = false;                            // --corregir: each line a sentence and a pupil's analysis
  std::optional<std::string> keyFile;              // --clave: a teacher's key for --corregir
  std::optional<ServerAddress> serve;              // --servir: the classroom server's address

  // Sentences to analyse from the command line; otherwise the interactive program runs.
  bool analysesFromCommandLine() const { return !sentences.empty() || !sentenceFiles.empty(); }
};

// What is wrong with a command line, e.g. "opción no reconocida '--x'".
struct UsageError {
  std::string message;
};

enum class OptionValue { none, required, optional };

struct OptionRow {
  char shortName;  // 0: long form only
  const char* longName;
  OptionValue value;
  std::string_view valueName;  // in the help: "--directory=CARPETA"
  std::string_view help;       // its lines of the help, each ended by a line feed
  // Records the option (`value` is null when none was given); an error
  // message for a value it does not take.
  std::optional<std::string> (*apply)(CommandLine& line, const char* value);
};

std::span<const OptionRow> commandLineOptions();
// The options' part of the help: each row's synopsis, then its help lines
// in one column (a last help line without a line feed gets one).
std::string optionLines(std::span<const OptionRow> options);

// The arguments after the program's name.
std::variant<CommandLine, UsageError> parseCommandLine(std::span<const std::string_view> arguments);

// Why the interactive program does not start when standard input is not a
// terminal, and how to analyse what comes in there.
inline constexpr std::string_view kStandardInputNotTerminal =
    "QUERVAL necesita un terminal y la entrada estándar no lo es; para analizar sus líneas, usa 'querval -f -'";

// The line after a usage error's message.
inline constexpr std::string_view kHelpHint = "Prueba 'querval --help' para más información.";

// Where the trees are written, for --color=auto.
enum class ColourOutput { notATerminal, terminalWithoutColours, colourTerminal };

// Colour in auto mode: only on a terminal whose terminfo entry has colours,
// and not when NO_COLOR is set to a non-empty value.
bool usesColor(ColorMode mode, ColourOutput output, const char* noColorVariable);

const std::string& helpText();
std::string_view versionText();  // "querval 1.0.0", the copyright, the licence

// The exit statuses.
inline constexpr int kExitRecognised = 0;     // also the interactive program's normal end
inline constexpr int kExitNotRecognised = 1;  // some sentence was not recognised, or a picture not written
inline constexpr int kExitTrouble = 2;        // bad command line, folder or file, or output that failed

}  // namespace querval
