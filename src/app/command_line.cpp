#include "app/command_line.h"

#include <array>

namespace querval {

namespace {

enum class Option {
  help, version, directory, vocabulary, sentenceFile, color, noColor, svg, latex, latexStandalone, svgColors,
};

struct OptionInfo {
  char shortName;  // 0: long form only
  std::string_view longName;
  bool takesValue;
  Option option;
};

constexpr std::array<OptionInfo, 11> kOptions = {{
    {'h', "help",          false, Option::help},
    {'V', "version",       false, Option::version},
    {'C', "directory",     true,  Option::directory},
    {'l', "vocabulary",    true,  Option::vocabulary},
    {'f', "sentence-file", true,  Option::sentenceFile},
    {0,   "color",         true,  Option::color},
    {0,   "no-color",      false, Option::noColor},
    {0,   "svg",           true,  Option::svg},
    {0,   "latex",         true,  Option::latex},
    {0,   "latex-standalone", false, Option::latexStandalone},
    {0,   "svg-colors",    true,  Option::svgColors},
}};

struct ColorName {
  std::string_view name;
  ColorMode mode;
};
constexpr std::array<ColorName, 3> kColorNames = {{
    {"auto", ColorMode::automatic},
    {"always", ColorMode::always},
    {"never", ColorMode::never},
}};

const OptionInfo* findLong(std::string_view name) {
  for (const OptionInfo& known : kOptions)
    if (known.longName == name) return &known;
  return nullptr;
}

const OptionInfo* findShort(char name) {
  for (const OptionInfo& known : kOptions)
    if (known.shortName != 0 && known.shortName == name) return &known;
  return nullptr;
}

UsageError usage(std::string message) { return {std::move(message)}; }

// Records one option; a value is given exactly when the option takes one.
std::optional<UsageError> apply(CommandLine& line, const OptionInfo& known, std::string_view value) {
  switch (known.option) {
    case Option::help: line.help = true; break;
    case Option::version: line.version = true; break;
    case Option::directory: line.directory = std::string(value); break;
    case Option::vocabulary: line.vocabularyFile = std::string(value); break;
    case Option::sentenceFile: line.sentenceFiles.emplace_back(value); break;
    case Option::svg: line.pictures.svgFile = std::string(value); break;
    case Option::latex: line.pictures.latexFile = std::string(value); break;
    case Option::latexStandalone: line.pictures.latexStandalone = true; break;
    case Option::svgColors:
      line.pictures.svgColours = svgColoursNamed(value);
      if (!line.pictures.svgColours)
        return usage("invalid argument '" + std::string(value) +
                     "' for '--svg-colors' (valid arguments: 'print', 'screen')");
      break;
    case Option::noColor:
      line.color = ColorMode::never;
      line.colorChosen = true;
      break;
    case Option::color: {
      for (const ColorName& name : kColorNames) {
        if (name.name != value) continue;
        line.color = name.mode;
        line.colorChosen = true;
        return std::nullopt;
      }
      return usage("invalid argument '" + std::string(value) +
                   "' for '--color' (valid arguments: 'auto', 'always', 'never')");
    }
  }
  return std::nullopt;
}

// Walks the arguments, taking an option's value from the next argument when
// it is not attached.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::span<const std::string_view> arguments) : arguments_(arguments) {}

  std::variant<CommandLine, UsageError> read() {
    bool optionsEnded = false;
    for (; next_ < arguments_.size();) {
      const std::string_view argument = arguments_[next_++];
      std::optional<UsageError> error;
      if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
        line_.sentences.emplace_back(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else if (argument.starts_with("--")) {
        error = longOption(argument.substr(2));
      } else {
        error = shortOptions(argument.substr(1));
      }
      if (error) return *error;
    }
    return line_;
  }

 private:
  std::optional<UsageError> longOption(std::string_view text) {
    const auto equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const OptionInfo* known = findLong(name);
    if (!known) return usage("unrecognized option '--" + std::string(name) + "'");
    if (!known->takesValue) {
      if (equals != std::string_view::npos)
        return usage("option '--" + std::string(name) + "' doesn't allow an argument");
      return apply(line_, *known, {});
    }
    if (equals != std::string_view::npos) return apply(line_, *known, text.substr(equals + 1));
    if (next_ == arguments_.size()) return usage("option '--" + std::string(name) + "' requires an argument");
    return apply(line_, *known, arguments_[next_++]);
  }

  // A group of flags, the last of which may take a value: "-hV", "-Cdir",
  // "-C dir".
  std::optional<UsageError> shortOptions(std::string_view group) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      const OptionInfo* known = findShort(group[i]);
      if (!known) return usage(std::string("invalid option -- '") + group[i] + "'");
      if (!known->takesValue) {
        if (auto error = apply(line_, *known, {})) return error;
        continue;
      }
      if (i + 1 < group.size()) return apply(line_, *known, group.substr(i + 1));
      if (next_ == arguments_.size()) return usage(std::string("option requires an argument -- '") + group[i] + "'");
      return apply(line_, *known, arguments_[next_++]);
    }
    return std::nullopt;
  }

