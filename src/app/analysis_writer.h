// The writing of the command line's analyses: the analyses, their pictures
// and the problems, in the order of the sentences, and the outcome.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/analyser_pool.h"
#include "app/text_analysis_request.h"
#include "console/cp437.h"
#include "system/file_error.h"

namespace querval {

// Writes the analyses, the pictures and the problems in the order of the
// sentences and keeps the outcome.
class AnalysisWriter {
 public:
  // `numberDigits`: of the pictures' numbers, 0 for none (pictureNumberDigits()).
  AnalysisWriter(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
                 const TextAnalysisRequest& request, int numberDigits, std::ostream& out, std::ostream& errors)
      : analysers_(vocabulary, knowledge, request),
        pictures_(request.pictures),
        numberDigits_(numberDigits),
        out_(out),
        errors_(errors),
        analyses_(request.pictures.usesStandardOutput() ? errors : out) {}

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
  bool finish() { return !analysers_.parallel() || (handOn() && write(analysers_.take())); }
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
    if (!analysers_.parallel()) analyses_.flush();  // each analysis appears as soon as it is made
    if (analysis.drawn) writePictures(analysis.pictures);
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
  bool first_ = true;
  int number_ = 0;  // of the sentence in hand, counted from 1
  bool allRecognised_ = true;
  bool pictureFault_ = false;
  bool fault_ = false;
};

}  // namespace querval
