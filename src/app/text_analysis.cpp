#include "app/text_analysis.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory_resource>
#include <optional>
#include <ostream>
#include <span>
#include <thread>
#include <utility>

#include "analysis/sentence_pass.h"
#include "analysis/tokenizer.h"
#include "analysis/word_report.h"
#include "analysis/written_text.h"
#include "app/school_text_analysis.h"
#include "app/vocabulary_loading.h"
#include "console/cell_text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/headless_terminal.h"
#include "pictures/bracket_notation.h"
#include "school/school_knowledge.h"
#include "shell/analysis_command.h"
#include "shell/program_windows.h"
#include "syntax/sentence_syntax.h"
#include "syntax/tree_words.h"
#include "system/file_error.h"
#include "system/input_file.h"
#include "system/line_reader.h"

namespace querval {

namespace {

// The word report clears the window in this attribute before the tree is
// drawn, and line characters keep the attribute of their cell.
constexpr Attr kReportLeavesAttr = 0x07;

// A line of a sentence file is kept when it can still be a sentence that is
// analysed: no character takes more than four bytes of UTF-8.
constexpr std::size_t kMaxLineBytes = 4 * kMaxSentenceCharacters;

// What most sentences' words and trees take; a longer one's take more.
constexpr std::size_t kArenaBufferBytes = 64 * 1024;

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

}  // namespace

std::string tooLongProblem() {
  return "la frase tiene más de " + std::to_string(kMaxSentenceCharacters) + " caracteres; no se analiza";
}

std::string tooManyWordsProblem() {
  return "la frase tiene más de " + std::to_string(kMaxSentenceWords) + " palabras; no se analiza";
}

TextAnalysis notRead(std::string problem) {
  TextAnalysis analysis;
  analysis.problem = std::move(problem);
  return analysis;
}

WrittenLine readWrittenLine(std::string_view utf8Line, const Vocabulary& vocabulary) {
  const Cp437Text line = utf8ToCp437(utf8Line, true);
  if (!line.problem.empty()) return {{}, line.problem};
  if (line.text.size() > kMaxSentenceCharacters) return {{}, tooLongProblem()};
  std::vector<WrittenSentence> sentences = readWrittenText(utf8Line, vocabulary);
  if (sentences.empty()) return {{}, std::string(kNoWordsProblem)};
  return {std::move(sentences), {}};
}

namespace {

// The problem of a sentence too long for the analysis, or nothing.
std::optional<std::string> lengthProblem(std::string_view cp437) {
  if (cp437.size() > kMaxSentenceCharacters) return tooLongProblem();
  std::size_t words = 0;
  for (auto token = nextToken(cp437); token; token = nextToken(token->rest))
    if (++words > kMaxSentenceWords) return tooManyWordsProblem();
  return std::nullopt;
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

// A text the output shows as written where the screen shows it in code page
// 437, the letters the code page lacks replaced: one character a cell.
struct WrittenCells {
  int row;
  int column;
  std::u32string glyphs;
};
using WrittenTexts = std::vector<WrittenCells>;

std::u32string charactersOf(std::string_view utf8) {
  std::u32string characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    characters += decoded ? decoded->ch : U'\uFFFD';
    at += decoded ? decoded->length : 1;
  }
  return characters;
}

// The column where the root row shows the whole root text in its attribute.
std::optional<int> rootColumn(const Console& console, Attr attr, std::string_view shown) {
  const int length = static_cast<int>(shown.size());
  for (int start = 0; start + length <= console.windowWidth(); ++start) {
    bool matches = true;
    for (int i = 0; i < length && matches; ++i) {
      const Cell cell = console.cellAt(0, start + i);
      matches = cell.attr == attr && cell.ch == static_cast<unsigned char>(shown[i]);
    }
    if (matches) return start;
  }
  return std::nullopt;
}

const char32_t* writtenGlyphAt(const WrittenTexts& written, int row, int column) {
  for (const WrittenCells& text : written) {
    const int index = column - text.column;
    if (text.row == row && index >= 0 && index < static_cast<int>(text.glyphs.size())) return &text.glyphs[index];
  }
  return nullptr;
}

bool showsWrittenOn(const WrittenTexts& written, int row) {
  return std::any_of(written.begin(), written.end(), [row](const WrittenCells& text) { return text.row == row; });
}

// Whether the row is as the report's clearing left it, which shows nothing,
// with colour or without: most rows under a tree are (compared as bytes,
// which is quicker than cell by cell).
bool isClearedRow(std::span<const Cell> cells) {
  static const std::vector<Cell> cleared(kScreenCols, Cell{' ', kReportLeavesAttr});
  static_assert(sizeof(Cell) == 2, "a cell is its character and its attribute");
  return cells.size() <= cleared.size() && std::memcmp(cells.data(), cleared.data(), cells.size_bytes()) == 0;
}

// Appends one interior row of the current window, without the cells that
// show nothing at its end, and with the texts on it shown as written.
void appendWindowRow(std::string& text, int row, std::span<const Cell> cells, bool colour,
                     const WrittenTexts& written) {
  if (isClearedRow(cells)) return;
  std::size_t end = cells.size();
  while (end > 0 && showsNothing(cells[end - 1], colour)) --end;
  const bool showsWritten = showsWrittenOn(written, row);
  if (!colour && !showsWritten) {
    appendShownText(text, cells.first(end));
    return;
  }
  Attr inForce = kPlainAttr;                // each row starts and ends in the terminal's defaults
  text.reserve(text.size() + 3 * end + 1);  // most glyphs of a tree's lines take three bytes
  for (std::size_t col = 0; col < end; ++col) {
    const Cell cell = cells[col];
    if (colour && cell.attr != inForce) {
      text += sgrFor(cell.attr);
      inForce = cell.attr;
    }
    const char32_t* writtenGlyph = showsWritten ? writtenGlyphAt(written, row, static_cast<int>(col)) : nullptr;
    const char32_t glyph = writtenGlyph ? *writtenGlyph : kCp437Glyphs[cell.ch];
    if (glyph < 0x80) text += static_cast<char>(glyph);  // the letters and blanks, quicker than appendUtf8
    else appendUtf8(text, glyph);
  }
  if (inForce != kPlainAttr) text += kSgrReset;
}

// Appends every interior row of the current window as a line, trailing
// empty rows left out. The cells that were not written since the report
// cleared the window show nothing, so only the written ones are read.
void appendWindowRows(std::string& text, const Console& console, bool colour, const WrittenTexts& written) {
  std::size_t keptEnd = text.size();
  for (int row = 0; row < console.writtenRows(); ++row) {
    const std::size_t rowStart = text.size();
    appendWindowRow(text, row, console.writtenCells(row), colour, written);
    const bool empty = text.size() == rowStart;
    text += '\n';
    if (!empty) keptEnd = text.size();
  }
  text.resize(keptEnd);
}

// --- One sentence -------------------------------------------------------------

// A word of the report as written, with the form it was read as when the
// reading changed it.
struct ReportWord {
  std::string written;
  std::string read;  // empty: read as written
};

// What the output shows of the sentence as written (UTF-8).
struct WrittenForm {
  std::string_view echo;
  const std::vector<ReportWord>& words;
  bool asWritten;  // the tree and the pictures show the sentence and its words as written
};

std::string reportLines(const SentenceWords& sentence, const std::vector<ReportWord>& words) {
  std::string text;
  for (std::size_t i = 0; i < sentence.words.size(); ++i) {
    text += "   " + words[i].written;
    if (!words[i].read.empty()) text += " (" + words[i].read + ")";
    text += " : " + cp437ToUtf8(withoutTrailingBlanks(categoryName(sentence.facts[i]))) + "\n";
  }
  return text;
}

// The words that are not held, as runs of neighbours: «el niño», «come».
std::string missingWords(const std::vector<bool>& held, const std::vector<ReportWord>& words) {
  std::string text;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (held[i]) continue;
    const bool runStarts = i == 0 || held[i - 1];
    const bool runEnds = i + 1 == held.size() || held[i + 1];
    text += runStarts ? (text.empty() ? "«" : ", «") : " ";
    text += words[i].written;
    if (runEnds) text += "»";
  }
  return text;
}

bool holdsAll(const std::vector<bool>& held) { return std::find(held.begin(), held.end(), false) == held.end(); }

// Warns of the words the labelled tree lacks and of those it holds that the
// screen clipped; whether the labelled tree holds them all.
bool checkTreeWords(const SentencePass& pass, const LabelNode& labels,
                    const std::vector<std::optional<ScreenPlace>>& places, const std::vector<ReportWord>& words,
                    std::vector<std::string>& warnings) {
  const std::vector<bool> inTree = wordsInTree(labels, pass.sentence);
  if (!holdsAll(inTree)) warnings.push_back("el árbol no muestra " + missingWords(inTree, words));
  std::vector<bool> shownOrLeftOut(inTree.size());
  for (std::size_t i = 0; i < inTree.size(); ++i) shownOrLeftOut[i] = places[i] || !inTree[i];
  if (!holdsAll(shownOrLeftOut))
    warnings.push_back("el árbol no cabe en la pantalla y no muestra " + missingWords(shownOrLeftOut, words));
  return holdsAll(inTree);
}

// The root and the words that the drawn tree shows whole, as written.
WrittenTexts writtenTexts(const Console& console, const SentencePass& pass, const LabelNode& root,
                          const std::vector<std::optional<ScreenPlace>>& places) {
  WrittenTexts written;
  if (const auto column = rootColumn(console, root.attr, pass.framedLine)) {
    std::u32string framed = U" ";
    framed.append(charactersOf(root.written)).push_back(U' ');
    written.push_back({0, *column, std::move(framed)});
  }
  for (std::size_t i = 0; i < places.size(); ++i)
    if (places[i]) written.push_back({places[i]->row, places[i]->column, charactersOf(pass.sentence.writtenWord(i))});
  return written;
}

TextAnalysis analyseSentence(Console& console, const SentencePass& pass, const WrittenForm& written, bool colour,
                             const TreePictureRequest& pictures, std::pmr::memory_resource& arena) {
  const SentenceWords& sentence = pass.sentence;
  console.setAttribute(kReportLeavesAttr);
  console.clearWindow();
  const DrawnParse drawn = drawSentenceTree(console, sentence, pass.framedLine, arena);

  TextAnalysis analysis;
  analysis.output = "Frase: " + std::string(written.echo) + "\n";
  analysis.output += reportLines(sentence, written.words);
  analysis.output += "\n";
  if (!drawn) {
    appendWindowRows(analysis.output, console, colour, {});
    return analysis;
  }
  LabelNode root = *drawn.labels;
  if (written.asWritten) root.written = written.echo;
  const std::vector<std::optional<ScreenPlace>> places = wordPlaces(console, root, sentence);
  const WrittenTexts asWritten = written.asWritten ? writtenTexts(console, pass, root, places) : WrittenTexts{};
  appendWindowRows(analysis.output, console, colour, asWritten);
  analysis.drawn = true;
  analysis.recognised = checkTreeWords(pass, root, places, written.words, analysis.warnings);
  analysis.output += "\n";
  analysis.output += labelledBrackets(root);
  analysis.output += "\n";
  analysis.pictures = drawTreePictures(pictures, root, pass.framedLine.substr(1, pass.framedLine.size() - 2));
  return analysis;
}

// --- Sentence sources ----------------------------------------------------------

bool isBlankLine(std::string_view line) { return !nextToken(line); }

// A sentence file opened before the first analysis.
struct SentenceFile {
  std::string origin;  // the name in messages
  InputFile file;
};

// The number of sentences the arguments hold: a line read as written may
// hold several.
std::size_t sentencesGiven(const Vocabulary& vocabulary, const TextAnalysisRequest& request) {
  if (request.reading == TextReading::literal) return request.sentences.size();
  std::size_t count = 0;
  for (const std::string& line : request.sentences)
    count += std::max<std::size_t>(1, readWrittenText(line, vocabulary).size());
  return count;
}

// A line read but not yet analysed.
struct PendingLine {
  std::string utf8;
  std::string origin;
  bool tooLong;
};

// Lines and their analyses, in the same order.
struct AnalysedBatch {
  std::vector<PendingLine> lines;
  std::vector<std::vector<TextAnalysis>> analyses;
};

// One analyser for each job. With one, each line is analysed when it
// comes; with more, a batch of lines is shared out among as many threads,
// each taking the next line not yet taken, while the caller writes the
// batch before it.
class AnalyserPool {
 public:
  // Without knowledge, the program's own analysis; with it, the school analysis.
  AnalyserPool(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
               const TextAnalysisRequest& request)
      : vocabulary_(vocabulary),
        knowledge_(knowledge),
        reading_(request.reading),
        colour_(request.colour),
        pictures_(request.pictures) {
    for (unsigned i = 0; i < std::max(request.jobs, 1u); ++i)
      analysers_.push_back(std::make_unique<SentenceAnalyser>(vocabulary));
  }
  ~AnalyserPool() { threads_.clear(); }  // joins them, before the batch they work on goes
  AnalyserPool(const AnalyserPool&) = delete;
  AnalyserPool& operator=(const AnalyserPool&) = delete;

