/*
 * Shares lines out among worker threads and gives their analyses back in the order the lines came.
 * The caller's thread fills a ring of slots through handIn, a worker claims the oldest group not
 * started and analyses it without the lock, and takeNext waits for that group and frees its slot.
 * The counters only grow, with taken_ <= started_ <= handedIn_, and they decide which thread may
 * touch a slot. The caller asks full before each handIn and calls takeNext while inFlight holds;
 * with one job there is no ring, and analyse serves instead.
 */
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
                           const school::SchoolTerms& terms, const TextAnalysisRequest& request)
    : vocabulary_(vocabulary),
      knowledge_(knowledge),
      terms_(terms),
      reading_(request.reading),
      colour_(request.colour),
      pictures_(request.pictures) {
  const unsigned jobs = std::max(request.jobs, 1u);
  for (unsigned i = 0; i < jobs; ++i) analysers_.push_back(std::make_unique<SentenceAnalyser>(vocabulary));
  if (jobs == 1) return;
  slots_.resize(kGroupsPerThread * jobs);
  // The lambda keeps a reference to an element of analysers_, so that vector and slots_ get their
  // final size before the first thread starts.
  for (const auto& analyser : analysers_)
    threads_.emplace_back([this, &analyser](std::stop_token stop) { work(stop, *analyser); });
}

// The threads stop once the group in hand is analysed; the groups not begun
// are left.
AnalyserPool::~AnalyserPool() {
  // All are asked to stop before the first join, so they wind down together.
  for (std::jthread& thread : threads_) thread.request_stop();
}

bool AnalyserPool::full() const {
  if (handedIn_ - taken_ == slots_.size()) return true;  // every slot holds a group in flight
  if (!slotOf(handedIn_).tooLong.empty()) return false;  // the group that fills has room
  // Workers change waitingBytes_, hence the lock; handedIn_ and taken_ change only on the caller's
  // thread.
  const std::lock_guard lock(mutex_);
  return waitingBytes_ >= kMaxWaitingBytes;
}

void AnalyserPool::handIn(std::string_view utf8, std::string origin, bool tooLong) {
  Slot& slot = slotOf(handedIn_);  // taken back already, so no thread reads it
  // tooLong counts the group's lines, since texts may still hold strings of an earlier, longer
  // group.
  const std::size_t at = slot.tooLong.size();
  if (slot.lines.size() <= at) slot.lines.resize(at + 1);
  if (slot.texts.size() <= at) slot.texts.resize(at + 1);
  slot.texts[at].assign(utf8);
  slot.tooLong.push_back(tooLong);
  slot.lines[at].origin = std::move(origin);
  slot.textBytes += utf8.size();
  if (slot.tooLong.size() == kGroupLines || slot.textBytes >= kGroupBytes) publish();
}

void AnalyserPool::publish() {
  {
    // Without the lock, a worker between its test and its sleep could miss the notice.
    const std::lock_guard lock(mutex_);
    ++handedIn_;
  }
  lineHandedIn_.notify_one();
}

bool AnalyserPool::inFlight() const { return parallel() && (taken_ < handedIn_ || !slotOf(handedIn_).tooLong.empty()); }

bool AnalyserPool::nextAnalysed() const {
  const std::lock_guard lock(mutex_);
  return taken_ < handedIn_ && slotOf(taken_).analysed;
}

std::vector<AnalysedLine> AnalyserPool::takeNext() {
  // Publishes the last, partly filled group, which no later line would complete.
  if (taken_ == handedIn_) publish();
  std::unique_lock lock(mutex_);
  Slot& slot = slotOf(taken_);
  lineAnalysed_.wait(lock, [&slot] { return slot.analysed; });
  slot.analysed = false;
  waitingBytes_ -= slot.bytes;
  ++taken_;
  lock.unlock();
  std::vector<AnalysedLine> lines = std::move(slot.lines);
  // A moved-from vector has no specified content, so it is emptied explicitly.
  slot.lines.clear();
  slot.tooLong.clear();
  slot.textBytes = 0;
  return lines;
}

void AnalyserPool::work(std::stop_token stop, SentenceAnalyser& analyser) {
  std::unique_lock lock(mutex_);
  while (lineHandedIn_.wait(lock, stop, [this] { return started_ < handedIn_; }) && !stop.stop_requested()) {
    // Claimed under the lock, so no two threads get the same group.
    Slot& slot = slotOf(started_++);
    lock.unlock();
    analyseGroup(analyser, slot);
    lock.lock();
    slot.analysed = true;
    waitingBytes_ += slot.bytes;
    lineAnalysed_.notify_one();
  }
}

void AnalyserPool::analyseGroup(SentenceAnalyser& analyser, Slot& slot) {
  slot.bytes = 0;
  for (std::size_t i = 0; i < slot.tooLong.size(); ++i) {
    std::vector<TextAnalysis>& analyses = slot.lines[i].analyses;
    analyses = slot.tooLong[i] ? std::vector{notRead(tooLongProblem())} : analyseWith(analyser, slot.texts[i]);
    slot.bytes += bytesOf(analyses);
  }
}

std::vector<TextAnalysis> AnalyserPool::analyseWith(SentenceAnalyser& analyser, std::string_view utf8) const {
  // Knowledge outranks the reading asked for, and this path uses neither the analyser nor the
  // colour.
  if (knowledge_) return analyseSchoolText(vocabulary_, *knowledge_, utf8, pictures_, terms_);
  if (reading_ == TextReading::literal) return {analyser.analyseText(utf8, colour_, pictures_)};
  return analyser.analyseWrittenText(utf8, colour_, pictures_);
}

}  // namespace querval
