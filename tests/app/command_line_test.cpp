/*
 * Checks how arguments become a CommandLine or a UsageError, and the texts and choices that go
 * with them, such as the help, the version and the use of colour. parse() gives the raw variant,
 * for lines that must be refused; parsed() unwraps the options, for lines that must be accepted.
 * Two tables of cases cover the options in general, and the tests after them take one group each.
 * Messages are compared word for word, so a new wording must be changed here too.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace querval {
namespace {

// Taken by value, so that a braced list can be written at the call. The arguments come without the
// program's name.
std::variant<CommandLine, UsageError> parse(std::vector<std::string_view> arguments) {
  return parseCommandLine(arguments);
}

// A refused line is recorded as a failure and replaced by a default CommandLine, so the caller's
// checks still run. ASSERT macros would not compile here, since they return from a function
// without a value.
CommandLine parsed(std::vector<std::string_view> arguments) {
  auto result = parse(arguments);
  if (const auto* error = std::get_if<UsageError>(&result)) ADD_FAILURE() << "unexpected error: " << error->message;
  return std::get_if<CommandLine>(&result) ? std::get<CommandLine>(result) : CommandLine{};
}

using Strings = std::vector<std::string>;

struct GoodCase {
  std::vector<std::string_view> arguments;
  bool help, version;
  std::optional<std::string> directory, vocabulary;
  Strings sentenceFiles, sentences;
  ColorMode color;
  std::optional<std::string> init;
};

class GoodCommandLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, GivesTheOptions) {
  const GoodCase& c = GetParam();
  // An abbreviation works while it fits one option: "--he" is --help. Short options may share a
  // dash ("-hV") and have their value joined or apart ("-Cshare", "-C share"). A second -C
  // replaces the first, so "a" then "b" leaves "b", while each -f adds a file.
  const CommandLine line = parsed(c.arguments);
  EXPECT_EQ(line.help, c.help);
  EXPECT_EQ(line.version, c.version);
  EXPECT_EQ(line.directory, c.directory);
  EXPECT_EQ(line.vocabularyFile, c.vocabulary);
  EXPECT_EQ(line.sentenceFiles, c.sentenceFiles);
  // Sentences keep their order around options: "uno -C d dos" gives "uno" and "dos". After "--"
  // even "-h" is a sentence, and so is a lone "-", though as the value of -f it goes into
  // sentenceFiles.
  EXPECT_EQ(line.sentences, c.sentences);
  // The later of --color and --no-color wins. Bare --color means always and does not take the next
  // argument, so in "--color never x" the word "never" is a sentence.
  EXPECT_EQ(line.color, c.color);
  // Bare --init gives ".". A folder must be joined with "=": in "--in nueva" the word counts as a
  // sentence, and that line is in the table of refused ones.
  EXPECT_EQ(line.initFolder, c.init);
}

constexpr auto kAuto = ColorMode::automatic;
constexpr auto kAlways = ColorMode::always;
constexpr auto kNever = ColorMode::never;
const std::nullopt_t none = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GoodCommandLine, ::testing::Values(
    //        arguments                                  help   version dir         vocabulary   files        sentences           colour   init
    GoodCase{{},                                         false, false,  none,       none,        {},          {},                 kAuto,   none},
    GoodCase{{"-h"},                                     true,  false,  none,       none,        {},          {},                 kAuto,   none},
    GoodCase{{"--help"},                                 true,  false,  none,       none,        {},          {},                 kAuto,   none},
    GoodCase{{"--he"},                                   true,  false,  none,       none,        {},          {},                 kAuto,   none},
    GoodCase{{"-V"},                                     false, true,   none,       none,        {},          {},                 kAuto,   none},
    GoodCase{{"--vers"},                                 false, true,   none,       none,        {},          {},                 kAuto,   none},
    GoodCase{{"-hV"},                                    true,  true,   none,       none,        {},          {},                 kAuto,   none},
    GoodCase{{"-C", "share"},                            false, false,  "share",    none,        {},          {},                 kAuto,   none},
    GoodCase{{"-Cshare"},                                false, false,  "share",    none,        {},          {},                 kAuto,   none},
    GoodCase{{"--directory=share"},                      false, false,  "share",    none,        {},          {},                 kAuto,   none},
    GoodCase{{"--dir=."},                                false, false,  ".",        none,        {},          {},                 kAuto,   none},
    GoodCase{{"--directory", "share"},                   false, false,  "share",    none,        {},          {},                 kAuto,   none},
    GoodCase{{"-l", "v.len", "mi abuelo"},               false, false,  none,       "v.len",     {},          {"mi abuelo"},      kAuto,   none},
    GoodCase{{"--vocabulary=v.len", "-f", "-"},          false, false,  none,       "v.len",     {"-"},       {},                 kAuto,   none},
    GoodCase{{"--voc", "v.len", "x"},                    false, false,  none,       "v.len",     {},          {"x"},              kAuto,   none},
    GoodCase{{"-fa.txt", "--sentence-file", "b.txt"},    false, false,  none,       none,        {"a.txt", "b.txt"}, {},          kAuto,   none},
    GoodCase{{"--sent=a.txt"},                           false, false,  none,       none,        {"a.txt"},   {},                 kAuto,   none},
    GoodCase{{"uno", "-C", "d", "dos"},                  false, false,  "d",        none,        {},          {"uno", "dos"},     kAuto,   none},
    GoodCase{{"--", "-h", "--x"},                        false, false,  none,       none,        {},          {"-h", "--x"},      kAuto,   none},
    GoodCase{{"-", "x"},                                 false, false,  none,       none,        {},          {"-", "x"},         kAuto,   none},
    GoodCase{{"--color=always", "x"},                    false, false,  none,       none,        {},          {"x"},              kAlways, none},
    GoodCase{{"--color", "x"},                           false, false,  none,       none,        {},          {"x"},              kAlways, none},
    GoodCase{{"--color", "never", "x"},                  false, false,  none,       none,        {},          {"never", "x"},     kAlways, none},
    GoodCase{{"--col=never", "x"},                       false, false,  none,       none,        {},          {"x"},              kNever,  none},
    GoodCase{{"--color=always", "--no-color", "x"},      false, false,  none,       none,        {},          {"x"},              kNever,  none},
    GoodCase{{"--no-color", "--color=auto", "x"},        false, false,  none,       none,        {},          {"x"},              kAuto,   none},
    GoodCase{{"--init"},                                 false, false,  none,       none,        {},          {},                 kAuto,   "."},
    GoodCase{{"--init=nueva", "-C", "d"},                false, false,  "d",        none,        {},          {},                 kAuto,   "nueva"},
    GoodCase{{"-C", "a", "-C", "b", "-h"},               true,  false,  "b",        none,        {},          {},                 kAuto,   none}));
// clang-format on

struct BadCase {
  std::vector<std::string_view> arguments;
  // Options are named in full however they were typed: "-l" without a sentence and "--vocab"
  // without a value both speak of '--vocabulary'. But the ambiguous "--v" is quoted as typed,
  // "--bogus=1" without its value, and a short option that is unknown or lacks its value is given
  // by its letter.
  std::string message;
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

// Among the rows, "--color=a" is ambiguous because it begins both always and auto, which are
// different modes. At most one image may go to the standard output, and only for a single
// sentence; with "--pdf=- --svg=- --png=-" the message names svg and png, so the order is not that
// of the arguments.
TEST_P(BadCommandLine, SaysWhatIsWrong) {
  const auto result = parse(GetParam().arguments);
  // std::get throws on the wrong alternative, so the kind is settled first.
  ASSERT_TRUE(std::holds_alternative<UsageError>(result));
  EXPECT_EQ(std::get<UsageError>(result).message, GetParam().message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BadCommandLine, ::testing::Values(
    BadCase{{"--bogus"},              "opción no reconocida '--bogus'"},
    BadCase{{"--bogus=1"},            "opción no reconocida '--bogus'"},
    BadCase{{"--v"},                  "la opción '--v' es ambigua; posibilidades: '--vocabulary' '--version'"},
    BadCase{{"x", "--v=1"},           "la opción '--v' es ambigua; posibilidades: '--vocabulary' '--version'"},
    BadCase{{"-x"},                   "opción no válida -- 'x'"},
    BadCase{{"-hx"},                  "opción no válida -- 'x'"},
    BadCase{{"--help=yes"},           "la opción '--help' no admite ningún argumento"},
    BadCase{{"--no-c=1", "x"},        "la opción '--no-color' no admite ningún argumento"},
    BadCase{{"-C"},                   "la opción necesita un argumento -- 'C'"},
    BadCase{{"x", "-f"},              "la opción necesita un argumento -- 'f'"},
    BadCase{{"--directory"},          "la opción '--directory' necesita un argumento"},
    BadCase{{"x", "--vocab"},         "la opción '--vocabulary' necesita un argumento"},
    BadCase{{"x", "--color=blue"},    "argumento 'blue' no válido para '--color'; valores válidos: 'always', 'yes', 'force', 'never', 'no', 'none', 'auto', 'tty', 'if-tty'"},
    BadCase{{"x", "--color="},        "argumento '' no válido para '--color'; valores válidos: 'always', 'yes', 'force', 'never', 'no', 'none', 'auto', 'tty', 'if-tty'"},
    BadCase{{"x", "--color=a"},       "argumento 'a' ambiguo para '--color'; valores válidos: 'always', 'yes', 'force', 'never', 'no', 'none', 'auto', 'tty', 'if-tty'"},
    BadCase{{"x", "--color=nev3"},    "argumento 'nev3' no válido para '--color'; valores válidos: 'always', 'yes', 'force', 'never', 'no', 'none', 'auto', 'tty', 'if-tty'"},
    BadCase{{"-l", "v.len"},          "la opción '--vocabulary' solo sirve con FRASE o con '--sentence-file'"},
    BadCase{{"--no-color"},           "la opción '--color' solo sirve con FRASE o con '--sentence-file'"},
    BadCase{{"--init", "-f", "a"},    "la opción '--init' no se combina con FRASE ni con '--sentence-file'"},
    BadCase{{"--in", "nueva"},        "la opción '--init' no se combina con FRASE ni con '--sentence-file'"},
    BadCase{{"--svg=-", "--latex=-", "x"},
            "'--svg=-' y '--latex=-' no caben juntas en la salida estándar; da un ARCHIVO a una de ellas"},
    BadCase{{"--png=-", "--pdf=-", "x"},
            "'--png=-' y '--pdf=-' no caben juntas en la salida estándar; da un ARCHIVO a una de ellas"},
    BadCase{{"--pdf=-", "--svg=-", "--png=-", "x"},
            "'--svg=-' y '--png=-' no caben juntas en la salida estándar; da un ARCHIVO a una de ellas"},
    BadCase{{"--png=-", "-f", "frases.txt"},
            // clang-format on
            "con varias frases o con '-f', las imágenes no caben en la salida estándar; da un ARCHIVO en lugar de '-'"},
        BadCase{
            {"--svg=-", "x", "y"},
            "con varias frases o con '-f', las imágenes no caben en la salida estándar; da un ARCHIVO en lugar de '-'"},
        BadCase{{"--latex=-", "-f", "frases.txt"},
                "con varias frases o con '-f', las imágenes no caben en la salida estándar; da un ARCHIVO en lugar de "
                "'-'"}));

TEST(CommandLine, TheValueOfAnOptionIsNeverASentence) {
  // A value is taken whatever it looks like: -C swallows "--help", so no help is asked for, and
  // "coge" is the one argument left as a sentence.
  const CommandLine line = parsed({"-l", "mi abuelo", "-C", "--help", "coge"});
  EXPECT_EQ(line.vocabularyFile, "mi abuelo");
  EXPECT_EQ(line.directory, "--help");
  EXPECT_FALSE(line.help);
  EXPECT_EQ(line.sentences, Strings{"coge"});
}

// --knowledge needs --escolar somewhere on the line, not before it: "--knowledge=mio.esc --esc"
// passes, so the combination is judged once the whole line is read. Without --knowledge the file
// stays nullopt.
TEST(CommandLine, TheSchoolAnalysisAndItsKnowledgeFile) {
  EXPECT_FALSE(parsed({"hola"}).school);
  const CommandLine school = parsed({"--escolar", "hola"});
  EXPECT_TRUE(school.school);
  EXPECT_EQ(school.schoolKnowledgeFile, std::nullopt);
  const CommandLine named = parsed({"-f", "-", "--knowledge=mio.esc", "--esc"});
  EXPECT_TRUE(named.school);
  EXPECT_EQ(named.schoolKnowledgeFile, "mio.esc");
  // The pairs must share one type for the braced list to compile: std::pair deduces const char*
  // from each literal, whatever its length. The array behind the list lives until the loop ends.
  for (const auto& [arguments, message] :
       {std::pair{std::vector<std::string_view>{"--escolar"},
                  "la opción '--escolar' solo sirve con FRASE o con '--sentence-file'"},
        std::pair{std::vector<std::string_view>{"--knowledge", "a.esc", "hola"},
                  "la opción '--knowledge' solo sirve con '--escolar'"},
        std::pair{std::vector<std::string_view>{"--escolar", "--literal", "hola"},
                  "la opción '--escolar' no se combina con '--literal'"},
        std::pair{std::vector<std::string_view>{"--escolar=si", "hola"},
                  "la opción '--escolar' no admite ningún argumento"}}) {
    const auto result = parse(arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << message;
    EXPECT_EQ(std::get<UsageError>(result).message, message);
  }
}

// The value is kept as given, profile name or file alike. An unknown bare word such as "alarcos"
// is refused with the list of profiles, whereas "mios.ter" is taken as a file.
TEST(CommandLine, TheTermsAreAShippedProfileOrAFile) {
  EXPECT_EQ(parsed({"--escolar", "hola"}).termsProfile, std::nullopt);
  EXPECT_EQ(parsed({"--escolar", "--terminos=rae", "hola"}).termsProfile, "rae");
  EXPECT_EQ(parsed({"--cajas", "--terminos", "clase/mios.ter", "hola"}).termsProfile, "clase/mios.ter");
  EXPECT_EQ(parsed({"--escolar", "--term=mios.ter", "hola"}).termsProfile, "mios.ter");
  // With --servir the server's own message is expected, not the one asking for --escolar or
  // --cajas, though neither is on that line.
  for (const auto& [arguments, message] :
       {std::pair{std::vector<std::string_view>{"--escolar", "--terminos=alarcos", "hola"},
                  "'--terminos' no conoce el perfil 'alarcos'; los perfiles son convenciones, rae, tradicional y "
                  "funcionalista, o da un ARCHIVO de términos"},
        std::pair{std::vector<std::string_view>{"--terminos=rae", "hola"},
                  "la opción '--terminos' solo sirve con '--escolar' o '--cajas'"},
        std::pair{std::vector<std::string_view>{"--terminos=rae", "--servir"},
                  "con '--servir' solo sirven '-C', '--vocabulary' y '--knowledge'"}}) {
    const auto result = parse(arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << message;
    EXPECT_EQ(std::get<UsageError>(result).message, message);
  }
}

TEST(CommandLine, TheBoxesAreTheSchoolAnalysisDrawnAsBoxes) {
  EXPECT_FALSE(parsed({"--escolar", "hola"}).pictures.boxes);
  // --cajas brings the school analysis with it, so --escolar need not be given, and the ban on
  // --literal holds for it as well.
  const CommandLine boxes = parsed({"--cajas", "--svg=c.svg", "hola"});
  EXPECT_TRUE(boxes.school);
  EXPECT_TRUE(boxes.pictures.boxes);
  const CommandLine drawn = parsed({"--cajas", "--png=c.png", "--pdf=c.pdf", "--worksheet=lineas", "hola"});
  EXPECT_TRUE(drawn.pictures.pngFile && drawn.pictures.pdfFile);
  // style() must hand on the form chosen by the value; bare --worksheet means boxes, as the next
  // check shows.
  EXPECT_EQ(drawn.pictures.style().worksheetForm, WorksheetForm::lines);
  EXPECT_EQ(parsed({"--cajas", "--svg=c.svg", "--worksheet", "hola"}).pictures.worksheetForm, WorksheetForm::boxes);
  for (const auto& [arguments, message] :
       {std::pair{std::vector<std::string_view>{"--cajas"},
                  "la opción '--cajas' solo sirve con FRASE o con '--sentence-file'"},
        std::pair{std::vector<std::string_view>{"--cajas", "--literal", "hola"},
                  "la opción '--cajas' no se combina con '--literal'"},
        std::pair{std::vector<std::string_view>{"--escolar", "--svg=a.svg", "--worksheet=lineas", "hola"},
                  "la opción '--worksheet=lineas' solo sirve con '--cajas' o '--hoja'"},
        std::pair{std::vector<std::string_view>{"--cajas", "--svg=a.svg", "--worksheet=rayas", "hola"},
                  "argumento 'rayas' no válido para '--worksheet'; valores válidos: 'cajas', 'lineas'"}}) {
    const auto result = parse(arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << message;
    EXPECT_EQ(std::get<UsageError>(result).message, message);
  }
}

TEST(CommandLine, ExerciseSheetsAreWrittenAsPdfOrLatexByTheirNames) {
  // The ending of each name picks its format, so the sheet can be a PDF while its key is LaTeX.
  const CommandLine sheets = parsed({"-f", "frases.txt", "--hoja=hoja.pdf", "--clave-hoja=clave.tex"});
  EXPECT_TRUE(sheets.school) << "a sheet's key is the school analysis";
  EXPECT_EQ(sheets.pictures.sheetFile, "hoja.pdf");
  EXPECT_EQ(sheets.pictures.sheetKeyFile, "clave.tex");
  EXPECT_EQ(sheetFormatOf("hoja.pdf"), SheetFormat::pdf);
  EXPECT_EQ(sheetFormatOf("fichas/clave.tex"), SheetFormat::latex);
  EXPECT_TRUE(parsed({"--hoja=h.pdf", "--worksheet=lineas", "hola"}).pictures.worksheet);
  // A name needs something before its ending, so ".pdf" is refused, and "-" has no ending to
  // choose a format by. With --literal the message speaks of --escolar, because a sheet turns the
  // school analysis on.
  for (const auto& [arguments, message] :
       {std::pair{std::vector<std::string_view>{"--hoja=h.pdf"},
                  "la opción '--hoja' solo sirve con FRASE o con '--sentence-file'"},
        std::pair{std::vector<std::string_view>{"--clave-hoja=k.pdf"},
                  "la opción '--clave-hoja' solo sirve con FRASE o con '--sentence-file'"},
        std::pair{std::vector<std::string_view>{"--hoja=hoja.svg", "hola"},
                  "la opción '--hoja' escribe un ARCHIVO .pdf o .tex, no 'hoja.svg'"},
        std::pair{std::vector<std::string_view>{"--clave-hoja=.pdf", "hola"},
                  "la opción '--clave-hoja' escribe un ARCHIVO .pdf o .tex, no '.pdf'"},
        std::pair{std::vector<std::string_view>{"--hoja=-", "hola"},
                  "la opción '--hoja' escribe un ARCHIVO .pdf o .tex, no '-'"},
        std::pair{std::vector<std::string_view>{"--hoja=h.pdf", "--literal", "hola"},
                  "la opción '--escolar' no se combina con '--literal'"}}) {
    const auto result = parse(arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << message;
    EXPECT_EQ(std::get<UsageError>(result).message, message);
  }
}

TEST(CommandLine, TheServerTakesTheFilesOfTheSchoolAnalysis) {
  EXPECT_FALSE(parsed({}).serve);
  // Without a value the server listens on the loopback address, which other machines cannot reach,
  // at the default port.
  const CommandLine plain = parsed({"--servir"});
  // serve is dereferenced next, so an empty one must end the test here.
  ASSERT_TRUE(plain.serve);
  EXPECT_EQ(plain.serve->host, "127.0.0.1");
  EXPECT_EQ(plain.serve->port, kDefaultServerPort);
  // --knowledge passes here without --escolar, unlike in an analysis from the command line.
  const CommandLine named = parsed({"-C", "clase", "-l", "mio.len", "--knowledge=mio.esc", "--servir=0.0.0.0:9000"});
  ASSERT_TRUE(named.serve);
  EXPECT_EQ(named.serve->host, "0.0.0.0");
  EXPECT_EQ(named.serve->port, 9000);
  EXPECT_EQ(named.vocabularyFile, "mio.len");
  EXPECT_EQ(named.schoolKnowledgeFile, "mio.esc");
  // Sentences, --init and options of an analysis are refused beside --servir. The last line fails
  // on its port: 99999 is above 65535, the largest a 16-bit port number can be.
  for (const auto& [arguments, message] :
       {std::pair{std::vector<std::string_view>{"--servir", "hola"},
                  "la opción '--servir' no se combina con FRASE, '-f' ni '--init'"},
        std::pair{std::vector<std::string_view>{"--servir", "--init"},
                  "la opción '--servir' no se combina con FRASE, '-f' ni '--init'"},
        std::pair{std::vector<std::string_view>{"--servir", "--escolar"},
                  "con '--servir' solo sirven '-C', '--vocabulary' y '--knowledge'"},
        std::pair{std::vector<std::string_view>{"--servir", "--svg=a.svg"},
                  "con '--servir' solo sirven '-C', '--vocabulary' y '--knowledge'"},
        std::pair{std::vector<std::string_view>{"--servir=127.0.0.1:99999"},
                  "argumento '127.0.0.1:99999' no válido para '--servir'; p. ej. 127.0.0.1:8437"}}) {
    const auto result = parse(arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << message;
    EXPECT_EQ(std::get<UsageError>(result).message, message);
  }
}

TEST(CommandLine, AnotherParseStartsAfresh) {
  // The first line fails at "-x" with "-h" still to come. Had the parser kept its place or its
  // results, the lines after it would start wrong or show leftovers.
  EXPECT_TRUE(std::holds_alternative<UsageError>(parse({"-x", "-h"})));
  EXPECT_TRUE(parsed({"-h"}).help);
  EXPECT_EQ(parsed({"uno", "dos"}).sentences, (Strings{"uno", "dos"}));
}

TEST(CommandLine, SentencesOrASentenceFileChooseTheAnalysisFromTheCommandLine) {
  // Options alone do not choose it: with "-C share" and no sentence the answer stays no.
  EXPECT_FALSE(parsed({}).analysesFromCommandLine());
  EXPECT_FALSE(parsed({"-C", "share"}).analysesFromCommandLine());
  EXPECT_TRUE(parsed({"hola"}).analysesFromCommandLine());
  EXPECT_TRUE(parsed({"-f", "frases.txt"}).analysesFromCommandLine());
}

// The values of --color, as ls takes them: whole, or abbreviated while the
// abbreviation names one mode ("n" is never, no and none alike).
struct ColorValueCase {
  const char* value;
  ColorMode mode;
};

TEST(CommandLine, ColorTakesTheValuesOfLs) {
  // Nine whole values, three for each mode, then nine abbreviations, again three for each. "a" is
  // missing because it fits both always and auto, and the table of refused lines covers it.
  const ColorValueCase cases[] = {
      // clang-format off
      {"always", ColorMode::always}, {"yes", ColorMode::always},         {"force", ColorMode::always},
      {"never", ColorMode::never},   {"no", ColorMode::never},           {"none", ColorMode::never},
      {"auto", ColorMode::automatic}, {"tty", ColorMode::automatic},     {"if-tty", ColorMode::automatic},
      {"al", ColorMode::always},     {"y", ColorMode::always},           {"f", ColorMode::always},
      {"n", ColorMode::never},       {"non", ColorMode::never},          {"nev", ColorMode::never},
      {"au", ColorMode::automatic},  {"t", ColorMode::automatic},        {"i", ColorMode::automatic},
      // clang-format on
  };
  for (const ColorValueCase& c : cases) {
    const std::string option = std::string("--color=") + c.value;
    EXPECT_EQ(parsed({option, "x"}).color, c.mode) << option;
  }
}

struct ColourCase {
  ColorMode mode;
  ColourOutput output;
  // The value of NO_COLOR, null when it is unset.
  const char* noColor;
  bool colour;
};

TEST(CommandLine, ColourOnlyOnAColourTerminalWithoutNoColorUnlessChosen) {
  constexpr auto kColourTerminal = ColourOutput::colourTerminal;
  constexpr auto kPlainTerminal = ColourOutput::terminalWithoutColours;
  constexpr auto kNotATerminal = ColourOutput::notATerminal;
  // always and never decide alone: always colours even without a terminal and with NO_COLOR at
  // "1". automatic needs a terminal with colours and gives way to that "1".
  const ColourCase cases[] = {
      {ColorMode::automatic, kColourTerminal, nullptr, true}, {ColorMode::automatic, kNotATerminal, nullptr, false},
      {ColorMode::automatic, kPlainTerminal, nullptr, false}, {ColorMode::automatic, kColourTerminal, "1", false},
      {ColorMode::automatic, kColourTerminal, "", true},      {ColorMode::always, kNotATerminal, "1", true},
      {ColorMode::always, kPlainTerminal, nullptr, true},     {ColorMode::never, kColourTerminal, nullptr, false},
  };
  for (const ColourCase& c : cases)
    EXPECT_EQ(usesColor(c.mode, c.output, c.noColor), c.colour)
        << static_cast<int>(c.mode) << " " << static_cast<int>(c.output) << " " << (c.noColor ? c.noColor : "unset");
}

// The number of characters of a UTF-8 line.
std::size_t widthOf(std::string_view line) {
  std::size_t width = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted; the others each start
  // one. "OPCIÓN" has 7 bytes, with two for Ó, and a width of 6.
  for (const char byte : line) width += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return width;
}

TEST(CommandLine, HelpNamesEveryOptionAndFitsATerminal) {
  const std::string& help = helpText();
  EXPECT_TRUE(help.starts_with("Uso: querval [OPCIÓN]... [FRASE]...\n"));
  for (const OptionRow& option : commandLineOptions()) {
    // Rebuilt as the help prints it: "  -C, --directory" with a short name, and just two blanks
    // and the long name without one. optionLines indents those by six blanks, and the last two of
    // them match.
    std::string names = "  ";
    if (option.shortName != 0) names += {'-', option.shortName, ',', ' '};
    names += "--";
    names += option.longName;
    EXPECT_NE(help.find(names), std::string::npos) << names;
    // Just the first line of the option's help is looked for, since optionLines indents the later
    // ones and the text as a whole would not be found. Without a line feed, find gives npos and
    // substr takes it all.
    EXPECT_NE(help.find(option.help.substr(0, option.help.find('\n'))), std::string::npos) << names;
  }
  for (std::string_view part :
       {"NO_COLOR", "Estado de salida:", "300 palabras", "4000\ncaracteres", "'\\'", "iconv -f UTF-8 -t CP437"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  std::string_view rest = help;
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    EXPECT_LE(widthOf(line), 80u) << line;
    // Skips the line and its line feed. A last line without one has nothing more to skip, and
    // remove_prefix must not go past the end, hence the min.
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
  }
}

TEST(CommandLine, AHelpRowWithoutAFinalLineFeedEndsItsLine) {
  // The first help text has two lines and no final line feed, so the next row would run on from it
  // if optionLines did not end the line itself.
  const std::array<OptionRow, 2> rows = {{
      {'a', "alfa", OptionValue::none, "", "primera línea\nsegunda, sin salto", nullptr},
      {0, "beta", OptionValue::none, "", "una", nullptr},
  }};
  // The text starts after 14 characters: "  -a, --alfa" takes 12 and two blanks follow. Later
  // lines, and names without a letter, are padded to meet it.
  EXPECT_EQ(optionLines(rows),
            "  -a, --alfa  primera línea\n"
            "              segunda, sin salto\n"
            "      --beta  una\n");
}

TEST(CommandLine, VersionInTheGnuForm) {
  const std::string_view version = versionText();
  // Name and number are fixed here, so a release that changes them must change this line; the year
  // and holder after the mark are left open.
  EXPECT_TRUE(version.starts_with("querval 1.0.0\nCopyright (C) "));
  EXPECT_NE(version.find("\nLicencia "), std::string_view::npos);
  EXPECT_TRUE(version.ends_with("No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n"));
}

// The limits are tried on both sides: 1 and 1024 pass, 0 and 1025 do not. Without the option the
// number is 1.
TEST(CommandLine, JobsAreAWholeNumberFromOneOn) {
  // clang-format off
  const std::vector<std::pair<std::vector<std::string_view>, unsigned>> good = {
      {{"x"}, 1}, {{"-j", "4", "x"}, 4}, {{"-j16", "x"}, 16}, {{"--jobs=1", "x"}, 1}, {{"--jo", "1024", "-f", "a"}, 1024}};
  for (const auto& [arguments, jobs] : good) {
    const auto result = parseCommandLine(arguments);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(result)) << arguments[0];
    EXPECT_EQ(std::get<CommandLine>(result).jobs, jobs) << arguments[0];
  }
  // Starts with the quote that closes the value, so "argumento '0" plus this gives the whole
  // message.
  const std::string valid = "' no válido para '--jobs'; valores válidos: de 1 a 1024";
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> bad = {
      {{"--jobs=0", "x"}, "argumento '0" + valid},       {{"--jobs=1025", "x"}, "argumento '1025" + valid},
      {{"--jobs=-2", "x"}, "argumento '-2" + valid},     {{"--jobs=2.5", "x"}, "argumento '2.5" + valid},
      {{"--jobs=", "x"}, "argumento '" + valid},         {{"--jobs=tres", "x"}, "argumento 'tres" + valid},
      {{"-j", "4"}, "la opción '--jobs' solo sirve con FRASE o con '--sentence-file'"},
  };
  // The first six fail on the number itself, the last because a valid number has no sentence to
  // work on.
  for (const auto& [arguments, message] : bad) {
    const auto result = parseCommandLine(arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(result)) << arguments[0];
    EXPECT_EQ(std::get<UsageError>(result).message, message);
  }
  // clang-format on
}

}  // namespace
}  // namespace querval
