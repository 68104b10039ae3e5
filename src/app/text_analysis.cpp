#include "app/text_analysis.h"

#include <cstdio>
#include <istream>
#include <iterator>
#include <memory_resource>
#include <ostream>

#include "analysis/sentence_pass.h"
#include "analysis/word_report.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/files.h"
#include "console/scripted_terminal.h"
#include "console/program_windows.h"
#include "syntax/sentence_syntax.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {

namespace {

// The word report clears the window in this attribute before the tree is
// drawn, and line characters keep the attribute of their cell.
constexpr Attr kReportLeavesAttr = 0x07;

// --- UTF-8 in ------------------------------------------------------------------

std::string codePoint(char32_t ch) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
  return buffer;
}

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
    text += "   " + cp437ToUtf8(sentence.words[i]) + " : ";
    text += cp437ToUtf8(withoutTrailingBlanks(categoryName(sentence.facts[i])));
    text += "\n";
  }
  return text;
}

// --- Sentence sources ----------------------------------------------------------

struct SentenceSource {
  std::string text;    // UTF-8
  std::string origin;  // for messages: "sentence 2", "frases.txt:3"
};

std::string readAll(std::istream& input) {
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void appendLines(std::string_view text, const std::string& origin, std::vector<SentenceSource>& sources) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) sources.push_back({std::string(line), origin + ":" + std::to_string(number)});
  }
}

}  // namespace

Cp437Text utf8ToCp437(std::string_view utf8) {
  Cp437Text result;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    if (!decoded) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
      return {{}, "the byte " + std::string(byte) + " at position " + std::to_string(at + 1) + " is not valid UTF-8"};
    }
    const auto byte = toCp437(decoded->ch);
    if (!byte) {
      return {{}, "the character '" + std::string(utf8.substr(at, decoded->length)) + "' (" +
                      codePoint(decoded->ch) + ") is not in code page 437"};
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

  ScriptedTerminal terminal;  // no keys: nothing here reads one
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

  std::string output = "Frase: " + std::string(utf8Line) + "\n";
  output += reportLines(sentence);
  output += "\n";
  output += windowRows(console, colour);
  if (drawn) {
    output += "\n";
    output += cp437ToUtf8(labelledBrackets(*drawn.labels));
    output += "\n";
  }
  if (!drawn) return {false, output, {}, {}};
  return {true, output, {}, drawTreePictures(pictures, *drawn.labels, line.text)};
}

std::string loadVocabularyForAnalysis(Vocabulary& vocabulary, const std::string& fileName) {
  const std::string named = "vocabulary '" + fileName + "'";
  if (!fileExists(fileName)) return named + " not found";
  const auto error = loadVocabulary(vocabulary, fileName);
  if (!error) return {};
  if (!isSyntaxFaultCode(error->code)) return named + " cannot be read";
  const LoadErrorPosition& where = loadErrorPosition();
  char position[96];
  std::snprintf(position, sizeof position, " at position %d in the line, position %g in the file", where.inLine,
                where.inFile);
  return named + " not loaded: error in the line \"" + cp437ToUtf8(where.line) + "\"" + position;
}

TextAnalysisOutcome runTextAnalysis(const TextAnalysisRequest& request, std::istream& input, std::ostream& out,
                                    std::ostream& errors, const TreePictureRequest& pictures) {
  Vocabulary vocabulary;
  if (const std::string problem = loadVocabularyForAnalysis(vocabulary, request.vocabularyFile); !problem.empty()) {
    errors << "querval: " << problem << "\n";
    return TextAnalysisOutcome::notLoaded;
  }

  std::vector<SentenceSource> sources;
  for (std::size_t i = 0; i < request.sentences.size(); ++i)
    sources.push_back({request.sentences[i], "sentence " + std::to_string(i + 1)});
  for (const std::string& file : request.sentenceFiles) {
    if (file == "-") {
      appendLines(readAll(input), "standard input", sources);
      continue;
    }
    const auto text = fileExists(file) ? readFileText(file) : std::nullopt;
    if (!text) {
      errors << "querval: sentence file '" << file << "' " << (fileExists(file) ? "cannot be read" : "not found")
             << "\n";
      return TextAnalysisOutcome::notLoaded;
    }
    appendLines(*text, file, sources);
  }

  auto outcome = TextAnalysisOutcome::allRecognised;
  bool first = true;
  const bool numbered = picturesNumbered(request.sentences.size(), request.sentenceFiles.size());
  std::ostream& analyses = pictures.usesStandardOutput() ? errors : out;
  int number = 0;
  for (const SentenceSource& source : sources) {
    const TextAnalysis analysis = analyseText(vocabulary, source.text, request.colour, pictures);
    const std::optional<int> pictureNumber = numbered ? std::optional<int>(++number) : std::nullopt;
    if (!analysis.recognised) outcome = TextAnalysisOutcome::someNotRecognised;
    if (!analysis.problem.empty()) {
      out.flush();  // the message stands after the analyses before it
      errors << "querval: " << source.origin << ": " << analysis.problem << "\n";
      continue;
    }
    if (!first) analyses << "\n";
    first = false;
    analyses << analysis.output;
    if (analysis.recognised && !writeTreePictures(pictures, pictureNumber, analysis.pictures, out, errors))
      outcome = TextAnalysisOutcome::someNotRecognised;
  }
  out.flush();
  return outcome;
}

}  // namespace querval
