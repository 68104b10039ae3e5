// The real program run as a command: a table of command lines with their
// output, errors and status; output that cannot be written; bytes that must
// never reach the terminal raw; and sentences and files of any size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/small_vocabulary.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::ProgramRun;
using test_support::RunSetup;
using test_support::TemporaryFolder;
using Arguments = std::vector<std::string>;

// Closes every usage error by way of usage(); since err is compared whole, any change to the
// program's hint has to be repeated here.
constexpr std::string_view kHint = "Prueba 'querval --help' para más información.\n";
// Compared with starts_with, so text the program added after these lines would pass unnoticed,
// while a change within them fails both version rows.
constexpr std::string_view kVersion =
    "querval 1.0.0\n"
    "Copyright (C) 2026 los autores de QUERVAL.\n"
    "Licencia MIT <https://opensource.org/licenses/MIT>.\n"
    "Esto es software libre: eres libre de cambiarlo y redistribuirlo.\n"
    "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n";

// Each search resumes one character after the last match, so overlapping matches count: "aa" is
// found twice in "aaa".
int countOf(const std::string& text, std::string_view part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A working folder with the files the cases name.
class QuervalCommand : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so every table row gets its own copy of
  // these files and none sees what another row left behind.
  QuervalCommand() {
    // clang-format off
    folder.write("analisis.len", test_support::smallVocabularyFile());
    // The same contents as analisis.len, which runs without -l load by default; the second name
    // lets the rows with -l and --vocabulary prove that the option's value was taken.
    folder.write("v.len", test_support::smallVocabularyFile());
    // The second record lacks its closing parenthesis. In code page 437 the ñ is one byte, so
    // sust("niño" fills columns 1 to 11 and the fault is expected at 2:12; in UTF-8 the ñ would
    // take two bytes and shift the column.
    folder.write("roto.len", "sust(\"a\")\r\nsust(\"niño\"\r\nsust(\"b\")\r\n"_cp437);
    // The first record is good, so the expected position 2:3 shows that lines are counted; column
    // 3 is the last letter of xyz.
    folder.write("nombre.len", "sust(\"a\")\r\nxyz(\"b\")\r\n");
    folder.write("utf8.len", "sust(\"niño\")\n");  // UTF-8, as a modern editor writes it
    // Without a single line feed the whole file is one line to the loader. The row expects a
    // warning, and Juan unknown although the file names him, with status 1 rather than 2.
    folder.write("cr.len", "sust(\"perro\")\rsust(\"Juan\")\r");  // as old Mac editors end lines
    folder.write("frases.txt", "come\nJuan se lava\n");
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: joined, the c of "come" would become part of \xBF.
    folder.write("bom.txt", "\xEF\xBB\xBF" "come\r\nJuan se lava\r\n");
    // Six lines, four of them blank in different ways: spaces with a tab, nothing at all, a space
    // before a carriage return, and a lone tab. Only two analyses may come out.
    folder.write("blancos.txt", "come\n   \t \n\n \r\nJuan se lava\n\t\n");
    // Given where a file is expected, to get the system's "Is a directory".
    folder.makeFolder("carpeta");
    // Entered with -C: the folder exists but holds no analisis.len, so the default vocabulary is
    // looked for there and found missing.
    folder.makeFolder("vacia");
    // clang-format on
  }
  // Starts the program inside the temporary folder, whatever folder the setup held, so the
  // relative names in the cases resolve there. The default LC_ALL=C is kept, which is why the
  // system's reasons are expected in English inside Spanish messages. Captured output lands in the
  // same folder as run.out and run.err, overwritten by each run.
  ProgramRun run(const Arguments& arguments, RunSetup setup = {}) {
    setup.folder = folder.path();
    return test_support::runProgram(QUERVAL_BINARY, arguments, folder.path(), setup);
  }

  TemporaryFolder folder;
};

