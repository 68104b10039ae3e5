// Where the command line's sentences come from: the files of sentences,
// one a line ("-" for standard input), opened before the first analysis.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/text_analysis_request.h"
#include "system/input_file.h"

namespace querval {

class AnalysisWriter;
class Vocabulary;

// A sentence file opened before the first analysis.
struct SentenceFile {
  std::string origin;  // the name in messages
  InputFile file;
};

// Every file named, in order; nothing, once the reason is written to
// `errors`, when one cannot be opened.
std::optional<std::vector<SentenceFile>> openSentenceFiles(const std::vector<std::string>& names, int standardInput,
                                                           std::ostream& errors);

// The number of sentences the arguments hold: a line read as written may
// hold several.
std::size_t sentencesGiven(const Vocabulary& vocabulary, const TextAnalysisRequest& request);

// Analyses the lines of one file that are not blank; false once a write
// failed.
bool analyseLines(SentenceFile& source, AnalysisWriter& writer);

}  // namespace querval