  bool parallel() const { return analysers_.size() > 1; }
  std::size_t batchSize() const { return kBatchPerJob * analysers_.size(); }

  std::vector<TextAnalysis> analyse(std::string_view utf8) { return analyseWith(*analysers_.front(), utf8); }

  // Starts analysing the batch; the one before must have been taken.
  void start(std::vector<PendingLine> lines) {
    // clang-format off
    inFlight_.analyses.assign(lines.size(), {});
    inFlight_.lines = std::move(lines);
    next_ = 0;
    for (const auto& analyser : analysers_) threads_.emplace_back([this, &analyser] {
      for (std::size_t i; (i = next_++) < inFlight_.lines.size();) {
        const PendingLine& line = inFlight_.lines[i];
        inFlight_.analyses[i] = line.tooLong ? std::vector{notRead(tooLongProblem())} : analyseWith(*analyser, line.utf8);
      }
    });
    // clang-format on
  }

  // The batch started last, once it is analysed; empty when none was.
  AnalysedBatch take() {
    threads_.clear();
    return std::exchange(inFlight_, {});
  }

 private:
  // Enough lines that starting the threads costs nothing beside them, few
  // enough that the output keeps coming.
  static constexpr std::size_t kBatchPerJob = 256;

  std::vector<TextAnalysis> analyseWith(SentenceAnalyser& analyser, std::string_view utf8) const {
    if (knowledge_) return analyseSchoolText(vocabulary_, *knowledge_, utf8, pictures_);
    if (reading_ == TextReading::literal) return {analyser.analyseText(utf8, colour_, pictures_)};
    return analyser.analyseWrittenText(utf8, colour_, pictures_);
  }