// One row of the table. GoogleTest makes the name part of the test's name, so it must be unique
// and hold only letters and digits.
struct CommandCase {
  const char* name;
  Arguments arguments;
  // In the table, 0 means that all went well, 1 that a sentence could not be fully analysed, and 2
  // a usage error or a file or folder that cannot be used. 2 wins over the others, even when some
  // sentences were analysed.
  int status;
  std::string err;       // exactly
  std::string outStart;  // the output starts with it; "" with no output expected at all
  // Shows how far a run got. With "come", an unreadable file and frases.txt it is 1 + 2 = 3, as a
  // read error does not stop the later files; a missing sentence file gives 0, as it is found
  // before any analysis.
  int analyses;          // the number of "Frase: " lines
  bool coloured;         // the output holds escape sequences
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from QuervalCommand.
class CommandLines : public QuervalCommand, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandLines, GiveTheirOutputErrorsAndStatus) {
  const CommandCase& c = GetParam();
  const ProgramRun result = run(c.arguments);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.err);
  // Every text starts with the empty string, so the starts_with check below would accept any
  // output; rows that expect none need this comparison.
  if (c.outStart.empty()) {
    EXPECT_EQ(result.out, "");
  }
  EXPECT_TRUE(result.out.starts_with(c.outStart)) << result.out;
  EXPECT_EQ(countOf(result.out, "Frase: "), c.analyses);
  // Compares two truth values, so it fails both when colour is missing and when an escape byte
  // turns up in a row that expects none.
  EXPECT_EQ(result.out.find('\x1b') != std::string::npos, c.coloured);
}

