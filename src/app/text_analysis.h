// The analysis from the command line: sentences given as UTF-8 text are analysed
// with no screen to talk to and no keys to read, by the same splitting,
// report names, grammar and tree drawing as the analysis command, on a
// virtual screen whose window 1 is then printed as text.
//
// For each sentence the output is a header line, the name of each word's
// category ("   mi : artículo"), the rows of window 1 as the drawing left
// them (or as the not-recognised message left them), and for a drawn tree
// its labelled-bracket notation. Unknown words are named "palabra
// desconocida"; nothing is ever stored in the vocabulary.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/tree_pictures.h"
#include "vocabulary/vocabulary.h"

namespace querval {

struct TextAnalysis {
  bool recognised = false;
  std::string output;  // UTF-8 lines; empty when the sentence could not be read
  std::string problem; // why the sentence could not be read, or empty
  TreePictures pictures; // of the drawn tree, those asked for
};

// One sentence line in UTF-8. With colour, the rows of the tree carry ANSI
// SGR sequences for the PC attributes of their cells.
TextAnalysis analyseText(const Vocabulary& vocabulary, std::string_view utf8Line, bool colour,
                         const TreePictureRequest& pictures = {});

// The UTF-8 text in code page 437, or a description of the first character
// that has no code page 437 form or is not valid UTF-8 (`problem`).
struct Cp437Text {
  std::string text;
  std::string problem;
};
Cp437Text utf8ToCp437(std::string_view utf8);

// The load of the vocabulary file into the store: empty on success, or the
// message for a file that is missing, cannot be read or holds a faulty line
// (with the line, the position in it and the position in the file).
std::string loadVocabularyForAnalysis(Vocabulary& vocabulary, const std::string& fileName);

struct TextAnalysisRequest {
  std::string vocabularyFile = "analisis.len";
  std::vector<std::string> sentences;      // each one sentence, UTF-8
  std::vector<std::string> sentenceFiles;  // one sentence a line; "-" is `input`
  bool colour = false;
};

enum class TextAnalysisOutcome {
  allRecognised,
  someNotRecognised,  // or could not be read, or its picture could not be written
  notLoaded,          // the vocabulary or a sentence file; nothing was analysed
};

// Loads the vocabulary and every sentence file first, then analyses the
// sentences and then the lines of the files (empty lines are skipped; a
// carriage return before the line feed is dropped). Writes the analyses to
// `out`, one blank line between two, and each problem to `errors` prefixed
// by "querval: ". The pictures of each drawn tree are written as asked;
// when they go to `out`, the analyses go to `errors`.
TextAnalysisOutcome runTextAnalysis(const TextAnalysisRequest& request, std::istream& input, std::ostream& out,
                                    std::ostream& errors, const TreePictureRequest& pictures = {});

}  // namespace querval