  const Vocabulary& vocabulary_;
  const school::SchoolKnowledge* knowledge_;
  TextReading reading_;
  bool colour_;
  const TreePictureRequest& pictures_;
  std::vector<std::unique_ptr<SentenceAnalyser>> analysers_;
  std::vector<std::jthread> threads_;
  AnalysedBatch inFlight_;
  std::atomic<std::size_t> next_ = 0;
};

// Whether someone may be waiting for each analysis: a terminal shows them, or
// the sentences are typed or handed on one by one. Otherwise the analyses
// are written in blocks, which saves a system call per sentence.
bool waitsForEachLine(const TextAnalysisRequest& request) {
  const int shownOn = request.pictures.usesStandardOutput() ? STDERR_FILENO : STDOUT_FILENO;
  const bool readsInput =
      std::find(request.sentenceFiles.begin(), request.sentenceFiles.end(), "-") != request.sentenceFiles.end();
  struct stat input {};
  const bool inputIsFile = fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode);
  return isatty(shownOn) || (readsInput && !inputIsFile);
}

// Writes the analyses, the pictures and the problems in the order of the
// sentences and keeps the outcome.
class AnalysisWriter {
 public:
  AnalysisWriter(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
                 const TextAnalysisRequest& request, std::ostream& out, std::ostream& errors)
      : analysers_(vocabulary, knowledge, request),
        pictures_(request.pictures),
        numberDigits_(pictureNumberDigits(sentencesGiven(vocabulary, request), request.sentenceFiles.size())),
        out_(out),
        errors_(errors),
        analyses_(request.pictures.usesStandardOutput() ? errors : out),
        flushEachAnalysis_(waitsForEachLine(request)) {}

