#include "app/analyser_pool.h"

#include <algorithm>
#include <utility>

#include "app/school_text_analysis.h"

namespace querval {

namespace {

std::size_t bytesOf(const std::vector<TextAnalysis>& analyses) {
  std::size_t bytes = 0;
  for (const TextAnalysis& analysis : analyses) {
    bytes += analysis.output.size() + analysis.problem.size();
    for (const std::string& warning : analysis.warnings) bytes += warning.size();
    const TreePictures& pictures = analysis.pictures;
    bytes += pictures.svg.size() + pictures.latex.size() + pictures.png.size() + pictures.pdf.size();
  }
  return bytes;
}

}  // namespace

AnalyserPool::AnalyserPool(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
                           const TextAnalysisRequest& request)
    : vocabulary_(vocabulary),
      knowledge_(knowledge),
      reading_(request.reading),
      colour_(request.colour),
      pictures_(request.pictures) {
  const unsigned jobs = std::max(request.jobs, 1u);
  for (unsigned i = 0; i < jobs; ++i) analysers_.push_back(std::make_unique<SentenceAnalyser>(vocabulary));
  if (jobs == 1) return;
  slots_.resize(kLinesPerThread * jobs);
  for (const auto& analyser : analysers_)
    threads_.emplace_back([this, &analyser](std::stop_token stop) { work(stop, *analyser); });
}

// The threads stop once the line in hand is analysed; the lines not begun
// are left.
AnalyserPool::~AnalyserPool() {
  for (std::jthread& thread : threads_) thread.request_stop();
}

bool AnalyserPool::full() const {
  const std::lock_guard lock(mutex_);
  return handedIn_ - taken_ == slots_.size() || waitingBytes_ >= kMaxWaitingBytes;
}

void AnalyserPool::handIn(std::string_view utf8, std::string origin, bool tooLong) {
  Slot& slot = slotOf(handedIn_);  // taken back already, so no thread reads it
  slot.utf8.assign(utf8);
  slot.tooLong = tooLong;
  slot.line.origin = std::move(origin);
  {
    const std::lock_guard lock(mutex_);
    ++handedIn_;
  }
  lineHandedIn_.notify_one();
}

bool AnalyserPool::nextAnalysed() const {
  const std::lock_guard lock(mutex_);
  return slotOf(taken_).analysed;
}

AnalysedLine AnalyserPool::takeNext() {
  std::unique_lock lock(mutex_);
  Slot& slot = slotOf(taken_);
  lineAnalysed_.wait(lock, [&slot] { return slot.analysed; });
  slot.analysed = false;
  waitingBytes_ -= slot.bytes;
  ++taken_;
  return std::move(slot.line);
}

void AnalyserPool::work(std::stop_token stop, SentenceAnalyser& analyser) {
  std::unique_lock lock(mutex_);
  while (lineHandedIn_.wait(lock, stop, [this] { return started_ < handedIn_; }) && !stop.stop_requested()) {
    Slot& slot = slotOf(started_++);
    lock.unlock();
    std::vector<TextAnalysis> analyses =
        slot.tooLong ? std::vector{notRead(tooLongProblem())} : analyseWith(analyser, slot.utf8);
    const std::size_t bytes = bytesOf(analyses);
    lock.lock();
    slot.line.analyses = std::move(analyses);
    slot.bytes = bytes;
    slot.analysed = true;
    waitingBytes_ += bytes;
    lineAnalysed_.notify_one();
  }
}

std::vector<TextAnalysis> AnalyserPool::analyseWith(SentenceAnalyser& analyser, std::string_view utf8) const {
  if (knowledge_) return analyseSchoolText(vocabulary_, *knowledge_, utf8, pictures_);
  if (reading_ == TextReading::literal) return {analyser.analyseText(utf8, colour_, pictures_)};
  return analyser.analyseWrittenText(utf8, colour_, pictures_);
}

}  // namespace querval
