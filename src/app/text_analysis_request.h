// What the command line asks of the analysis of sentences, and what comes
// of it.
#pragma once

#include <string>
#include <vector>

#include "pictures/tree_pictures.h"

namespace querval {

enum class TextReading { written, literal };

struct TextAnalysisRequest {
  std::string vocabularyFile = "analisis.len";
  std::vector<std::string> sentences;      // each one sentence, UTF-8
  std::vector<std::string> sentenceFiles;  // one sentence a line; "-" is standard input
  bool colour = false;
  TreePictureRequest pictures;
  TextReading reading = TextReading::written;
  unsigned jobs = 1;                     // threads that analyse at once
  bool toTerminal = false;               // the analyses go to a terminal: each line shows at once
  bool school = false;                   // the school analysis (school_text_analysis.h) instead of the program's tree
  std::string schoolKnowledgeFile = {};  // empty: analisis.esc in the vocabulary's folder
  std::string schoolTermsFile = {};      // empty: analisis.ter in the vocabulary's folder, if it is there
};

enum class TextAnalysisOutcome {
  allRecognised,
  someNotRecognised,  // or could not be read
  pictureNotWritten,  // a picture's file could not be written; the analysis went on
  fileFault,          // a file could not be opened, read or loaded
  writeFailed,        // `out` or `errors` failed; the analysis stopped there
};

}  // namespace querval
