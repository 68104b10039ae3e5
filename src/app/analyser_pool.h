// The analysers of the command line, one for each job, and the lines they
// share out among their threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/text_analysis.h"
#include "app/text_analysis_request.h"

namespace querval {

namespace school {
class SchoolKnowledge;
class SchoolTerms;
}  // namespace school

// A line read, its analyses once they are made.
struct AnalysedLine {
  std::string origin;
  std::vector<TextAnalysis> analyses;
};

// One analyser for each job. With one, each line is analysed when it comes
// on the caller's thread. With more, the lines handed in are gathered in
// small groups, which as many threads analyse, each taking the next group
// not yet taken; the groups are taken back in the order they came, while
// later ones are analysed. The groups in flight (handed in, not taken
// back) are few: a small number a thread, and fewer when the analyses
// waiting to be taken hold many bytes, so that the memory does not grow
// with the threads.
class AnalyserPool {
 public:
  // Without knowledge, the program's own analysis; with it, the school
  // analysis, shown in the terms given.
  AnalyserPool(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge, const school::SchoolTerms& terms,
               const TextAnalysisRequest& request);
  ~AnalyserPool();
  AnalyserPool(const AnalyserPool&) = delete;
  AnalyserPool& operator=(const AnalyserPool&) = delete;

  bool parallel() const { return !threads_.empty(); }

  // On the caller's thread.
  std::vector<TextAnalysis> analyse(std::string_view utf8) { return analyseWith(*analysers_.front(), utf8); }

  // True when the oldest group must be taken back before another line is
  // handed in.
  bool full() const;
  // `utf8` is not read when the line is too long.
  void handIn(std::string_view utf8, std::string origin, bool tooLong);
  bool inFlight() const;
  bool nextAnalysed() const;
  // The lines of the oldest group in flight, once analysed; there must be one.
  std::vector<AnalysedLine> takeNext();

 private:
  // Few enough analyses waiting that the memory stays small, enough that a
  // long line's pictures do not hold the threads back.
  static constexpr std::size_t kMaxWaitingBytes = 2 << 20;
  static constexpr std::size_t kGroupsPerThread = 2;
  // A group is large enough that taking it costs the threads little beside
  // its analyses, small enough that long lines' analyses stay few.
  static constexpr std::size_t kGroupLines = 64;
  static constexpr std::size_t kGroupBytes = 2048;

  // A group of lines in flight; its texts keep their room from one group
  // to the next.
  struct Slot {
    std::vector<std::string> texts;  // empty for a line too long
    std::vector<bool> tooLong;
    std::size_t textBytes = 0;
    bool analysed = false;
    std::size_t bytes = 0;  // of the analyses, once made
    std::vector<AnalysedLine> lines;
  };

  void work(std::stop_token stop, SentenceAnalyser& analyser);
  void analyseGroup(SentenceAnalyser& analyser, Slot& slot);
  void publish();  // hands the group that fills to the threads
  std::vector<TextAnalysis> analyseWith(SentenceAnalyser& analyser, std::string_view utf8) const;
  Slot& slotOf(std::size_t sequence) { return slots_[sequence % slots_.size()]; }
  const Slot& slotOf(std::size_t sequence) const { return slots_[sequence % slots_.size()]; }

  const Vocabulary& vocabulary_;
  const school::SchoolKnowledge* knowledge_;
  const school::SchoolTerms& terms_;
  TextReading reading_;
  bool colour_;
  const TreePictureRequest& pictures_;
  std::vector<std::unique_ptr<SentenceAnalyser>> analysers_;
  std::vector<Slot> slots_;  // a ring: group `n` in slot `n % size`; group `handedIn_` fills

  mutable std::mutex mutex_;
  std::condition_variable_any lineHandedIn_;
  std::condition_variable lineAnalysed_;
  std::size_t handedIn_ = 0;      // groups handed to the threads so far
  std::size_t started_ = 0;       // of those, taken by a thread
  std::size_t taken_ = 0;         // taken back
  std::size_t waitingBytes_ = 0;  // of the analyses made and not taken back

  std::vector<std::jthread> threads_;  // last: they stop before what they use goes
};

}  // namespace querval