const std::string kCome = "Frase: come\n";
// Builds the complete standard error of a usage error: usage("opción no válida -- 'x'") gives
// "querval: opción no válida -- 'x'", a line feed and the hint. The hint is turned into a string
// first because a string and a string_view cannot be joined with +.
std::string usage(const std::string& message) { return "querval: " + message + "\n" + std::string(kHint); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CommandLines, ::testing::Values(
    // help and version, also abbreviated
    CommandCase{"Help", {"--help"}, 0, "", "Uso: querval [OPCIÓN]... [FRASE]...\n", 0, false},
    CommandCase{"HelpAbbreviated", {"--he"}, 0, "", "Uso: querval", 0, false},
    CommandCase{"Version", {"-V"}, 0, "", std::string(kVersion), 0, false},
    CommandCase{"VersionAbbreviated", {"--vers"}, 0, "", std::string(kVersion), 0, false},
    // abbreviations of options with values
    CommandCase{"DirectoryAbbreviated", {"--dir=.", "come"}, 0, "", kCome, 1, false},
    CommandCase{"VocabularyAbbreviated", {"--voc", "v.len", "come"}, 0, "", kCome, 1, false},
    CommandCase{"SentenceFileAbbreviated", {"--sent=frases.txt"}, 0, "", kCome, 2, false},
    CommandCase{"OptionsAfterSentences", {"come", "-l", "v.len", "Juan se lava"}, 0, "", kCome, 2, false},
    // --color takes its value only attached; alone it means always
    CommandCase{"ColorAlone", {"--color", "come"}, 0, "", kCome, 1, true},
    CommandCase{"ColorAbbreviated", {"--col", "come"}, 0, "", kCome, 1, true},
    CommandCase{"ColorNextWordIsASentence", {"--color", "Juan se lava"}, 0, "", "Frase: Juan se lava\n", 1, true},
    CommandCase{"ColorAlways", {"--color=always", "come"}, 0, "", kCome, 1, true},
    CommandCase{"ColorNever", {"--color=never", "come"}, 0, "", kCome, 1, false},
    CommandCase{"ColorAutoNotATerminal", {"--color=auto", "come"}, 0, "", kCome, 1, false},
    CommandCase{"NoColorAbbreviated", {"--color", "--no-c", "come"}, 0, "", kCome, 1, false},
    CommandCase{"ColorBadValue", {"--color=azul", "come"}, 2,
                usage("argumento 'azul' no válido para '--color'; valores válidos: 'always', 'yes', 'force', "
                      "'never', 'no', 'none', 'auto', 'tty', 'if-tty'"), "", 0,
                false},
    // options that need sentences
    CommandCase{"VocabularyAlone", {"-l", "v.len"}, 2,
                usage("la opción '--vocabulary' solo sirve con FRASE o con '--sentence-file'"), "", 0, false},
    CommandCase{"ColorAloneWithoutSentences", {"--color"}, 2,
                usage("la opción '--color' solo sirve con FRASE o con '--sentence-file'"), "", 0, false},
    CommandCase{"InitWithSentences", {"--init", "come"}, 2,
                usage("la opción '--init' no se combina con FRASE ni con '--sentence-file'"), "", 0, false},
    // bad options
    CommandCase{"Unrecognised", {"--bogus", "come"}, 2, usage("opción no reconocida '--bogus'"), "", 0, false},
    CommandCase{"UnrecognisedWithValue", {"--bogus=1"}, 2, usage("opción no reconocida '--bogus'"), "", 0, false},
    CommandCase{"Ambiguous", {"--v"}, 2,
                usage("la opción '--v' es ambigua; posibilidades: '--vocabulary' '--version'"), "", 0, false},
    CommandCase{"InvalidShort", {"-hx"}, 2, usage("opción no válida -- 'x'"), "", 0, false},
    CommandCase{"FlagWithValue", {"--help=yes"}, 2, usage("la opción '--help' no admite ningún argumento"), "", 0,
                false},
    CommandCase{"ShortMissingValue", {"come", "-f"}, 2, usage("la opción necesita un argumento -- 'f'"), "", 0,
                false},
    CommandCase{"LongMissingValue", {"come", "--vocab"}, 2, usage("la opción '--vocabulary' necesita un argumento"),
                "", 0, false},
    CommandCase{"DoubleDashEndsOptions", {"--", "-h"}, 1, "", "Frase: -h\n", 1, false},
    // folders and files that cannot be used, with the system's reason
    CommandCase{"FolderMissing", {"-C", "nada", "come"}, 2,
                "querval: no se puede entrar en 'nada': No such file or directory\n", "", 0, false},
    CommandCase{"DefaultVocabularyMissing", {"-C", "vacia", "come"}, 2,
                "querval: analisis.len: No such file or directory\n", "", 0, false},
    CommandCase{"VocabularyIsAFolder", {"-l", "carpeta", "come"}, 2, "querval: carpeta: Is a directory\n", "", 0,
                false},
    CommandCase{"VocabularyUnreadable", {"-l", "/proc/self/mem", "come"}, 2,
                "querval: /proc/self/mem: Input/output error\n", "", 0, false},
    CommandCase{"VocabularyIsADevice", {"-l", "/dev/zero", "come"}, 2,
                "querval: /dev/zero: no es un archivo regular\n", "", 0, false},
    CommandCase{"VocabularyNameWithControlBytes", {"-l", "no\nexiste\x1B[31m\x7F", "come"}, 2,
                "querval: no◙existe←[31m⌂: No such file or directory\n", "", 0, false},
    CommandCase{"SentenceFileNameWithControlBytes", {"-f", "\x01nada\t"}, 2,
                "querval: ☺nada○: No such file or directory\n", "", 0, false},
    CommandCase{"SentenceFileMissing", {"come", "-f", "nada.txt"}, 2,
                "querval: nada.txt: No such file or directory\n", "", 0, false},
    CommandCase{"SentenceFileIsAFolder", {"-f", "carpeta"}, 2, "querval: carpeta: Is a directory\n", "", 0, false},
    CommandCase{"SentenceFileUnreadable", {"come", "-f", "/proc/self/mem", "-f", "frases.txt"}, 2,
                "querval: /proc/self/mem: Input/output error\n", kCome, 3, false},
    // faults inside a vocabulary file: FILE:LINE:COLUMN
    CommandCase{"VocabularyFaultyLine", {"-l", "roto.len", "come"}, 2,
                "querval: roto.len:2:12: falta ')' al final del registro: sust(\"niño\"\n", "", 0, false},
    CommandCase{"VocabularyUnknownCategory", {"-l", "nombre.len", "come"}, 2,
                "querval: nombre.len:2:3: categoría desconocida 'xyz': xyz(\"b\")\n", "", 0, false},
    CommandCase{"VocabularyInUtf8", {"-l", "utf8.len", "niño"}, 1,
                "querval: utf8.len: aviso: parece escrito en UTF-8, pero el vocabulario se lee en la página de "
                "códigos 437 (conviértelo con 'iconv -f UTF-8 -t CP437')\n",
                "Frase: niño\n   niño : palabra desconocida\n", 1, false},
    CommandCase{"VocabularyWithCarriageReturnLines", {"-l", "cr.len", "Juan"}, 1,
                "querval: cr.len: aviso: las líneas parecen acabar en CR solo, pero el vocabulario se lee por "
                "líneas acabadas en LF (conviértalo con \"tr '\\r' '\\n'\")\n",
                "Frase: Juan\n   Juan : palabra desconocida\n", 1, false},
    // sentence files: a byte-order mark and blank lines
    CommandCase{"ByteOrderMarkSkipped", {"-f", "bom.txt"}, 0, "", kCome, 2, false},
    CommandCase{"BlankLinesSkipped", {"-f", "blancos.txt"}, 0, "", kCome, 2, false}),
    // clang-format on
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A vocabulary that starts with a UTF-8 byte-order mark loads from its
// first record; the warning names the mark.
TEST_F(QuervalCommand, AByteOrderMarkBeforeTheVocabularyIsSkippedAndNamed) {
  struct Case {
    const char* bytes;
    const char* warning;
  };
  // Apart from the mark, the first file is plain ASCII, which reads the same in code page 437, so
  // its warning concerns the mark alone. The second also holds a ñ in UTF-8, and the warning then
  // adds the encoding and how to convert it.
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "propio(\"Juan\")\r\n",
       "querval: bom.len: aviso: empieza por la marca de orden de bytes de UTF-8, que se salta\n"},
      {"\xEF\xBB\xBF"
       "propio(\"Juan\")\r\nsust(\"niño\")\r\n",
       "querval: bom.len: aviso: parece escrito en UTF-8 (empieza por la marca de orden de bytes, que se salta), "
       "pero el vocabulario se lee en la página de códigos 437 (conviértelo con 'iconv -f UTF-8 -t CP437')\n"},
  };
  for (const Case& c : cases) {
    folder.write("bom.len", c.bytes);
    const ProgramRun result = run({"-l", "bom.len", "Juan"});
    EXPECT_EQ(result.err, c.warning);
    // Juan stands in the first record, the one right behind the mark. Were the mark read as part
    // of that record, the word would come out as unknown.
    EXPECT_EQ(result.out.find("desconocida"), std::string::npos) << result.out;
  }
}

