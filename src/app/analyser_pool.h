// The analysers of the command line, one for each job, and the batches of
// lines they share out among their threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/text_analysis.h"
#include "app/text_analysis_request.h"

namespace querval {

namespace school {
class SchoolKnowledge;
}

// A line read but not yet analysed.
struct PendingLine {
  std::string utf8;
  std::string origin;
  bool tooLong;
};

// Lines and their analyses, in the same order.
struct AnalysedBatch {
  std::vector<PendingLine> lines;
  std::vector<std::vector<TextAnalysis>> analyses;
};

// One analyser for each job. With one, each line is analysed when it
// comes; with more, a batch of lines is shared out among as many threads,
// each taking the next line not yet taken, while the caller writes the
// batch before it.
class AnalyserPool {
 public:
  // Without knowledge, the program's own analysis; with it, the school analysis.
  AnalyserPool(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
               const TextAnalysisRequest& request);
  ~AnalyserPool() { threads_.clear(); }  // joins them, before the batch they work on goes
  AnalyserPool(const AnalyserPool&) = delete;
  AnalyserPool& operator=(const AnalyserPool&) = delete;

  bool parallel() const { return analysers_.size() > 1; }
  std::size_t batchSize() const { return kBatchPerJob * analysers_.size(); }

  std::vector<TextAnalysis> analyse(std::string_view utf8) { return analyseWith(*analysers_.front(), utf8); }

  // Starts analysing the batch; the one before must have been taken.
  void start(std::vector<PendingLine> lines);

  // The batch started last, once it is analysed; empty when none was.
  AnalysedBatch take();

 private:
  // Enough lines that starting the threads costs nothing beside them, few
  // enough that the output keeps coming.
  static constexpr std::size_t kBatchPerJob = 256;

  std::vector<TextAnalysis> analyseWith(SentenceAnalyser& analyser, std::string_view utf8) const;

  const Vocabulary& vocabulary_;
  const school::SchoolKnowledge* knowledge_;
  TextReading reading_;
  bool colour_;
  const TreePictureRequest& pictures_;
  std::vector<std::unique_ptr<SentenceAnalyser>> analysers_;
  std::vector<std::jthread> threads_;
  AnalysedBatch inFlight_;
  std::atomic<std::size_t> next_ = 0;
};

}  // namespace querval
