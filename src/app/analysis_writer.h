// The writing of the command line's analyses: the analyses, their pictures
// and the problems, in the order of the sentences, and the outcome.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/analyser_pool.h"
#include "app/text_analysis_request.h"

namespace querval {

struct FileError;

class AnalysisWriter {
 public:
  // `numberDigits`: of the pictures' numbers, 0 for none (pictureNumberDigits()).
  AnalysisWriter(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
                 const school::SchoolTerms& terms, const TextAnalysisRequest& request, int numberDigits,
                 std::ostream& out, std::ostream& errors);

  // False once a write failed. With one job each line is analysed and
  // written at once; with more it is handed to the threads, and the lines
  // before it are written as they are analysed (finish() writes the last).
  bool sentence(std::string_view utf8, std::string origin);
  bool tooLong(std::string origin);
  // Analyses and writes every line that waits.
  bool finish();
  // Writes the exercise sheet and its key asked for, of every sentence
  // written that has a school analysis.
  void writeSheets();
  bool fileFault(const FileError& error);
  bool writing() const;

  TextAnalysisOutcome outcome() const;

 private:
  // Writes the lines before it that must or can be written, then hands it in.
  bool handIn(std::string_view utf8, std::string origin, bool tooLong);
  bool writeTaken();
  bool reportLine(const std::vector<TextAnalysis>& analyses, const std::string& origin);
  bool report(const TextAnalysis& analysis, const std::string& origin);
  void writePictures(const TreePictures& pictures);
  void writeSheet(const std::optional<std::string>& file, SheetKind kind);

  AnalyserPool analysers_;
  bool flushEachLine_;
  const TreePictureRequest& pictures_;
  const school::SchoolTerms& terms_;
  int numberDigits_;  // decided by the arguments, before any sentence is read; 0: none
  std::ostream& out_;
  std::ostream& errors_;
  std::ostream& analyses_;  // `out`, or `errors` when the pictures go to `out`
  std::vector<SheetSentence> sheet_;
  bool first_ = true;
  int number_ = 0;  // of the sentence in hand, counted from 1
  bool allRecognised_ = true;
  bool pictureFault_ = false;
  bool fault_ = false;
};

}  // namespace querval
