// The analysis of sentences from the command line, from the request to the
// last line written.
#pragma once

#include <iosfwd>
#include <string>

#include "app/text_analysis_request.h"

namespace querval {

namespace school {
struct KnowledgeLoad;
}  // namespace school

// The knowledge file named, or analisis.esc in the vocabulary's folder.
std::string schoolKnowledgeFileOf(const TextAnalysisRequest& request);
// The terms file named, or analisis.ter in the vocabulary's folder when it
// is there; empty for the conventions' own terms.
std::string schoolTermsFileOf(const TextAnalysisRequest& request);
// Why the school analysis cannot be made: the file and the system's reason
// when the file could not be read, otherwise the fault found in it.
std::string knowledgeProblem(const school::KnowledgeLoad& load);

// Loads the vocabulary (and for the school analysis its knowledge file) and
// opens every sentence file (a fault there stops everything before the
// first analysis), then analyses the sentences and
// the lines of the files one at a time, each printed as soon as it is
// analysed. Lines that are empty or only blanks are skipped. Writes the
// analyses to `out`, one blank line between two, and each problem to
// `errors` as "querval: ORIGIN: problem" (ORIGIN "frase 2" or "FILE:LINE").
// The pictures of each drawn tree are written right after its analysis;
// when they go to `out` ("-"), the analyses go to `errors`.
// With more than one job, the lines are analysed by that many threads and
// each is written as soon as the lines before it are, so that the output,
// the messages and the outcome are those of one job; a few lines a thread
// are in flight at most.
// `standardInput` is the descriptor read for "-".
TextAnalysisOutcome runTextAnalysis(const TextAnalysisRequest& request, int standardInput, std::ostream& out,
                                    std::ostream& errors);

}  // namespace querval