// What is not a regular file is refused before a byte is read: no wait for
// a FIFO's writer, no endless read of a device.
TEST_F(QuervalCommand, AVocabularyThatIsNoRegularFileIsRefusedAtOnce) {
  // Mode 0600 lets the owner read it, so a refusal cannot come from permissions. Without the FIFO
  // the loop would only test a missing file, hence the ASSERT.
  ASSERT_EQ(::mkfifo(folder.file("tubo").c_str(), 0600), 0);
  // The two devices never reach an end, and nobody opens the FIFO for writing, so a plain open for
  // reading would block. runProgram waits without a time limit: a program that failed here could
  // hang the test instead of failing it.
  for (const std::string name : {"/dev/zero", "/dev/urandom", "tubo"}) {
    const ProgramRun result = run({"-l", name, "come"});
    EXPECT_EQ(result.status, 2) << name;
    EXPECT_EQ(result.err, "querval: " + name + ": no es un archivo regular\n");
    // Linux gives the peak in kilobytes, so the bound is 100 MiB: ample for a normal run, but soon
    // passed by one that gathers an endless device in memory.
    EXPECT_LT(result.peakKilobytes, 100 * 1024) << name;
  }
}

TEST_F(QuervalCommand, SentenceFromStandardInputAndItsProblemWhereItStands) {
  folder.write("entrada.txt", "come\nel € perro\n");
  RunSetup setup;
  // The child opens its streams before it changes folder, so this name needs the folder's path; a
  // bare "entrada.txt" would be looked for where the test itself runs.
  setup.input = folder.file("entrada.txt");
  const ProgramRun result = run({"-f", "-"}, setup);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "querval: (entrada estándar):2: el carácter '€' (U+20AC) no está en la página de códigos 437\n");
  // Only "come" is announced: a sentence with a character outside the code page is refused before
  // its "Frase: " line.
  EXPECT_EQ(countOf(result.out, "Frase: "), 1);
}

