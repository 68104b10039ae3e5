// The pupil's analysis corrected from the command line (--corregir): each
// line is a sentence, a tab and the pupil's analysis in the conventions'
// bracket notation, and maybe a tab and the pupil's classification line.
// The key is a teacher's (--clave: lines of a sentence, a tab and its
// analysis, several lines of one sentence for the analyses it accepts) or
// else the program's own school analysis.
//
// For each line the output is the header "Frase: " with the sentence, the
// pupil's analysis, then each mistake with the test that decides it, or
// "Sin errores.", the mark, and when asked the hints step by step.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace querval {

struct CorrectionRequest {
  std::string vocabularyFile = "analisis.len";  // the checker's files stand beside it
  std::vector<std::string> lines;               // from the command line
  std::vector<std::string> files;               // one line each; "-" is standard input
  std::optional<std::string> keyFile;           // a teacher's key
  bool hints = false;                           // the hints for analysing each sentence too
};

enum class CorrectionOutcome {
  allRight,      // every analysis is right
  someMistakes,  // some analysis has mistakes
  badInput,      // a line or a file could not be read, or a key lacks its sentence
};

CorrectionOutcome runCorrection(const CorrectionRequest& request, int standardInput, std::ostream& out,
                                std::ostream& errors);

}  // namespace querval
