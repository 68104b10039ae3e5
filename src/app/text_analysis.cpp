#include "app/text_analysis.h"

#include <cstdio>
#include <cstring>
#include <memory_resource>
#include <optional>
#include <ostream>

#include "analysis/sentence_pass.h"
#include "analysis/tokenizer.h"
#include "analysis/word_report.h"
#include "app/school_text_analysis.h"
#include "pictures/bracket_notation.h"
#include "system/input_file.h"
#include "system/line_reader.h"
#include "app/vocabulary_loading.h"
#include "console/console.h"
#include "console/cp437.h"
#include "widgets/program_windows.h"
#include "console/headless_terminal.h"
#include "syntax/sentence_syntax.h"
#include "school/school_knowledge.h"

namespace querval {

namespace {

// The word report clears the window in this attribute before the tree is
// drawn, and line characters keep the attribute of their cell.
constexpr Attr kReportLeavesAttr = 0x07;

// A line of a sentence file is kept when it can still be a sentence that is
// analysed: no character takes more than four bytes of UTF-8.
constexpr std::size_t kMaxLineBytes = 4 * kMaxSentenceCharacters;

// --- UTF-8 in ------------------------------------------------------------------

std::string codePoint(char32_t ch) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
  return buffer;
}

// Characters a terminal does not show as themselves: C1 controls, which
// some terminals obey, and invisible format characters (zero-width and
// direction marks, the byte-order mark).
bool showsAsItself(char32_t ch) {
  const bool c1Control = ch >= 0x80 && ch <= 0x9F;
  const bool format = ch == 0xAD || (ch >= 0x200B && ch <= 0x200F) || (ch >= 0x2028 && ch <= 0x202E) ||
                      (ch >= 0x2060 && ch <= 0x206F) || ch == 0xFEFF || (ch >= 0xFFF9 && ch <= 0xFFFB);
  return !c1Control && !format;
}

std::string tooLongProblem() {
  return "la frase tiene más de " + std::to_string(kMaxSentenceCharacters) + " caracteres; no se analiza";
}

}  // namespace

std::optional<std::string> lengthProblem(std::string_view cp437) {
  if (cp437.size() > kMaxSentenceCharacters) return tooLongProblem();
  std::size_t words = 0;
  for (auto token = nextToken(cp437); token; token = nextToken(token->rest))
    if (++words > kMaxSentenceWords)
      return "la frase tiene más de " + std::to_string(kMaxSentenceWords) + " palabras; no se analiza";
  return std::nullopt;
}

