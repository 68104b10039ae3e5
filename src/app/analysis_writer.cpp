/*
 * Takes sentences in, has them analysed and writes each result to one of two streams, noting on
 * the way what went wrong for the final outcome. With one job a line goes straight from the
 * analyser to the report; with more it passes through the pool first. Both ways end in the same
 * report, which keeps one running number, one list of sheet sentences and the fault flags. The
 * sheets are made from that list, so they are complete only once everything in flight has been
 * written.
 */
#include "app/analysis_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

#include "console/cp437.h"
#include "pictures/exercise_sheet.h"
#include "system/file_error.h"
#include "system/file_replacement.h"

namespace querval {

namespace {

// Whether someone may be waiting for each analysis: a terminal shows them, or
// the sentences are typed or handed on one by one. Otherwise the analyses
// are written in blocks, which saves a system call per sentence.
bool waitsForEachLine(const TextAnalysisRequest& request) {
  const bool readsInput =
      std::find(request.sentenceFiles.begin(), request.sentenceFiles.end(), "-") != request.sentenceFiles.end();
  struct stat input {};
  // When fstat fails the input counts as no regular file, so each analysis is flushed.
  const bool inputIsFile = fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode);
  return request.toTerminal || (readsInput && !inputIsFile);
}

}  // namespace

// The request's pictures and the terms are held by reference, so both must outlive the writer.
AnalysisWriter::AnalysisWriter(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
                               const school::SchoolTerms& terms, const TextAnalysisRequest& request, int numberDigits,
                               std::ostream& out, std::ostream& errors)
    : analysers_(vocabulary, knowledge, terms, request),
      flushEachLine_(waitsForEachLine(request)),
      pictures_(request.pictures),
      terms_(terms),
      numberDigits_(numberDigits),
      out_(out),
      errors_(errors),
      analyses_(request.pictures.usesStandardOutput() ? errors : out) {}

bool AnalysisWriter::sentence(std::string_view utf8, std::string origin) {
  if (!analysers_.parallel()) return reportLine(analysers_.analyse(utf8), origin);
  return handIn(utf8, std::move(origin), false);
}

bool AnalysisWriter::tooLong(std::string origin) {
  if (!analysers_.parallel()) return report(notRead(tooLongProblem()), origin);
  return handIn({}, std::move(origin), true);
}

// Takes results until none is in flight; only then is the last block flushed.
bool AnalysisWriter::finish() {
  while (analysers_.inFlight())
    if (!writeTaken()) return false;
  analyses_.flush();
  return writing();
}

// The waiting lines go first, so the message about the file stands after their analyses.
bool AnalysisWriter::fileFault(const FileError& error) {
  if (!finish()) return false;
  out_.flush();
  errors_ << "querval: " << shownName(error.path) << ": " << error.reasonText() << "\n";
  errors_.flush();
  fault_ = true;
  return writing();
}

// A stream stays failed once a write fails, so a test here also catches earlier failures.
bool AnalysisWriter::writing() const { return static_cast<bool>(out_) && static_cast<bool>(errors_); }

// Several faults can have happened; the first that matches in this order decides, so a failed
// write hides all the others.
TextAnalysisOutcome AnalysisWriter::outcome() const {
  if (!writing()) return TextAnalysisOutcome::writeFailed;
  if (fault_) return TextAnalysisOutcome::fileFault;
  if (pictureFault_) return TextAnalysisOutcome::pictureNotWritten;
  return allRecognised_ ? TextAnalysisOutcome::allRecognised : TextAnalysisOutcome::someNotRecognised;
}

// The first loop makes room in the pool; the second writes what is already analysed, so results do
// not pile up until finish().
bool AnalysisWriter::handIn(std::string_view utf8, std::string origin, bool tooLong) {
  while (analysers_.full())
    if (!writeTaken()) return false;
  analysers_.handIn(utf8, std::move(origin), tooLong);
  while (analysers_.nextAnalysed())
    if (!writeTaken()) return false;
  return true;
}

bool AnalysisWriter::writeTaken() {
  for (const AnalysedLine& line : analysers_.takeNext())
    if (!reportLine(line.analyses, line.origin)) return false;
  return true;
}

bool AnalysisWriter::reportLine(const std::vector<TextAnalysis>& analyses, const std::string& origin) {
  for (const TextAnalysis& analysis : analyses)
    if (!report(analysis, origin)) return false;
  return true;
}

bool AnalysisWriter::report(const TextAnalysis& analysis, const std::string& origin) {
  // Counted before the problem is looked at, so an unread sentence uses up its number: if the
  // second of three fails, the third still draws picture 3.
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
  // Each analysis appears as soon as it is made, and before its warnings
  // when both streams go to one file.
  if (flushEachLine_ || !analysis.warnings.empty()) analyses_.flush();
  if (analysis.drawn && pictures_.drawsAny()) writePictures(analysis.pictures);
  if (analysis.sheet) {
    sheet_.push_back(*analysis.sheet);
    // The sheet numbers its own sentences without gaps: if only sentences 1 and 3 have a school
    // analysis, they stand on it as 1 and 2.
    sheet_.back().number = static_cast<int>(sheet_.size());
  }
  for (const std::string& warning : analysis.warnings) errors_ << "querval: " << origin << ": " << warning << "\n";
  errors_.flush();
  return writing();
}

void AnalysisWriter::writeSheets() {
  writeSheet(pictures_.sheetFile, SheetKind::exercises);
  writeSheet(pictures_.sheetKeyFile, SheetKind::key);
}

void AnalysisWriter::writeSheet(const std::optional<std::string>& file, SheetKind kind) {
  if (!file) return;
  const SheetFile sheet =
      exerciseSheetFile(sheet_, kind, pictures_.worksheetForm, sheetFormatOf(*file).value_or(SheetFormat::pdf), terms_);
  // Without a drawing there are no bytes worth writing, so the file is left untouched.
  if (!sheet.drawingProblem.empty()) {
    errors_ << "querval: no puedo dibujar PNG ni PDF: " << shownName(sheet.drawingProblem) << "\n";
    pictureFault_ = true;
    return;
  }
  const auto written = writeWholeFile(*file, sheet.bytes);
  if (written) return;
  errors_ << "querval: " << shownName(*file) << ": " << written.error().reasonText() << "\n";
  pictureFault_ = true;
}

void AnalysisWriter::writePictures(const TreePictures& pictures) {
  const auto number = numberDigits_ > 0 ? std::optional<PictureNumber>({number_, numberDigits_}) : std::nullopt;
  if (!writeTreePictures(pictures_, number, pictures, out_, errors_)) pictureFault_ = true;
  out_.flush();
  errors_.flush();
}

}  // namespace querval