  // False once a write failed. With one job each line is analysed and
  // written at once; with more they wait for a batch (finish() writes the
  // last one).
  bool sentence(std::string_view utf8, std::string origin) {
    if (!analysers_.parallel()) return reportLine(analysers_.analyse(utf8), origin);
    return wait({std::string(utf8), std::move(origin), false});
  }
  bool tooLong(std::string origin) {
    if (!analysers_.parallel()) return report(notRead(tooLongProblem()), origin);
    return wait({{}, std::move(origin), true});
  }
  // Analyses and writes every line that waits.
  bool finish() {
    if (analysers_.parallel()) return handOn() && write(analysers_.take());
    analyses_.flush();
    return writing();
  }
  bool fileFault(const FileError& error) {
    if (!finish()) return false;
    out_.flush();
    errors_ << "querval: " << shownName(error.path) << ": " << error.reasonText() << "\n";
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
  bool wait(PendingLine line) {
    pending_.push_back(std::move(line));
    return pending_.size() < analysers_.batchSize() || handOn();
  }

  bool reportLine(const std::vector<TextAnalysis>& analyses, const std::string& origin) {
    for (const TextAnalysis& analysis : analyses)
      if (!report(analysis, origin)) return false;
    return true;
  }

  bool report(const TextAnalysis& analysis, const std::string& origin) {
    ++number_;
    if (!analysis.recognised) allRecognised_ = false;
    if (!analysis.problem.empty()) {
      out_.flush();  // the message stands after the analyses and pictures before it
      errors_ << "querval: " << shownName(origin) << ": " << analysis.problem << "\n";
      errors_.flush();
      return writing();
    }
    if (!first_) analyses_ << "\n";
    first_ = false;
    analyses_ << analysis.output;
    // The warnings follow their analysis also where both streams go to one file.
    if (!analysers_.parallel() && (flushEachAnalysis_ || !analysis.warnings.empty())) analyses_.flush();
    if (analysis.drawn && pictures_.drawsAny()) writePictures(analysis.pictures);
    for (const std::string& warning : analysis.warnings) errors_ << "querval: " << origin << ": " << warning << "\n";
    errors_.flush();
    return writing();
  }

  // Starts analysing the lines that wait and meanwhile writes the batch
  // before them.
  bool handOn() {
    AnalysedBatch analysed = analysers_.take();
    analysers_.start(std::exchange(pending_, {}));
    return write(analysed);
  }

  bool write(const AnalysedBatch& batch) {
    bool written = true;
    for (std::size_t i = 0; i < batch.analyses.size() && written; ++i)
      written = reportLine(batch.analyses[i], batch.lines[i].origin);
    analyses_.flush();  // a batch appears as a whole
    return written && writing();
  }

  void writePictures(const TreePictures& pictures) {
    const auto number = numberDigits_ > 0 ? std::optional<PictureNumber>({number_, numberDigits_}) : std::nullopt;
    if (!writeTreePictures(pictures_, number, pictures, out_, errors_)) pictureFault_ = true;
    out_.flush();
    errors_.flush();
  }

  AnalyserPool analysers_;
  std::vector<PendingLine> pending_;
  const TreePictureRequest& pictures_;
  int numberDigits_;  // decided by the arguments, before any sentence is read; 0: none
  std::ostream& out_;
  std::ostream& errors_;
  std::ostream& analyses_;  // `out`, or `errors` when the pictures go to `out`
  bool flushEachAnalysis_;  // each analysis appears as soon as it is made
  bool first_ = true;
  int number_ = 0;  // of the sentence in hand, counted from 1
  bool allRecognised_ = true;
  bool pictureFault_ = false;
  bool fault_ = false;
};

// The knowledge file named, or the one next to the vocabulary.
std::string schoolKnowledgeFileOf(const TextAnalysisRequest& request) {
  if (!request.schoolKnowledgeFile.empty()) return request.schoolKnowledgeFile;
  const auto folderEnd = request.vocabularyFile.find_last_of('/');
  const std::string folder = folderEnd == std::string::npos ? "" : request.vocabularyFile.substr(0, folderEnd + 1);
  return folder + "analisis.esc";
}

// Analyses the lines of one file; false once a write failed.
bool analyseLines(SentenceFile& source, AnalysisWriter& writer) {
  LineReader reader(source.file.fd(), kMaxLineBytes);
  while (const auto line = reader.next()) {
    std::string origin = source.origin + ":" + std::to_string(line->number);
    bool written = true;
    if (line->tooLong) written = writer.tooLong(std::move(origin));
    else if (!isBlankLine(line->text)) written = writer.sentence(line->text, std::move(origin));
    if (!written) return false;
  }
  if (reader.readError() != 0)
    return writer.fileFault(FileError{FileOperation::read, source.origin, reader.readError()});
  return true;
}

}  // namespace

