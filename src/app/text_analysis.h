// The analysis from the command line: sentences given as UTF-8 text are analysed
// with no screen to talk to and no keys to read, by the same splitting,
// report names, grammar and tree drawing as the analysis command, on a
// virtual screen whose window 1 is then printed as text.
//
// A line is read as written (written_text.h) or, with TextReading::literal,
// as the analysis command reads a typed line. For each sentence the output
// is a header line, the name of each word's category ("   mi : artículo"),
// the rows of window 1 as the drawing left them (or as the not-recognised
// message left them), and for a drawn tree its labelled-bracket notation;
// and the pictures of a drawn tree that were asked for (tree_pictures.h).
// Unknown words are named "palabra desconocida"; nothing is ever stored in
// the vocabulary. Every byte of the sentence is printed as its glyph,
// control bytes included.
//
// A drawn tree never leaves words out in silence: the analysis warns of the
// words its labelled tree lacks (and then the sentence is not recognised)
// and of those the window clipped.
//
// A sentence is analysed when it has at most kMaxSentenceWords words and
// kMaxSentenceCharacters characters: far below the length at which the
// grammar's recursion would exhaust the stack, and well above anything
// written to be read. A longer one is a problem of that sentence and counts
// as not recognised. Read literally, every mark is a word; read as written,
// the marks are no words, and the characters are counted on the whole line.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sentence.h"
#include "analysis/written_text.h"
#include "pictures/exercise_sheet.h"
#include "pictures/tree_pictures.h"
#include "vocabulary/vocabulary.h"

namespace querval {

class Console;
class HeadlessTerminal;

inline constexpr std::size_t kMaxSentenceCharacters = 4000;

struct TextAnalysis {
  bool recognised = false;  // drawn, and its labelled tree holds every word
  bool drawn = false;
  std::string output;                  // UTF-8 lines; empty when the sentence could not be read
  std::string problem;                 // why the sentence could not be read, or empty
  std::vector<std::string> warnings;   // the words the drawn tree does not show
  TreePictures pictures;               // of the drawn tree, those asked for
  std::optional<SheetSentence> sheet;  // the school analysis, for the exercise sheets asked for
};

// The sentences of a UTF-8 line read as written (written_text.h), one
// analysis each: the echo, the tree's root and the pictures show the
// sentence as written, the word report each word as written and, when the
// reading changed it, the form it was read as ("El (el) : artículo"). With
// colour, the rows of the tree carry ANSI SGR sequences for the PC
// attributes of their cells. A line that cannot be read gives one analysis
// with its problem.
std::vector<TextAnalysis> analyseWrittenText(const Vocabulary& vocabulary, std::string_view utf8Line, bool colour,
                                             const TreePictureRequest& pictures = {});

// The line as one sentence, every byte of it as typed in the analysis
// command: "El" is not "el", and "." is a word.
TextAnalysis analyseText(const Vocabulary& vocabulary, std::string_view utf8Line, bool colour,
                         const TreePictureRequest& pictures = {});

// Analyses one line after another on one virtual screen, as the functions
// above do each on a new one, with the same output.
class SentenceAnalyser {
 public:
  explicit SentenceAnalyser(const Vocabulary& vocabulary);
  ~SentenceAnalyser();
  SentenceAnalyser(const SentenceAnalyser&) = delete;
  SentenceAnalyser& operator=(const SentenceAnalyser&) = delete;

  std::vector<TextAnalysis> analyseWrittenText(std::string_view utf8Line, bool colour,
                                               const TreePictureRequest& pictures);
  TextAnalysis analyseText(std::string_view utf8Line, bool colour, const TreePictureRequest& pictures);

 private:
  const Vocabulary& vocabulary_;
  std::unique_ptr<HeadlessTerminal> terminal_;
  std::unique_ptr<Console> console_;
  std::vector<std::byte> arenaBuffer_;  // each analysis's arena starts in it
};

// The problems of a line of more than kMaxSentenceCharacters characters and
// of a sentence of more than kMaxSentenceWords words.
std::string tooLongProblem();
std::string tooManyWordsProblem();

// The problem of a line read as written that holds no word ("¡...!").
inline constexpr std::string_view kNoWordsProblem = "la frase no tiene ninguna palabra";

// An analysis of a sentence or line that could not be read, with the reason.
TextAnalysis notRead(std::string problem);

// A UTF-8 line read as written for an analysis: its sentences, or the
// problem of the whole line (a character code page 437 cannot show, more
// than kMaxSentenceCharacters characters, no word at all). A sentence of
// more than kMaxSentenceWords words is still given; its analysis refuses it.
struct WrittenLine {
  std::vector<WrittenSentence> sentences;
  std::string problem;
};
WrittenLine readWrittenLine(std::string_view utf8Line, const Vocabulary& vocabulary);

// The UTF-8 text in code page 437, or a description of the first character
// that has no code page 437 form (nor, with `nearest`, a nearest one:
// nearestCp437) or is not valid UTF-8 (`problem`).
struct Cp437Text {
  std::string text;
  std::string problem;
};
Cp437Text utf8ToCp437(std::string_view utf8, bool nearest = false);

}  // namespace querval
