/*
 * Analyses UTF-8 sentences by drawing their trees on a console with no real terminal behind it,
 * and returns the text, the warnings and the pictures. analyseText takes a line literally as one
 * sentence, while analyseWrittenText splits it into sentences and keeps the written form beside
 * the form read. Both build a SentencePass and end in analyseSentence, which draws the tree, finds
 * where the words landed and copies the window rows to the output. The console and the arena
 * buffer are shared by successive sentences, so an analyser handles one sentence at a time.
 */
#include "app/text_analysis.h"

#include <algorithm>
#include <cstdio>
#include <memory_resource>
#include <optional>
#include <utility>

#include "analysis/sentence_pass.h"
#include "analysis/tokenizer.h"
#include "analysis/word_report.h"
#include "analysis/written_text.h"
#include "app/window_text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/headless_terminal.h"
#include "shell/analysis_command.h"
#include "shell/program_windows.h"
#include "shell/shown_sentence_pass.h"
#include "syntax/bracket_notation.h"
#include "syntax/sentence_syntax.h"
#include "syntax/tree_words.h"

namespace querval {

namespace {

// What most sentences' words and trees take; a longer one's take more.
constexpr std::size_t kArenaBufferBytes = 64 * 1024;

// --- UTF-8 in ------------------------------------------------------------------

std::string codePoint(char32_t ch) {
  // The longest result is "U+" with eight hexadecimal digits and the closing null, 11 bytes, so 16
  // are enough. Short values are padded to four digits: 0xAD gives "U+00AD".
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
  const std::string composed = composedText(utf8Line);
  // The converted text serves only to find characters that cannot be represented and to measure
  // the length, one byte a character. The sentences themselves are read from the composed UTF-8
  // text, so the written form is not lost.
  const Cp437Text line = utf8ToCp437(composed, true);
  if (!line.problem.empty()) return {{}, line.problem};
  if (line.text.size() > kMaxSentenceCharacters) return {{}, tooLongProblem()};
  std::vector<WrittenSentence> sentences = readWrittenText(composed, vocabulary);
  if (sentences.empty()) return {{}, std::string(kNoWordsProblem)};
  return {std::move(sentences), {}};
}

namespace {

// The problem of a sentence too long for the analysis, or nothing.
std::optional<std::string> lengthProblem(std::string_view cp437) {
  if (cp437.size() > kMaxSentenceCharacters) return tooLongProblem();
  std::size_t words = 0;
  // Counting stops at the first word over the limit, so the rest of a long line is not split into
  // words.
  for (auto token = nextToken(cp437); token; token = nextToken(token->rest))
    if (++words > kMaxSentenceWords) return tooManyWordsProblem();
  return std::nullopt;
}

// --- One sentence -------------------------------------------------------------

std::string_view withoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::u32string charactersOf(std::string_view utf8) {
  std::u32string characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto character = characterAt(utf8, at);
    // A byte that does not decode becomes U+FFFD and moves the position on by one, so the loop
    // ends on malformed text too.
    characters += character ? character->ch : U'\uFFFD';
    at += character ? character->length : 1;
  }
  return characters;
}

// The column where the root row shows the whole root text in its attribute.
std::optional<int> rootColumn(const Console& console, Attr attr, std::string_view shown) {
  const int length = static_cast<int>(shown.size());
  // Only starts that leave room for the whole text are tried: in a window 80 wide, a text of 10
  // may start at columns 0 to 70. A text wider than the window is never found. When several
  // columns match, the leftmost wins.
  for (int start = 0; start + length <= console.windowWidth(); ++start) {
    bool matches = true;
    for (int i = 0; i < length && matches; ++i) {
      const Cell cell = console.cellAt(0, start + i);
      // The cast keeps code page 437 bytes from 0x80 up from turning negative where char is
      // signed, which would make accented letters never match.
      matches = cell.attr == attr && cell.ch == static_cast<unsigned char>(shown[i]);
    }
    if (matches) return start;
  }
  return std::nullopt;
}

// A word of the report as written, with the form it was read as when the
// reading changed it.
struct ReportWord {
  std::string written;
  std::string read;  // empty: read as written
};

// What the output shows of the sentence as written (UTF-8).
struct WrittenForm {
  // The echo is a view and the words a reference, so the caller's string and vector must live
  // until analyseSentence returns.
  std::string_view echo;
  const std::vector<ReportWord>& words;
  bool asWritten;  // the tree and the pictures show the sentence and its words as written
};

std::string reportLines(const SentenceWords& sentence, const std::vector<ReportWord>& words) {
  std::string text;
  // The words, the facts and the report words are read with the same index and no check, so
  // `words` needs one entry for each word of the sentence, in the same order. A word whose reading
  // changed it is shown as written, then the form read in brackets, then its category.
  for (std::size_t i = 0; i < sentence.words.size(); ++i) {
    text += "   " + words[i].written;
    if (!words[i].read.empty()) text += " (" + words[i].read + ")";
    text += " : " + readerText(withoutTrailingBlanks(categoryName(sentence.facts[i]))) + "\n";
  }
  return text;
}

// The words that are not held, as runs of neighbours: «el niño», «come».
std::string missingWords(const std::vector<bool>& held, const std::vector<ReportWord>& words) {
  std::string text;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (held[i]) continue;
    // A run starts at the first word or after a held one, and ends at the last word or before a
    // held one. For «el niño que come» with only «que» held, «el» opens a quotation, «niño» joins
    // it after a blank and closes it, and «come» opens a second one after a comma.
    const bool runStarts = i == 0 || held[i - 1];
    const bool runEnds = i + 1 == held.size() || held[i + 1];
    text += runStarts ? (text.empty() ? "«" : ", «") : " ";
    text += words[i].written;
    if (runEnds) text += "»";
  }
  return text;
}

// With no words at all, nothing is missing and the answer is true.
bool holdsAll(const std::vector<bool>& held) { return std::find(held.begin(), held.end(), false) == held.end(); }

// Warns of the words the labelled tree lacks and of those it holds that the
// screen clipped; whether the labelled tree holds them all.
bool checkTreeWords(const SentencePass& pass, const LabelNode& labels,
                    const std::vector<std::optional<ScreenPlace>>& places, const std::vector<ReportWord>& words,
                    std::vector<std::string>& warnings) {
  const std::vector<bool> inTree = wordsInTree(labels, pass.sentence);
  if (!holdsAll(inTree)) warnings.push_back("el árbol no muestra " + missingWords(inTree, words));
  std::vector<bool> shownOrLeftOut(inTree.size());
  // A word the tree lacks is marked as if shown, because the first warning has already named it.
  // If the second of three words is not in the tree and only the first has a place on the screen,
  // this gives true, true, false, and the second warning names just the third word.
  for (std::size_t i = 0; i < inTree.size(); ++i) shownOrLeftOut[i] = places[i] || !inTree[i];
  if (!holdsAll(shownOrLeftOut))
    warnings.push_back("el árbol no cabe en la pantalla y no muestra " + missingWords(shownOrLeftOut, words));
  // Words clipped by the screen bring a warning but do not change this result, so a tree too big
  // for the window still counts as recognised.
  return holdsAll(inTree);
}

// The root and the words that the drawn tree shows whole, as written.
WrittenTexts writtenTexts(const Console& console, const SentencePass& pass, const LabelNode& root,
                          const std::vector<std::optional<ScreenPlace>>& places) {
  WrittenTexts written;
  // When the root text is not found whole in the top row, its written form is left out, but the
  // words below are still placed.
  if (const auto column = rootColumn(console, root.attr, pass.framedLine)) {
    // The line searched for on the screen has a blank at each end, so the written text gets the
    // same frame and its first letter falls in the right column.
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
  // The window cleared is the one already current; no window is selected here, which is left to
  // the constructor.
  console.setAttribute(kClearedWindowAttr);
  console.clearWindow();
  const DrawnParse drawn = drawSentenceTree(console, sentence, pass.framedLine, arena,
                                            written.asWritten ? EditHint::leftOut : EditHint::shown);

  TextAnalysis analysis;
  analysis.output = "Frase: " + std::string(written.echo) + "\n";
  analysis.output += reportLines(sentence, written.words);
  analysis.output += "\n";
  // Without a tree, what the drawing left in the window is still added after the word report.
  // drawn and recognised are not set, and there are no brackets and no pictures.
  if (!drawn) {
    appendWindowRows(analysis.output, console, {colour, written.asWritten, {}});
    return analysis;
  }
  // A copy, so that the sentence as written can be put in the root without changing the drawing's
  // own labels. It has to be set before writtenTexts, which reads it.
  LabelNode root = *drawn.labels;
  if (written.asWritten) root.written = written.echo;
  const std::vector<std::optional<ScreenPlace>> places = wordPlaces(console, root, sentence);
  const WrittenTexts asWritten = written.asWritten ? writtenTexts(console, pass, root, places) : WrittenTexts{};
  appendWindowRows(analysis.output, console, {colour, written.asWritten, asWritten});
  analysis.drawn = true;
  // The places were taken from the console before this, so the check compares the labelled tree
  // with what the window really shows of it.
  analysis.recognised = checkTreeWords(pass, root, places, written.words, analysis.warnings);
  analysis.output += "\n";
  analysis.output += labelledBrackets(root, written.asWritten ? LabelForm::reader : LabelForm::screen);
  analysis.output += "\n";
  // The substring drops the blank at each end of the framed line, which must therefore hold at
  // least those two characters.
  analysis.pictures = drawTreePictures(pictures, root, pass.framedLine.substr(1, pass.framedLine.size() - 2));
  return analysis;
}

}  // namespace

Cp437Text utf8ToCp437(std::string_view utf8, bool nearest) {
  Cp437Text result;
  // The first byte or character that fails ends the conversion, and the text converted so far is
  // dropped: a result has either text or a problem. An empty input gives neither.
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = characterAt(utf8, at);
    if (!decoded) {
      char byte[8];
      // The inner cast to unsigned char keeps a high byte to two digits, such as 0xF1, where a
      // signed char would print as 0xFFFFFFF1. The position in the message counts bytes from 1.
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
      return {{}, "el byte " + std::string(byte) + " de la posición " + std::to_string(at + 1) + " no es UTF-8 válido"};
    }
    const auto byte = nearest ? nearestCp437(decoded->ch) : toCp437(decoded->ch);
    if (!byte) {
      std::string problem = "el carácter ";
      // A character that would be invisible or could disturb the terminal is named by its code
      // point alone.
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
  // This builds an analyser, with its console and buffer, for a single call. A caller with many
  // lines does less work by keeping one SentenceAnalyser.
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
  // The windows are opened before one of them is selected. The title window chosen here is the one
  // the analyses clear and draw in.
  openFixedWindows(*console_);
  console_->selectWindow(kTitleWindow);
}

// Defined here, where HeadlessTerminal and Console are complete types, as deleting them through
// unique_ptr requires.
SentenceAnalyser::~SentenceAnalyser() = default;

TextAnalysis SentenceAnalyser::analyseText(std::string_view utf8Line, bool colour, const TreePictureRequest& pictures) {
  const Cp437Text line = utf8ToCp437(composedText(utf8Line));
  if (!line.problem.empty()) return notRead(line.problem);
  // The whole line is one sentence here, so both limits apply to it. In analyseWrittenText the
  // character limit applies to the line and the word limit to each sentence.
  if (const auto problem = lengthProblem(line.text)) return notRead(*problem);

  // The arena starts at the beginning of the reused buffer and turns to the default memory
  // resource when the buffer is full. The pass is built in it, so it is declared later and
  // destroyed first, and nothing from it may be kept after the return.
  std::pmr::monotonic_buffer_resource arena(arenaBuffer_.data(), arenaBuffer_.size());
  // Every word is taken as it is: an unknown word stays unknown.
  const SentencePass pass = beginShownSentencePass(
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
    // One sentence with too many words gets its own problem in its place in the list, and the
    // following sentences are still analysed.
    if (sentence.words.size() > kMaxSentenceWords) {
      analyses.push_back(notRead(tooManyWordsProblem()));
      continue;
    }
    // A new arena for each sentence takes the same buffer from its start again. That is possible
    // because the pass of the sentence before was destroyed at the end of its turn.
    std::pmr::monotonic_buffer_resource arena(arenaBuffer_.data(), arenaBuffer_.size());
    const SentencePass pass = writtenSentencePass(vocabulary_, sentence, arena);
    std::vector<ReportWord> words;
    // The form read is left empty when it equals the written one, which is how reportLines knows
    // to omit the brackets.
    for (const WrittenWord& word : sentence.words)
      words.push_back(
          {withControlGlyphs(word.written), word.readAsWritten() ? std::string() : withControlGlyphs(word.read)});
    const std::string echo = withControlGlyphs(sentence.text);
    analyses.push_back(analyseSentence(*console_, pass, {echo, words, true}, colour, pictures, arena));
  }
  return analyses;
}

}  // namespace querval
