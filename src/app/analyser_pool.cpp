#include "app/analyser_pool.h"

#include <algorithm>
#include <utility>

#include "app/school_text_analysis.h"

namespace querval {

AnalyserPool::AnalyserPool(const Vocabulary& vocabulary, const school::SchoolKnowledge* knowledge,
                           const TextAnalysisRequest& request)
    : vocabulary_(vocabulary),
      knowledge_(knowledge),
      reading_(request.reading),
      colour_(request.colour),
      pictures_(request.pictures) {
  for (unsigned i = 0; i < std::max(request.jobs, 1u); ++i)
    analysers_.push_back(std::make_unique<SentenceAnalyser>(vocabulary));
}

// Starts analysing the batch; the one before must have been taken.
void AnalyserPool::start(std::vector<PendingLine> lines) {
  // clang-format off
  inFlight_.analyses.assign(lines.size(), {});
  inFlight_.lines = std::move(lines);
  next_ = 0;
  for (const auto& analyser : analysers_) threads_.emplace_back([this, &analyser] {
    for (std::size_t i; (i = next_++) < inFlight_.lines.size();) {
      const PendingLine& line = inFlight_.lines[i];
      inFlight_.analyses[i] = line.tooLong ? std::vector{notRead(tooLongProblem())} : analyseWith(*analyser, line.utf8);
    }
  });
  // clang-format on
}

// The batch started last, once it is analysed; empty when none was.
AnalysedBatch AnalyserPool::take() {
  threads_.clear();
  return std::exchange(inFlight_, {});
}

std::vector<TextAnalysis> AnalyserPool::analyseWith(SentenceAnalyser& analyser, std::string_view utf8) const {
  if (knowledge_) return analyseSchoolText(vocabulary_, *knowledge_, utf8, pictures_);
  if (reading_ == TextReading::literal) return {analyser.analyseText(utf8, colour_, pictures_)};
  return analyser.analyseWrittenText(utf8, colour_, pictures_);
}

}  // namespace querval