// --- Output that cannot be written -----------------------------------------------

struct WriteFailureCase {
  const char* name;
  Arguments arguments;
  // Which streams go to /dev/full, a device that opens normally but fails every write with "No
  // space left on device".
  bool outputFull, errorsFull;
  std::string err;  // when standard error works
};

class WriteFailures : public QuervalCommand, public ::testing::WithParamInterface<WriteFailureCase> {};

// Only streams without a file of their own are captured, so a row with errorsFull always has an
// empty err and its status alone carries the result.
TEST_P(WriteFailures, GiveStatusTwoAndAMessageWhenErrorsStillWork) {
  const WriteFailureCase& c = GetParam();
  RunSetup setup;
  if (c.outputFull) setup.output = "/dev/full";
  if (c.errorsFull) setup.errors = "/dev/full";
  const ProgramRun result = run(c.arguments, setup);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, c.err);
}

// Compared whole, so the failure has to be reported exactly once, however many writes fail.
const std::string kFullOutput = "querval: error al escribir la salida estándar: No space left on device\n";

// In ProblemOfASentence the € alone would give status 1; it becomes 2 because the message about it
// could not be written.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteFailures,
    ::testing::Values(WriteFailureCase{"Help", {"--help"}, true, false, kFullOutput},
                      WriteFailureCase{"Version", {"--version"}, true, false, kFullOutput},
                      WriteFailureCase{"Analysis", {"come"}, true, false, kFullOutput},
                      WriteFailureCase{"AnalysisOfAFile", {"-f", "frases.txt"}, true, false, kFullOutput},
                      WriteFailureCase{"ProblemOfASentence", {"come", "el € perro"}, false, true, ""},
                      WriteFailureCase{"UsageError", {"--bogus"}, false, true, ""},
                      WriteFailureCase{"Both", {"come", "el € perro"}, true, true, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The counterpart of the failures above: "come" has no message to give, so a standard error that
// cannot be written must not change the status.
TEST_F(QuervalCommand, NothingWrittenToAFullErrorStreamIsNoFault) {
  RunSetup setup;
  setup.errors = "/dev/full";
  EXPECT_EQ(run({"come"}, setup).status, 0);
}

// --- Bytes that must not reach the terminal raw ------------------------------------

// True when the text holds a control character other than the line feed:
// a C0 control, DEL, or a C1 control in UTF-8.
bool holdsControlCharacters(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as less than 0x20,
    // making every accented letter a control character.
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
    // U+0080 to U+009F are the bytes C2 80 to C2 9F in UTF-8, while C2 A0 and above are printable,
    // such as « (C2 AB). C2 only ever begins a character, so it cannot match in the middle of
    // another one.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return true;
  }
  return false;
}

TEST_F(QuervalCommand, ControlBytesOfSentencesArePrintedAsTheirGlyphs) {
  // Four sentences, one per line. The last literal is split after \x9B because the 2 that follows
  // is a hex digit and would be drawn into the escape.
  folder.write("control.txt",
               "el \x1b]0;titulo\x07 perro come\n"  // retitles a terminal
               "come \x1b[2J\x1b[31m\n"             // clears it and turns it red
               "come\x01\x7f\n"
               "el \xC2\x9B"
               "2J perro\n");  // a C1 control sequence introducer
  const ProgramRun result = run({"-f", "control.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(holdsControlCharacters(result.out)) << result.out;
  EXPECT_FALSE(holdsControlCharacters(result.err)) << result.err;
  // the sentence line and the word lines show the same glyphs
  EXPECT_NE(result.out.find("Frase: el ←]0;titulo• perro come\n"), std::string::npos) << result.out;
  // The escape byte counts as a word of its own, apart from the text behind it, and is reported
  // under its glyph.
  EXPECT_NE(result.out.find("\n   ← : palabra desconocida\n"), std::string::npos);
  EXPECT_NE(result.out.find("Frase: come ←[2J←[31m\n"), std::string::npos);
  EXPECT_NE(result.out.find("Frase: come☺⌂\n"), std::string::npos);
  // The message for € quotes the character, but here only the code is given, since quoting U+009B
  // would send the control itself to the terminal. The other three lines cause no message.
  EXPECT_EQ(result.err, "querval: control.txt:4: el carácter (U+009B) no está en la página de códigos 437\n");
}

// --- Sentences and files of any size -----------------------------------------------

TEST_F(QuervalCommand, SentencesBeyondTheBoundAreRefusedWithoutACrash) {
  // relative clauses within relative clauses: the grammar's deepest recursion
  const auto clauses = [](int words) {
    // The four words repeat, each round nesting one more relative clause. A round takes 18
    // characters with its spaces, so 300 words make 75 × 18 = 1350 characters, well under the
    // bound of 4000.
    const char* cycle[] = {"el", "perro", "que", "come"};
    std::string line;
    for (int i = 0; i < words; ++i) line += std::string(cycle[i % 4]) + " ";
    return line;
  };
  const std::string words300 = clauses(300), words301 = clauses(301), words50000 = clauses(50000);
  // Each line meets one bound: 301 words are only 1353 characters, so the word bound refuses them;
  // 50000 words are 225000 characters and fall to the character bound; the two runs of a are
  // single words that only the character bound can stop. The final "come" shows that reading goes
  // on at the right place after them.
  folder.write("largas.txt", words300 + "\n" + words301 + "\n" + words50000 + "\n" + std::string(20000, 'a') + "\n" +
                                 std::string(3000000, 'a') + "\ncome\n");
  const ProgramRun result = run({"-f", "largas.txt"});
  EXPECT_EQ(result.status, 1);
  // The tree of the sentence at the bound is far wider than the screen.
  const std::string clipped = "querval: largas.txt:1: el árbol no cabe en la pantalla y no muestra «";
  ASSERT_TRUE(result.err.starts_with(clipped)) << result.err.substr(0, 200);
  // Everything after the first line is compared whole, so the last sentence, "come", must add no
  // message.
  EXPECT_EQ(result.err.substr(result.err.find('\n') + 1),
            "querval: largas.txt:2: la frase tiene más de 300 palabras; no se analiza\n"
            "querval: largas.txt:3: la frase tiene más de 4000 caracteres; no se analiza\n"
            "querval: largas.txt:4: la frase tiene más de 4000 caracteres; no se analiza\n"
            "querval: largas.txt:5: la frase tiene más de 4000 caracteres; no se analiza\n");
  // the sentence at the bound is analysed, and so is the one after the long lines
  EXPECT_TRUE(result.out.starts_with("Frase: el perro que come el perro")) << result.out.substr(0, 200);
  EXPECT_TRUE(result.out.ends_with("[O [SV [VERBO come]]]\n"));
  // The sentence at the bound and the last one; refused sentences print no "Frase: " line.
  EXPECT_EQ(countOf(result.out, "Frase: "), 2);

  std::string letters50000;  // short enough for one argument of a command
  // 100000 bytes, under the 131072 that Linux allows for one argument. The text breaks both
  // bounds, and the one on characters is the one reported.
  for (int i = 0; i < 50000; ++i) letters50000 += "a ";
  const ProgramRun argument = run({letters50000});
  EXPECT_EQ(argument.status, 1);
  // A sentence from the command line has no file or line, so it is named by its position among the
  // arguments.
  EXPECT_EQ(argument.err, "querval: frase 1: la frase tiene más de 4000 caracteres; no se analiza\n");
}

}  // namespace
}  // namespace querval