Cp437Text utf8ToCp437(std::string_view utf8, bool nearest) {
  Cp437Text result;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    if (!decoded) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
      return {{}, "el byte " + std::string(byte) + " de la posición " + std::to_string(at + 1) + " no es UTF-8 válido"};
    }
    const auto byte = nearest ? nearestCp437(decoded->ch) : toCp437(decoded->ch);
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
  return SentenceAnalyser(vocabulary).analyseText(utf8Line, colour, pictures);
}

std::vector<TextAnalysis> analyseWrittenText(const Vocabulary& vocabulary, std::string_view utf8Line, bool colour,
                                             const TreePictureRequest& pictures) {
  return SentenceAnalyser(vocabulary).analyseWrittenText(utf8Line, colour, pictures);
}

// The screen has no keys: nothing here reads one. Each analysis clears the
// window in one attribute before it draws, so what the one before left
// there never shows.
SentenceAnalyser::SentenceAnalyser(const Vocabulary& vocabulary)
    : vocabulary_(vocabulary),
      terminal_(std::make_unique<HeadlessTerminal>()),
      console_(std::make_unique<Console>(*terminal_)),
      arenaBuffer_(kArenaBufferBytes) {
  openFixedWindows(*console_);
  console_->selectWindow(kTitleWindow);
}