namespace {

// --- Text out ------------------------------------------------------------------

std::string_view withoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// PC colour numbers (blue 1, green 2, cyan 3, red 4, ...) as ANSI ones
// (red 1, green 2, yellow 3, blue 4, ...).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Plain light grey on black, the attribute of the cleared window, is the
// terminal's own default colours.
constexpr Attr kPlainAttr = 0x07;
constexpr std::string_view kSgrReset = "\x1b[0m";

std::string sgrFor(Attr attr) {
  if (attr == kPlainAttr) return std::string(kSgrReset);
  const int foreground = kAnsiColour[attr & 0x07] + ((attr & 0x08) ? 90 : 30);
  const int background = kAnsiColour[(attr >> 4) & 0x07] + 40;
  return "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

bool showsBlank(const Cell& cell) { return kCp437Glyphs[cell.ch] == U' '; }

// A blank cell shows nothing, unless colour shows its background.
bool showsNothing(const Cell& cell, bool colour) { return showsBlank(cell) && (!colour || (cell.attr & 0x70) == 0); }

// One interior row of the current window, without the cells that show
// nothing at its end.
std::string windowRow(const Console& console, int row, bool colour) {
  int end = console.windowWidth();
  while (end > 0 && showsNothing(console.cellAt(row, end - 1), colour)) --end;
  std::string text;
  Attr inForce = kPlainAttr;  // each row starts and ends in the terminal's defaults
  for (int col = 0; col < end; ++col) {
    const Cell cell = console.cellAt(row, col);
    if (colour && cell.attr != inForce) {
      text += sgrFor(cell.attr);
      inForce = cell.attr;
    }
    appendUtf8(text, kCp437Glyphs[cell.ch]);
  }
  if (inForce != kPlainAttr) text += kSgrReset;
  return text;
}

// Every interior row of the current window as text, trailing empty rows left out.
std::string windowRows(const Console& console, bool colour) {
  std::vector<std::string> rows;
  for (int row = 0; row < console.windowHeight(); ++row) rows.push_back(windowRow(console, row, colour));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::string reportLines(const SentenceWords& sentence) {
  std::string text;
  for (std::size_t i = 0; i < sentence.words.size(); ++i) {
    text += "   " + cp437ToUtf8(sentence.words[i], false) + " : ";
    text += cp437ToUtf8(withoutTrailingBlanks(categoryName(sentence.facts[i])));
    text += "\n";
  }
  return text;
}

// --- Sentence sources ----------------------------------------------------------

bool isBlankLine(std::string_view line) { return !nextToken(line); }

// A sentence file opened before the first analysis.
struct SentenceFile {
  std::string origin;  // the name in messages
  InputFile file;
};

// Writes the analyses, the pictures and the problems in the order of the
// sentences and keeps the outcome.
class AnalysisWriter {
 public:
  // Without knowledge, the program's own analysis; with it, the school analysis.
  AnalysisWriter(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
                 const TextAnalysisRequest& request, std::ostream& out, std::ostream& errors)
      : vocabulary_(vocabulary),
        knowledge_(knowledge),
        colour_(request.colour),
        pictures_(request.pictures),
        numbered_(picturesNumbered(request.sentences.size(), request.sentenceFiles.size())),
        out_(out),
        errors_(errors),
        analyses_(request.pictures.usesStandardOutput() ? errors : out) {}

  // False once a write failed.
  bool sentence(std::string_view utf8, const std::string& origin) {
    if (knowledge_) return reportAll(analyseSchoolText(vocabulary_, *knowledge_, utf8, pictures_), origin);
    return report(analyseText(vocabulary_, utf8, colour_, pictures_), origin);
  }
  bool tooLong(const std::string& origin) { return report({false, {}, tooLongProblem(), {}}, origin); }
  bool fileFault(const std::string& origin, int error) {
    out_.flush();
    errors_ << "querval: " << origin << ": " << std::strerror(error) << "\n";
    errors_.flush();
    fault_ = true;
    return writing();
  }
  bool writing() const { return static_cast<bool>(out_) && static_cast<bool>(errors_); }

  TextAnalysisOutcome outcome() const {
    if (!writing()) return TextAnalysisOutcome::writeFailed;
    if (fault_) return TextAnalysisOutcome::fileFault;
    if (pictureFault_) return TextAnalysisOutcome::pictureNotWritten;
    return allRecognised_ ? TextAnalysisOutcome::allRecognised : TextAnalysisOutcome::someNotRecognised;
  }

 private:
  bool report(const TextAnalysis& analysis, const std::string& origin) {
    ++number_;
    if (!analysis.recognised) allRecognised_ = false;
    if (!analysis.problem.empty()) {
      out_.flush();  // the message stands after the analyses and pictures before it
      errors_ << "querval: " << origin << ": " << analysis.problem << "\n";
      errors_.flush();
      return writing();
    }
    if (!first_) analyses_ << "\n";
    first_ = false;
    analyses_ << analysis.output;
    analyses_.flush();  // each analysis appears as soon as it is made
    if (analysis.recognised) writePictures(analysis.pictures);
    return writing();
  }

  bool reportAll(const std::vector<TextAnalysis>& analyses, const std::string& origin) {
    for (const TextAnalysis& analysis : analyses)
      if (!report(analysis, origin)) return false;
    return true;
  }

  void writePictures(const TreePictures& pictures) {
    const std::optional<int> number = numbered_ ? std::optional<int>(number_) : std::nullopt;
    if (!writeTreePictures(pictures_, number, pictures, out_, errors_)) pictureFault_ = true;
    out_.flush();
    errors_.flush();
  }

  const Vocabulary& vocabulary_;
  const school::SchoolKnowledge* knowledge_;
  bool colour_;
  const TreePictureRequest& pictures_;
  bool numbered_;  // decided by the arguments, before any sentence is read
  std::ostream& out_;
  std::ostream& errors_;
  std::ostream& analyses_;  // `out`, or `errors` when the pictures go to `out`
  bool first_ = true;
  int number_ = 0;  // of the sentence in hand, counted from 1
  bool allRecognised_ = true;
  bool pictureFault_ = false;
  bool fault_ = false;
};

// Analyses the lines of one file; false once a write failed.
bool analyseLines(SentenceFile& source, AnalysisWriter& writer) {
  LineReader reader(source.file.fd(), kMaxLineBytes);
  while (const auto line = reader.next()) {
    const std::string origin = source.origin + ":" + std::to_string(line->number);
    bool written = true;
    if (line->tooLong) written = writer.tooLong(origin);
    else if (!isBlankLine(line->text)) written = writer.sentence(line->text, origin);
    if (!written) return false;
  }
  if (reader.readError() != 0) return writer.fileFault(source.origin, reader.readError());
  return true;
}

}  // namespace

Cp437Text utf8ToCp437(std::string_view utf8) {
  Cp437Text result;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    if (!decoded) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
      return {{}, "el byte " + std::string(byte) + " de la posición " + std::to_string(at + 1) + " no es UTF-8 válido"};
    }
    const auto byte = toCp437(decoded->ch);
    if (!byte) {
      std::string problem = "el carácter ";
      if (showsAsItself(decoded->ch)) {
        problem += "'";
        problem += utf8.substr(at, decoded->length);
        problem += "' ";
      }
      problem += '(';
      problem += codePoint(decoded->ch);
      problem += ") no está en la página de códigos 437";
      return {{}, problem};
    }
    result.text += static_cast<char>(*byte);
    at += decoded->length;
  }
  return result;
}