  std::span<const std::string_view> arguments_;
  std::size_t next_ = 0;
  CommandLine line_;
};

}  // namespace

std::variant<CommandLine, UsageError> parseCommandLine(std::span<const std::string_view> arguments) {
  auto result = ArgumentReader(arguments).read();
  if (const auto* line = std::get_if<CommandLine>(&result)) {
    // These only shape the analysis from the command line; the interactive program
    // starts with an empty vocabulary and draws in its own colours.
    if (!line->help && !line->version && !line->analysesFromCommandLine()) {
      if (line->vocabularyFile) return usage("option '--vocabulary' needs a sentence or '--sentence-file'");
      if (line->colorChosen) return usage("option '--color' needs a sentence or '--sentence-file'");
    }
    if (!line->help && !line->version) {
      if (auto problem = pictureOptionsProblem(line->pictures, line->analysesFromCommandLine())) return usage(*problem);
    }
  }
  return result;
}

bool usesColor(ColorMode mode, bool outputIsTerminal, const char* noColorVariable) {
  switch (mode) {
    case ColorMode::always: return true;
    case ColorMode::never: return false;
    case ColorMode::automatic: break;
  }
  const bool noColor = noColorVariable != nullptr && noColorVariable[0] != '\0';
  return outputIsTerminal && !noColor;
}

std::string_view helpText() {
  return R"(Usage: querval [OPTION]... [SENTENCE]...
Analyse written Spanish sentences.

With no SENTENCE and no --sentence-file, start the interactive full-screen
program. Otherwise analyse each sentence and print the name of
the category of each word, the tree as the program draws it, and the tree in
labelled-bracket notation. Unknown words are reported and never stored.

  -C, --directory=DIR       work in DIR: the folder of analisis.len and of
                            the other program files; FILE names are taken
                            inside DIR
  -l, --vocabulary=FILE     the vocabulary to analyse with
                            (default: analisis.len)
  -f, --sentence-file=FILE  analyse each line of FILE as a sentence; '-' is
                            standard input; empty lines are skipped
      --color=WHEN          colour the trees: 'auto' (the default: only when
                            writing to a terminal and NO_COLOR is not set),
                            'always' or 'never'
      --no-color            the same as --color=never
      --svg=FILE            write each drawn tree as an SVG image to FILE
      --svg-colors=COLORS   the SVG's colours: 'print' (the default: on
                            white) or 'screen' (on black, as on the screen)
      --latex=FILE          write each drawn tree as LaTeX for the forest
                            package: a fragment to \input
      --latex-standalone    write a whole LaTeX document instead
  -h, --help                show this help and exit
  -V, --version             show the version and exit

With several sentences or a sentence file, each picture's FILE gets the
sentence's number before its extension (arbol.svg: arbol-1.svg, arbol-2.svg,
...). A FILE '-' is standard output; the analyses then go to standard error.

Sentences are read as UTF-8 and everything is written in UTF-8.

Exit status:
  0  every sentence was recognised (the interactive program: a normal end)
  1  some sentence was not recognised, or could not be read, or its picture
     could not be written
  2  a bad command line, a folder that cannot be entered, or a vocabulary
     or sentence file that is missing, unreadable or faulty
)";
}

std::string_view versionText() { return "querval " QUERVAL_VERSION; }

}  // namespace querval