SentenceAnalyser::~SentenceAnalyser() = default;

TextAnalysis SentenceAnalyser::analyseText(std::string_view utf8Line, bool colour, const TreePictureRequest& pictures) {
  const Cp437Text line = utf8ToCp437(utf8Line);
  if (!line.problem.empty()) return notRead(line.problem);
  if (const auto problem = lengthProblem(line.text)) return notRead(*problem);

  std::pmr::monotonic_buffer_resource arena(arenaBuffer_.data(), arenaBuffer_.size());
  // Every word is taken as it is: an unknown word stays unknown.
  const SentencePass pass = beginSentencePass(
      *console_, vocabulary_, line.text, [](std::string_view) { return true; }, arena);
  std::vector<ReportWord> words;
  for (std::string_view word : pass.sentence.words) words.push_back({cp437ToUtf8(word, false), {}});
  const std::string echo = cp437ToUtf8(line.text, false);
  return analyseSentence(*console_, pass, {echo, words, false}, colour, pictures, arena);
}

std::vector<TextAnalysis> SentenceAnalyser::analyseWrittenText(std::string_view utf8Line, bool colour,
                                                               const TreePictureRequest& pictures) {
  const WrittenLine line = readWrittenLine(utf8Line, vocabulary_);
  if (!line.problem.empty()) return {notRead(line.problem)};
  std::vector<TextAnalysis> analyses;
  for (const WrittenSentence& sentence : line.sentences) {
    if (sentence.words.size() > kMaxSentenceWords) {
      analyses.push_back(notRead(tooManyWordsProblem()));
      continue;
    }
    std::pmr::monotonic_buffer_resource arena(arenaBuffer_.data(), arenaBuffer_.size());
    const SentencePass pass = writtenSentencePass(vocabulary_, sentence, arena);
    std::vector<ReportWord> words;
    for (const WrittenWord& word : sentence.words)
      words.push_back(
          {utf8AsGlyphs(word.written), word.readAsWritten() ? std::string() : cp437ToUtf8(word.read, false)});
    const std::string echo = utf8AsGlyphs(sentence.text);
    analyses.push_back(analyseSentence(*console_, pass, {echo, words, true}, colour, pictures, arena));
  }
  return analyses;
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
    errors << "querval: " << shownName(name) << ": " << files.back().file.openError()->reasonText() << "\n";
    errors.flush();
    return errors ? TextAnalysisOutcome::fileFault : TextAnalysisOutcome::writeFailed;
  }

  std::optional<school::SchoolKnowledge> knowledge;
  if (request.school) {
    school::KnowledgeLoad load = school::loadSchoolKnowledge(schoolKnowledgeFileOf(request));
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
  writer.finish();
  return writer.outcome();
}

}  // namespace querval
