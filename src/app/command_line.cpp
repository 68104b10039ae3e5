/*
 * Turns the command line into a filled-in request or one message in Spanish, and builds the help
 * from the same table. Each row of that table holds an option's names, the kind of value it takes,
 * its help and a function that stores the value; getopt_long's tables are derived from it. Parsing
 * applies the rows from left to right and stops at the first fault. Only when all options and
 * sentences are stored are the combinations judged, so the order in which options are written does
 * not matter for that.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "app/terms_profiles.h"
#include "app/text_analysis.h"
#include "app/text_analysis_run.h"

namespace querval {

namespace {

using ApplyResult = std::optional<std::string>;

// Both bounds are themselves accepted. The error message and the help spell them out as text, so a
// change here has to be made there too.
constexpr double kMinPictureScale = 0.1;
constexpr double kMaxPictureScale = 10;
constexpr unsigned kMaxJobs = 1024;

struct ColorName {
  std::string_view name;
  ColorMode mode;
};
// The values ls and grep take, each group for one mode.
constexpr std::array<ColorName, 9> kColorNames = {{
    {"always", ColorMode::always},
    {"yes", ColorMode::always},
    {"force", ColorMode::always},
    {"never", ColorMode::never},
    {"no", ColorMode::never},
    {"none", ColorMode::never},
    {"auto", ColorMode::automatic},
    {"tty", ColorMode::automatic},
    {"if-tty", ColorMode::automatic},
}};

// The value must not be null: options with an optional value have to deal with a missing one
// before they come here.
std::string invalidValue(const char* value, std::string_view option, std::string_view validValues) {
  return "argumento '" + std::string(value) + "' no válido para '" + std::string(option) +
         "'; valores válidos: " + std::string(validValues);
}

std::string colorNameList() {
  std::string list;
  for (const ColorName& name : kColorNames) list += (list.empty() ? "'" : ", '") + std::string(name.name) + "'";
  return list;
}

// A value or an abbreviation of one; an abbreviation of names of different
// modes ("a": always, auto) is ambiguous.
ApplyResult chooseColor(CommandLine& line, const char* value) {
  // Kept apart from the mode, so that the later checks can tell that the option was written even
  // when it asks for the usual behaviour.
  line.colorChosen = true;
  if (!value) {
    line.color = ColorMode::always;  // "--color" alone, as in ls and grep
    return std::nullopt;
  }
  const std::string_view given = value;
  std::optional<ColorMode> mode;
  bool ambiguous = false;
  for (const ColorName& name : kColorNames) {
    // A full name wins at once, before any other name it may abbreviate is considered: "no" is
    // also the start of "none".
    if (name.name == given) {
      line.color = name.mode;
      return std::nullopt;
    }
    // Every name starts with the empty text, so "--color=" is passed over here and ends as an
    // invalid value instead of an ambiguous one.
    if (given.empty() || !name.name.starts_with(given)) continue;
    // Only a clash of modes is ambiguous, not a clash of names. "n" fits never, no and none, which
    // share one mode, and is taken; "a" fits always and then auto, and is refused. Once set, the
    // flag stays set whatever names follow.
    ambiguous = ambiguous || (mode && *mode != name.mode);
    mode = name.mode;
  }
  if (mode && !ambiguous) {
    line.color = *mode;
    return std::nullopt;
  }
  if (ambiguous)
    return "argumento '" + std::string(given) + "' ambiguo para '--color'; valores válidos: " + colorNameList();
  return invalidValue(value, "--color", colorNameList());
}

// Two options share this function, so the name the user wrote is passed in for the message.
ApplyResult choosePictureColours(CommandLine& line, const char* value, std::string_view option) {
  line.pictures.colours = pictureColoursNamed(value);
  if (line.pictures.colours) return std::nullopt;
  return invalidValue(value, option, "'print', 'screen', 'mono'");
}

// A scale of the pictures: a decimal number with a point, whatever the locale.
ApplyResult choosePictureScale(CommandLine& line, const char* value) {
  const std::string_view text = value;
  double scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  // The end must be reached, so "1,5" fails at the comma and "2x" at the letter. The comparisons
  // are negated on purpose: "nan" is read as a number, but every comparison with it is false, so
  // only this form refuses it. "inf" is read too and falls to the upper bound.
  if (error != std::errc{} || end != text.data() + text.size() || !(scale >= kMinPictureScale) ||
      !(scale <= kMaxPictureScale))
    return "argumento '" + std::string(text) + "' no válido para '--picture-scale'; valores válidos: de 0.1 a 10";
  line.pictures.scale = scale;
  return std::nullopt;
}

// The threads of the analysis: a whole number from 1 on.
ApplyResult chooseJobs(CommandLine& line, const char* value) {
  const std::string_view text = value;
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  // from_chars takes no minus sign for an unsigned number, so "-1" is an error and does not wrap
  // round to a huge count. A number too large for the type is an error as well, "0" falls to the
  // lower bound and "8x" to the test of the end.
  if (error != std::errc{} || end != text.data() + text.size() || jobs < 1 || jobs > kMaxJobs)
    return "argumento '" + std::string(text) + "' no válido para '--jobs'; valores válidos: de 1 a " +
           std::to_string(kMaxJobs);
  line.jobs = jobs;
  return std::nullopt;
}

// The worksheet's form: empty boxes, or lines alone.
ApplyResult chooseWorksheet(CommandLine& line, const char* value) {
  line.pictures.worksheet = true;
  // "--worksheet" alone comes without a value and means the boxes.
  const std::string_view form = value ? value : "cajas";
  if (form == "cajas") line.pictures.worksheetForm = WorksheetForm::boxes;
  else if (form == "lineas") line.pictures.worksheetForm = WorksheetForm::lines;
  else return invalidValue(value, "--worksheet", "'cajas', 'lineas'");
  return std::nullopt;
}

// An exercise sheet's file: a PDF (".pdf") or a LaTeX document (".tex").
ApplyResult chooseSheetFile(std::optional<std::string>& file, const char* value, std::string_view option,
                            CommandLine& line) {
  // The ending is tested while parsing, so a wrong name is reported before any sentence is
  // analysed.
  if (!sheetFormatOf(value))
    return "la opción '" + std::string(option) + "' escribe un ARCHIVO .pdf o .tex, no '" + std::string(value) + "'";
  file = value;
  // The sheets are made from school analyses, so asking for one turns the school analysis on, as
  // --escolar does; the checks on combinations then treat it the same way.
  line.school = true;
  return std::nullopt;
}

// A picture's file: any name but the empty one ("-" is standard output).
ApplyResult choosePictureFile(std::optional<std::string>& file, const char* value, std::string_view option) {
  if (*value == '\0') return "la opción '" + std::string(option) + "' necesita un nombre de archivo";
  file = value;
  return std::nullopt;
}

// The order of the rows matters: the help prints them in this order and a row without a short name
// gets its code from its position. A row's function receives null when its option takes no value,
// or when an optional value is missing, and returns a message only when it refuses the value.
// Where a row assigns a single field, the last use on the command line wins.
constexpr OptionRow kOptions[] = {
    {'C', "directory", OptionValue::required, "CARPETA",
     "trabaja en CARPETA, la de analisis.len y los\n"
     "demás archivos; los ARCHIVO se toman en ella\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       line.directory = value;
       return std::nullopt;
     }},
    {'l', "vocabulary", OptionValue::required, "ARCHIVO",
     "el vocabulario del análisis (por omisión\n"
     "analisis.len); solo con FRASE, -f o --servir\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       line.vocabularyFile = value;
       return std::nullopt;
     }},
    {'f', "sentence-file", OptionValue::required, "ARCHIVO",
     "analiza las frases de cada línea de ARCHIVO;\n"
     "'-' es la entrada estándar; puede repetirse\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       // Added and not assigned, so the option can be repeated and the files keep their order.
       line.sentenceFiles.emplace_back(value);
       return std::nullopt;
     }},
    {'j', "jobs", OptionValue::required, "N",
     "analiza con N hilos a la vez (por omisión, 1),\n"
     "con la misma salida que con uno; p. ej.\n"
     "--jobs=$(nproc) para un corpus grande\n",
     chooseJobs},
    {0, "literal", OptionValue::none, "",
     "lee cada línea como una sola frase, cada\n"
     "carácter tal cual, como el análisis del\n"
     "programa interactivo: \"El\" no es \"el\" y \".\" es\n"
     "una palabra\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       line.literal = true;
       return std::nullopt;
     }},
    {0, "color", OptionValue::optional, "CUÁNDO",
     "colorea los árboles: 'always', 'yes' o 'force'\n"
     "(también si no se da CUÁNDO); 'never', 'no' o\n"
     "'none'; 'auto', 'tty' o 'if-tty' (por omisión:\n"
     "solo en un terminal que tiene colores y sin la\n"
     "variable NO_COLOR); vale una abreviatura\n",
     chooseColor},
    {0, "no-color", OptionValue::none, "", "lo mismo que --color=never\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       // Sets the same two fields as chooseColor, so whichever of the two options comes last
       // decides.
       line.color = ColorMode::never;
       line.colorChosen = true;
       return std::nullopt;
     }},
    {0, "svg", OptionValue::required, "ARCHIVO",
     "escribe cada árbol dibujado como imagen SVG\n"
     "en ARCHIVO\n",
     [](CommandLine& line, const char* value) { return choosePictureFile(line.pictures.svgFile, value, "--svg"); }},
    {0, "png", OptionValue::required, "ARCHIVO",
     "escribe cada árbol dibujado como imagen PNG\n"
     "en ARCHIVO\n",
     [](CommandLine& line, const char* value) { return choosePictureFile(line.pictures.pngFile, value, "--png"); }},
    {0, "pdf", OptionValue::required, "ARCHIVO",
     "escribe cada árbol dibujado como página PDF\n"
     "en ARCHIVO\n",
     [](CommandLine& line, const char* value) { return choosePictureFile(line.pictures.pdfFile, value, "--pdf"); }},
    {0, "picture-colors", OptionValue::required, "COLORES",
     "los colores de las imágenes SVG, PNG y PDF:\n"
     "'print' (por omisión: sobre blanco), 'screen'\n"
     "(sobre negro, como en la pantalla) o 'mono'\n"
     "(en blanco y negro, para fotocopiar)\n",
     [](CommandLine& line, const char* value) { return choosePictureColours(line, value, "--picture-colors"); }},
    {0, "svg-colors", OptionValue::required, "COLORES",
     "el nombre antiguo de --picture-colors: 'print',\n"
     "'screen' o 'mono'\n",
     [](CommandLine& line, const char* value) { return choosePictureColours(line, value, "--svg-colors"); }},
    {0, "picture-scale", OptionValue::required, "FACTOR",
     "el tamaño de las imágenes SVG, PNG y PDF, de\n"
     "0.1 a 10 veces el natural (1, un píxel por\n"
     "unidad; el punto separa los decimales)\n",
     choosePictureScale},
    {0, "worksheet", OptionValue::optional, "FORMA",
     "dibuja las imágenes como ficha de ejercicio:\n"
     "las cajas de las etiquetas (y de las funciones\n"
     "de --escolar) vacías; la frase y las palabras,\n"
     "escritas; con --cajas o --hoja, FORMA 'cajas'\n"
     "(por omisión: cajas vacías de igual altura) o\n"
     "'lineas' (solo líneas bajo la frase)\n",
     chooseWorksheet},
    {0, "latex", OptionValue::required, "ARCHIVO",
     "escribe cada árbol dibujado en LaTeX para el\n"
     "paquete forest: un fragmento para \\input\n",
     [](CommandLine& line, const char* value) { return choosePictureFile(line.pictures.latexFile, value, "--latex"); }},
    {0, "latex-standalone", OptionValue::none, "",
     "con --latex, un documento entero que pdflatex\n"
     "compila tal cual\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       // Accepted here even before "--latex" has been seen; whether that option is there too is
       // judged after the whole line is read.
       line.pictures.latexStandalone = true;
       return std::nullopt;
     }},
    {0, "escolar", OptionValue::none, "",
     "el análisis escolar de cada frase (sujeto,\n"
     "predicado, funciones y núcleos) en lugar del\n"
     "árbol del programa; también en las imágenes\n"
     "de todos los formatos y en la ficha\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       line.school = true;
       return std::nullopt;
     }},
    {0, "cajas", OptionValue::none, "",
     "el análisis escolar (como --escolar) dibujado\n"
     "en cajas bajo las palabras, con la\n"
     "clasificación debajo, en lugar del esquema y,\n"
     "en las imágenes, del árbol\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       // Both are needed: the boxes are one way of drawing the school analysis, so the later
       // checks rely on school being set whenever boxes is.
       line.school = true;
       line.pictures.boxes = true;
       return std::nullopt;
     }},
    {0, "hoja", OptionValue::required, "ARCHIVO",
     "escribe una hoja de ejercicios con las frases\n"
     "numeradas y sitio para analizarlas (cajas\n"
     "vacías o, con --worksheet=lineas, líneas), en\n"
     "PDF o LaTeX según ARCHIVO acabe en .pdf o .tex\n",
     [](CommandLine& line, const char* value) {
       return chooseSheetFile(line.pictures.sheetFile, value, "--hoja", line);
     }},
    {0, "clave-hoja", OptionValue::required, "ARCHIVO",
     "escribe la clave de la hoja: el análisis en\n"
     "cajas y la clasificación de cada frase, con\n"
     "los mismos números, en PDF o LaTeX\n",
     [](CommandLine& line, const char* value) {
       return chooseSheetFile(line.pictures.sheetKeyFile, value, "--clave-hoja", line);
     }},
    {0, "knowledge", OptionValue::required, "ARCHIVO",
     "lo que sabe el análisis escolar (por omisión\n"
     "analisis.esc, junto al vocabulario); solo con\n"
     "--escolar o --servir\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       line.schoolKnowledgeFile = value;
       return std::nullopt;
     }},
    {0, "terminos", OptionValue::required, "NOMBRE|ARCHIVO",
     "las etiquetas del esquema, las cajas y las\n"
     "imágenes en los términos del perfil NOMBRE\n"
     "('convenciones', 'rae', 'tradicional',\n"
     "'funcionalista') o de un ARCHIVO de términos\n"
     "(por omisión analisis.ter junto al vocabulario,\n"
     "si lo hay); la línea de corchetes no cambia;\n"
     "solo con --escolar o --cajas\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       // A value that has the look of a profile's name but is none gets the list of profiles at
       // once. Otherwise a mistyped name would be taken for a file and reported later as one that
       // cannot be read. The other values are stored, and the file is not opened here.
       if (!isTermsProfile(value) && looksLikeProfileName(value))
         return "'--terminos' no conoce el perfil '" + std::string(value) + "'; los perfiles son " +
                termsProfileList() + ", o da un ARCHIVO de términos";
       line.termsProfile = value;
       return std::nullopt;
     }},
    {0, "corregir", OptionValue::none, "",
     "corrige el análisis escolar de un alumno: cada\n"
     "FRASE o línea de -f es la frase, un tabulador\n"
     "y el análisis en corchetes; escribe los\n"
     "errores, la prueba de cada uno y la nota\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       line.correct = true;
       return std::nullopt;
     }},
    {0, "clave", OptionValue::required, "ARCHIVO",
     "con --corregir, la clave del profesor: líneas\n"
     "de frase, tabulador y análisis (varias de una\n"
     "frase para los análisis que acepta); sin ella,\n"
     "la clave es el análisis de QUERVAL\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       line.keyFile = value;
       return std::nullopt;
     }},
    {0, "servir", OptionValue::optional, "IP:PUERTO",
     "sirve la página de la clase y su API del\n"
     "análisis escolar en 127.0.0.1:8437 (o en\n"
     "IP:PUERTO, p. ej. 0.0.0.0:8437 para la red\n"
     "de la escuela) hasta Ctrl+C; toma el\n"
     "vocabulario y --knowledge como --escolar\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       // A missing value takes the default address, which is always present, so the message below
       // is reached only with a value and may build a string from it.
       line.serve = value ? parseServerAddress(value) : ServerAddress{};
       if (line.serve) return std::nullopt;
       return "argumento '" + std::string(value) + "' no válido para '--servir'; p. ej. 127.0.0.1:8437";
     }},
    {0, "init", OptionValue::optional, "CARPETA",
     "copia en CARPETA (por omisión, la actual) el\n"
     "vocabulario inicial, lo que sabe el análisis\n"
     "escolar, el tutorial, la ayuda y las frases de\n"
     "ejemplo sin sobrescribir nada, y termina\n",
     [](CommandLine& line, const char* value) -> ApplyResult {
       line.initFolder = value ? value : ".";
       return std::nullopt;
     }},
    {'h', "help", OptionValue::none, "", "muestra esta ayuda y termina\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       // Parsing goes on after this, so a faulty option later in the line is still reported
       // instead of the help.
       line.help = true;
       return std::nullopt;
     }},
    {'V', "version", OptionValue::none, "", "muestra la versión y termina\n",
     [](CommandLine& line, const char*) -> ApplyResult {
       line.version = true;
       return std::nullopt;
     }},
};

// What getopt_long returns for the option: its short name, or a number past
// every character for a long-only one.
constexpr int kLongOnlyCodes = 256;
// The short name's character is below 256 and the other codes start there, so they cannot meet:
// "directory" has the code of 'C', while "literal", at index 4, has 260. No short name may be '?'
// or ':', which getopt returns for faults.
int codeOf(std::size_t index) {
  return kOptions[index].shortName != 0 ? kOptions[index].shortName : kLongOnlyCodes + static_cast<int>(index);
}

// Null for a code outside the table, which is how a character the user mistyped is told from an
// option used wrongly.
const OptionRow* optionWithCode(int code) {
  for (std::size_t i = 0; i < std::size(kOptions); ++i)
    if (codeOf(i) == code) return &kOptions[i];
  return nullptr;
}

std::string quotedLong(const OptionRow& option) { return "'--" + std::string(option.longName) + "'"; }

// "opción no válida -- 'x'", as getopt words it.
std::string shortOptionMessage(std::string_view message, char name) {
  std::string text(message);
  text += " -- '";
  text += name;
  text += "'";
  return text;
}

// The messages of getopt's faults, worked out from what it leaves: the
// argument it stopped at and the option character (0 for a long option it
// did not find).
std::string unknownOrMisused(std::string_view argument, int optionCode) {
  // A code that is in the table belongs to a known long option that was given a value it does not
  // take; an unknown short option leaves its own character instead.
  if (const OptionRow* option = optionCode != 0 ? optionWithCode(optionCode) : nullptr)
    return "la opción " + quotedLong(*option) + " no admite ningún argumento";  // "--help=yes"
  if (optionCode != 0) return shortOptionMessage("opción no válida", static_cast<char>(optionCode));
  // Here the argument begins with the two dashes of a long option. In "--colour=x" the sign stands
  // at 8, so 6 characters are taken, "colour". Without a sign find returns npos, and the count,
  // still huge after the subtraction, takes the rest.
  const std::string_view name = argument.substr(2, argument.find('=') - 2);
  std::string candidates;
  int count = 0;
  for (const OptionRow& option : kOptions) {
    // The candidates are found again by their beginnings: "--pic" fits picture-colors and
    // picture-scale, so both are listed. An empty name, as in "--=x", would fit every option and
    // is left to the message for unknown ones.
    if (name.empty() || !std::string_view(option.longName).starts_with(name)) continue;
    candidates += ' ';
    candidates += quotedLong(option);
    ++count;
  }
  if (count > 1) return "la opción '--" + std::string(name) + "' es ambigua; posibilidades:" + candidates;
  return "opción no reconocida '--" + std::string(name) + "'";
}

std::string missingValue(std::string_view argument, int optionCode) {
  // Dereferenced without a test: getopt reports a missing value only for an option it knows, so
  // the code comes from the table.
  const OptionRow& option = *optionWithCode(optionCode);
  // The message names the option in the form used: the long name after two dashes, even if it was
  // abbreviated, otherwise the short one.
  if (argument.starts_with("--")) return "la opción " + quotedLong(option) + " necesita un argumento";
  return shortOptionMessage("la opción necesita un argumento", option.shortName);
}

std::string onlyWithSentences(std::string_view option) {
  return "la opción '" + std::string(option) + "' solo sirve con FRASE o con '--sentence-file'";
}

// Options that only make sense together with others.
// Standard output holds one picture: one document of one format.
std::optional<std::string> picturesStreamProblem(const CommandLine& line) {
  const TreePictureRequest& pictures = line.pictures;
  // Pointers to the request's own fields, paired with the option to name in the message. An option
  // that was not given holds no name and so does not equal the one for standard output.
  const std::pair<const std::optional<std::string>*, std::string_view> files[] = {{&pictures.svgFile, "--svg"},
                                                                                  {&pictures.latexFile, "--latex"},
                                                                                  {&pictures.pngFile, "--png"},
                                                                                  {&pictures.pdfFile, "--pdf"}};
  std::vector<std::string_view> toStandardOutput;
  for (const auto& [file, option] : files)
    if (*file == kStandardOutputName) toStandardOutput.push_back(option);
  // Two names are enough for the message, even when more formats ask for the stream; they are the
  // first two in the order of the list above.
  if (toStandardOutput.size() > 1)
    return "'" + std::string(toStandardOutput[0]) + "=-' y '" + std::string(toStandardOutput[1]) +
           "=-' no caben juntas en la salida estándar; da un ARCHIVO a una de ellas";
  // The same function decides whether pictures are numbered. A number means there may be several
  // pictures, and a stream has no name to put it in.
  if (pictures.usesStandardOutput() && pictureNumberDigits(line.sentences.size(), line.sentenceFiles.size()) > 0)
    return "con varias frases o con '-f', las imágenes no caben en la salida estándar; da un ARCHIVO en lugar de '-'";
  return std::nullopt;
}

// The server takes the vocabulary and the knowledge file; the rest belongs
// to the analysis from the command line or to the interactive program.
std::optional<std::string> servingProblem(const CommandLine& line) {
  // These ask for another way of running the program, so they get a message of their own; the test
  // after it is about options that shape an analysis.
  if (line.analysesFromCommandLine() || line.initFolder)
    return "la opción '--servir' no se combina con FRASE, '-f' ni '--init'";
  // The sheets need no test here, since choosing one also sets school. "--jobs=1" passes, as it
  // cannot be told from the default.
  if (line.pictures.drawsAny() || line.literal || line.jobs != 1 || line.colorChosen || line.school ||
      line.termsProfile)
    return "con '--servir' solo sirven '-C', '--vocabulary' y '--knowledge'";
  return std::nullopt;
}

// Returns the first problem found, so the order decides which message the user sees. First come
// the rules on picture options, which hold in every way of running; then the server leaves for its
// own rules; then the school analysis and the correction; last, what a run without sentences
// refuses.
std::optional<std::string> combinationProblem(const CommandLine& line) {
  // Help and version are shown whatever else was asked, so no combination with them is an error.
  if (line.help || line.version) return std::nullopt;
  if (line.pictures.latexStandalone && !line.pictures.latexFile)
    return "la opción '--latex-standalone' solo sirve con '--latex'";
  if (line.pictures.colours && !line.pictures.drawsLayout())
    return "la opción '--picture-colors' solo sirve con '--svg', '--png' o '--pdf'";
  if (line.pictures.scale && !line.pictures.drawsLayout())
    return "la opción '--picture-scale' solo sirve con '--svg', '--png' o '--pdf'";
  if (line.pictures.worksheet && !line.pictures.drawsAny() && !line.pictures.drawsSheets())
    return "la opción '--worksheet' solo sirve con '--svg', '--png', '--pdf', '--latex' o '--hoja'";
  if (line.pictures.worksheetForm == WorksheetForm::lines && !line.pictures.boxes && !line.pictures.drawsSheets())
    return "la opción '--worksheet=lineas' solo sirve con '--cajas' o '--hoja'";
  // Has to stand before the test of "--knowledge" below: the server accepts that option without
  // "--escolar", and the test would refuse it.
  if (line.serve) return servingProblem(line);
  if (line.pictures.boxes) {
    // Boxes also set school, so the rules further down would refuse this too, but they would name
    // "--escolar", which the user may not have written. The same goes for the next test.
    if (line.literal) return "la opción '--cajas' no se combina con '--literal'";
    if (!line.analysesFromCommandLine()) return onlyWithSentences("--cajas");
  }
  if (line.schoolKnowledgeFile && !line.school) return "la opción '--knowledge' solo sirve con '--escolar'";
  if (line.termsProfile && !line.school) return "la opción '--terminos' solo sirve con '--escolar' o '--cajas'";
  if (line.school && line.literal) return "la opción '--escolar' no se combina con '--literal'";
  if (line.keyFile && !line.correct) return "la opción '--clave' solo sirve con '--corregir'";
  // With both sheets asked for, the message names the exercise sheet.
  if (line.pictures.drawsSheets() && !line.analysesFromCommandLine())
    return onlyWithSentences(line.pictures.sheetFile ? "--hoja" : "--clave-hoja");
  // School is also set by "--cajas" and by the two sheet options, so this refuses those along with
  // "--escolar".
  if (line.correct && (line.school || line.literal || line.pictures.drawsAny()))
    return "la opción '--corregir' no se combina con '--escolar', '--literal' ni con imágenes";
  if (line.initFolder && line.analysesFromCommandLine())
    return "la opción '--init' no se combina con FRASE ni con '--sentence-file'";
  // With sentences or files the options below are all in their place, and only the use of standard
  // output is left to judge. What follows is reached without them, by the interactive program and
  // by "--init".
  if (line.analysesFromCommandLine()) return picturesStreamProblem(line);
  // These only shape the analysis from the command line; the interactive program
  // loads analisis.len when asked, draws in its own colours and writes no picture.
  if (line.vocabularyFile) return onlyWithSentences("--vocabulary");
  if (line.jobs != 1) return onlyWithSentences("--jobs");
  // Asks whether the option was written, not which mode it chose, so even "--color=auto" is
  // refused here.
  if (line.colorChosen) return onlyWithSentences("--color");
  if (line.literal) return onlyWithSentences("--literal");
  if (line.pictures.svgFile) return onlyWithSentences("--svg");
  if (line.pictures.latexFile) return onlyWithSentences("--latex");
  if (line.pictures.pngFile) return onlyWithSentences("--png");
  if (line.pictures.pdfFile) return onlyWithSentences("--pdf");
  if (line.school) return onlyWithSentences("--escolar");
  if (line.correct) return onlyWithSentences("--corregir");
  return std::nullopt;
}

// The number of characters of a UTF-8 text, for the columns of the help.
std::size_t widthOf(std::string_view utf8) {
  std::size_t width = 0;
  // A byte of the form 10xxxxxx continues a character and is not counted: "CUÁNDO" has 7 bytes,
  // and its width is 6. Each character is taken to fill one column.
  for (const char byte : utf8) width += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return width;
}

std::string synopsisOf(const OptionRow& option) {
  std::string text = "    ";
  // The short name with its comma and blank is as wide as the four blanks it replaces, so the long
  // names start in the same column.
  if (option.shortName != 0) text = {'-', option.shortName, ',', ' '};
  text += "--";
  text += option.longName;
  // Brackets mark a value that may be left out, sign included: "--color[=CUÁNDO]", but "--jobs=N".
  if (option.value == OptionValue::optional) text += '[';
  if (option.value != OptionValue::none) {
    text += '=';
    text += option.valueName;
  }
  if (option.value == OptionValue::optional) text += ']';
  return text;
}

// The options part of the help: each synopsis, then its lines in a column.
}  // namespace

std::string optionLines(std::span<const OptionRow> options) {
  std::size_t column = 0;
  // The 4 are two blanks of indent and at least two before the help, so the padding below cannot
  // go negative. The widest synopsis in the table, that of "--terminos", takes 29 characters and
  // puts the column at 33; "-C, --directory=CARPETA" takes 23, or 25 with its indent, and gets 8
  // blanks.
  for (const OptionRow& option : options) column = std::max(column, widthOf(synopsisOf(option)) + 4);
  std::string text;
  for (const OptionRow& option : options) {
    std::string lead = "  " + synopsisOf(option);
    std::string_view lines = option.help;
    // The synopsis is written together with the first line of help, so an option with an empty
    // help would not appear at all.
    while (!lines.empty()) {
      const std::size_t feed = lines.find('\n');
      const std::string_view helpLine = lines.substr(0, feed);  // a last line may lack its line feed
      text += lead + std::string(column - widthOf(lead), ' ') + std::string(helpLine) + "\n";
      lines.remove_prefix(feed == std::string_view::npos ? lines.size() : feed + 1);
      // Only the first line carries the synopsis; with the lead empty, the following ones are
      // padded over the whole column.
      lead.clear();
    }
  }
  return text;
}

namespace {

// The list of options and both limits on a sentence are put in from the code, so they stay right
// when those change. The rest is fixed text, broken into lines by hand, and has to be kept in step
// with the behaviour it tells of.
std::string buildHelp() {
  return R"(Uso: querval [OPCIÓN]... [FRASE]...
Analiza frases del español escrito.

Sin FRASE ni -f, abre el programa interactivo a pantalla completa en la
carpeta actual. Con ellas, analiza cada frase sin pantalla: escribe la
categoría de cada palabra, el árbol tal como lo dibuja el programa y el árbol
en notación de corchetes etiquetados. Las palabras desconocidas se nombran y
nunca se guardan; el vocabulario solo se lee.

Las frases se leen como se escriben: los signos (. , ; : ¿ ? ¡ ! " ' « » “ ”
‘ ’ ( ) … y las rayas) no son palabras, y cada palabra se busca tal cual, en
minúsculas y con las letras que la página de códigos 437 no tiene (Á, Í, Ó,
Ú...) cambiadas por la más parecida. El informe muestra la forma leída:
"El (el) : artículo", "África (Africa) : nombre propio". Una línea puede
tener varias frases ("Juan come. Ana bebe."). Con --literal, cada línea es
una frase leída carácter a carácter, como en el programa interactivo.

Si el árbol dibujado no muestra todas las palabras de la frase, la salida de
errores nombra las que faltan ("el árbol no muestra «el niño»").

)" + optionLines(kOptions) +
         R"(
Las frases se leen en UTF-8 y todo se escribe en UTF-8. En un archivo de
frases se saltan la marca de orden de bytes del principio y las líneas vacías
o solo de blancos. Una frase de más de )" +
         std::to_string(kMaxSentenceWords) + " palabras o de más de " + std::to_string(kMaxSentenceCharacters) +
         R"(
caracteres no se analiza y cuenta como no reconocida.

Con más de una FRASE o con -f, el nombre de cada imagen lleva el número de
la frase antes de la extensión, con ceros delante para que los nombres se
ordenen: con doce FRASE, arbol.svg da arbol-01.svg ... arbol-12.svg; con -f,
arbol-001.svg, arbol-002.svg... Una frase no reconocida cuenta, pero no tiene
imagen. Un ARCHIVO '-' de --svg, --png, --pdf o --latex es la salida
estándar, y los análisis van entonces a la salida de errores; solo cabe allí
una imagen, de una sola frase.

Con --escolar, cada frase se lee tal como se escribe (mayúsculas, acentos
y puntuación) y en lugar del árbol del programa se escribe su análisis
escolar: un esquema con una parte de la frase por línea (qué es, su
etiqueta y sus palabras) y la línea de corchetes que empieza por '[O'. Una
palabra desconocida se supone por su terminación y lleva '(supuesto)'.
Una frase que no es una oración simple da la razón en lugar del análisis
y cuenta como no reconocida.

Con --corregir, cada línea es una frase, un tabulador y el análisis escolar
de un alumno en la notación de corchetes, con las etiquetas de las
convenciones; una tercera columna, la clasificación del alumno, se lee pero
no se corrige. Se escribe cada error (qué palabras, qué puso el alumno, qué
pone la clave) con la prueba que lo decide hecha sobre la frase, y la nota
según analisis.nota. El estado de salida es 0 si todos los análisis están
bien, 1 si alguno tiene errores y 2 si una línea no se puede leer (el
mensaje nombra la columna donde se dejó de leer).

En la notación de corchetes, una barra inversa precede a '[', ']', '\' y a
cada blanco de una palabra.

El vocabulario está en la página de códigos 437; un archivo en UTF-8 se
convierte con 'iconv -f UTF-8 -t CP437'.

Estado de salida:
  0  se reconocieron todas las frases (el programa interactivo: fin normal)
  1  alguna frase no se reconoció o no se pudo leer, o su árbol no tiene
     todas sus palabras, o no se pudo escribir una imagen
  2  error en la línea de órdenes, en una carpeta, en un archivo (que falta,
     no se puede leer o tiene un registro erróneo), al escribir la salida o
     con el terminal (el programa interactivo no puede usarlo; si la entrada
     estándar no es un terminal, usa -f - para analizar sus líneas)

Para informar de un error, da la frase, el vocabulario y la salida de
'querval --version' a quien mantiene tu copia del programa (ver ERRORES
en 'man querval').
)";
}

}  // namespace

std::span<const OptionRow> commandLineOptions() { return kOptions; }

std::variant<CommandLine, UsageError> parseCommandLine(std::span<const std::string_view> arguments) {
  // getopt wants writable strings that end in a null and may reorder the array, so it works on
  // copies. The pointers go into these strings, so no word may be added once they are taken. The
  // first word stands for the program's name, which getopt skips.
  std::vector<std::string> words{"querval"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  std::string shortOptions = ":";  // ':' first: a missing value is told apart from an unknown option
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionRow& row = kOptions[i];
    const int hasArg = row.value == OptionValue::none       ? no_argument
                       : row.value == OptionValue::required ? required_argument
                                                            : optional_argument;
    // With a null flag getopt_long returns the code itself, the one optionWithCode looks up.
    longOptions.push_back({row.longName, hasArg, nullptr, codeOf(i)});
    if (row.shortName == 0) continue;
    shortOptions += row.shortName;
    // One colon asks for a value and two allow it to be missing. With the leading colon the table
    // gives ":C:l:f:j:hV".
    if (row.value != OptionValue::none) shortOptions += row.value == OptionValue::required ? ":" : "::";
  }
  // The row of zeros tells getopt_long where the table ends.
  longOptions.push_back({nullptr, 0, nullptr, 0});

  opterr = 0;  // the messages are ours
  optind = 0;  // start afresh, also on a second parse
  CommandLine line;
  for (int code; (code = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr)) != -1;) {
    // By now getopt has moved past a faulty long option, so it stands just before optind. For a
    // short one that may not be so, but then optopt is not 0 and the argument is not read.
    if (code == '?') return UsageError{unknownOrMisused(argv[optind - 1], optopt)};
    if (code == ':') return UsageError{missingValue(argv[optind - 1], optopt)};
    // The code was given out by codeOf, so the row exists. The first refused value ends the parse,
    // so of several faults the leftmost is reported.
    if (auto error = optionWithCode(code)->apply(line, optarg)) return UsageError{*error};
  }
  // By default getopt_long moves the arguments that are not options to the end as it goes, so
  // options may also follow a sentence. What is left from optind on are the sentences, in their
  // order; they are copied because argv points into local strings.
  for (int i = optind; i < argc; ++i) line.sentences.emplace_back(argv[i]);
  if (auto problem = combinationProblem(line)) return UsageError{*problem};
  return line;
}

bool usesColor(ColorMode mode, ColourOutput output, const char* noColorVariable) {
  switch (mode) {
    case ColorMode::always: return true;
    case ColorMode::never: return false;
    case ColorMode::automatic: break;
  }
  // A NO_COLOR that is set but empty counts as not set. The variable matters only for the
  // automatic mode: an explicit "always" has already returned above.
  const bool noColor = noColorVariable != nullptr && noColorVariable[0] != '\0';
  return output == ColourOutput::colourTerminal && !noColor;
}

const std::string& helpText() {
  // Built at the first call and kept for the rest of the run, so the reference stays valid and
  // later calls cost nothing.
  static const std::string text = buildHelp();
  return text;
}

std::string_view versionText() {
  return "querval " QUERVAL_VERSION
         "\n"
         "Copyright (C) 2026 los autores de QUERVAL.\n"
         "Licencia MIT <https://opensource.org/licenses/MIT>.\n"
         "Esto es software libre: eres libre de cambiarlo y redistribuirlo.\n"
         "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n";
}

}  // namespace querval