TextAnalysis analyseText(const Vocabulary& vocabulary, std::string_view utf8Line, bool colour,
                         const TreePictureRequest& pictures) {
  const Cp437Text line = utf8ToCp437(utf8Line);
  if (!line.problem.empty()) return {false, {}, line.problem, {}};
  if (const auto problem = lengthProblem(line.text)) return {false, {}, *problem, {}};

  HeadlessTerminal terminal;  // no keys: nothing here reads one
  Console console{terminal};
  openFixedWindows(console);
  console.selectWindow(kTitleWindow);

  std::pmr::monotonic_buffer_resource arena;
  // Every word is taken as it is: an unknown word stays unknown.
  const SentencePass pass =
      beginSentencePass(console, vocabulary, line.text, [](std::string_view) { return true; }, arena);
  const SentenceWords& sentence = pass.sentence;

  console.setAttribute(kReportLeavesAttr);
  console.clearWindow();
  const DrawnParse drawn = drawFirstLabelledParse(console, sentence, pass.framedLine, arena);

  std::string output = "Frase: " + cp437ToUtf8(line.text, false) + "\n";
  output += reportLines(sentence);
  output += "\n";
  output += windowRows(console, colour);
  if (!drawn) return {false, output, {}, {}};
  output += "\n";
  output += labelledBrackets(*drawn.labels);
  output += "\n";
  return {true, output, {}, drawTreePictures(pictures, *drawn.labels, line.text)};
}

TextAnalysisOutcome runTextAnalysis(const TextAnalysisRequest& request, int standardInput, std::ostream& out,
                                    std::ostream& errors) {
  Vocabulary vocabulary;
  const bool loaded = loadVocabularyForAnalysis(vocabulary, request.vocabularyFile, errors);
  errors.flush();
  if (!errors) return TextAnalysisOutcome::writeFailed;
  if (!loaded) return TextAnalysisOutcome::fileFault;

  std::vector<SentenceFile> files;
  for (const std::string& name : request.sentenceFiles) {
    if (name == "-") {
      files.push_back({"(entrada estándar)", InputFile::borrowed(standardInput)});
      continue;
    }
    files.push_back({name, InputFile(name)});
    if (files.back().file.isOpen()) continue;
    errors << "querval: " << name << ": " << std::strerror(files.back().file.openError()) << "\n";
    errors.flush();
    return errors ? TextAnalysisOutcome::fileFault : TextAnalysisOutcome::writeFailed;
  }

  std::optional<school::SchoolKnowledge> knowledge;
  if (request.school) {
    school::KnowledgeLoad load = school::loadSchoolKnowledge(request.schoolKnowledgeFile);
    if (!load.knowledge) {
      errors << "querval: " << cp437ToUtf8(load.problem, false) << "\n";
      errors.flush();
      return errors ? TextAnalysisOutcome::fileFault : TextAnalysisOutcome::writeFailed;
    }
    knowledge = std::move(load.knowledge);
  }

  AnalysisWriter writer(vocabulary, knowledge ? &*knowledge : nullptr, request, out, errors);
  for (std::size_t i = 0; i < request.sentences.size(); ++i)
    if (!writer.sentence(request.sentences[i], "frase " + std::to_string(i + 1))) return writer.outcome();
  for (SentenceFile& file : files)
    if (!analyseLines(file, writer)) return writer.outcome();
  return writer.outcome();
}

}  // namespace querval
