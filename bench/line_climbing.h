// The hill climbing of the worst-line searches: a random line of words,
// changed in one place at a time (a word replaced, inserted or deleted) and
// kept while its score does not fall, sideways moves included, so that the
// climb can cross plateaus of equal scores.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace querval {

template <class Word>
class LineClimbing {
 public:
  using Line = std::vector<const Word*>;
  using Clock = std::chrono::steady_clock;

  // `anyWord` draws the next word to try; `fits` says whether a line is
  // still one the search may score.
  LineClimbing(std::mt19937& random, std::function<const Word*()> anyWord, std::function<bool(const Line&)> fits)
      : random_(random), anyWord_(std::move(anyWord)), fits_(std::move(fits)) {}

  // Random words until the next one would not fit.
  Line randomLine() {
    Line line;
    for (;;) {
      line.push_back(anyWord_());
      if (!fits_(line)) break;
    }
    line.pop_back();
    return line;
  }

  // The line changed in one place; nullopt when the change would not fit.
  std::optional<Line> neighbour(Line line) {
    const std::size_t at = line.empty() ? 0 : random_() % line.size();
    switch (line.empty() ? 1 : random_() % 3) {
      case 0: line[at] = anyWord_(); break;
      case 1: line.insert(line.begin() + static_cast<std::ptrdiff_t>(at), anyWord_()); break;
      default: line.erase(line.begin() + static_cast<std::ptrdiff_t>(at)); break;
    }
    if (!fits_(line)) return std::nullopt;
    return line;
  }

  // From `line`, while changes keep helping, until 300 changes in a row
  // have not raised the score or the deadline has passed. `scoreOf` scores
  // a line, `worth` turns a score into the number climbed; `scored` counts
  // the lines scored.
  template <class ScoreOf, class Worth, class Deadline>
  auto climb(Line line, ScoreOf scoreOf, Worth worth, Deadline deadline, long& scored)
      -> std::pair<Line, std::invoke_result_t<ScoreOf, const Line&>> {
    auto score = scoreOf(line);
    for (int stale = 0; stale < 300 && Clock::now() < deadline; ++stale) {
      const auto next = neighbour(line);
      if (!next) continue;
      auto nextScore = scoreOf(*next);
      ++scored;
      if (worth(nextScore) < worth(score)) continue;
      if (worth(nextScore) > worth(score)) stale = 0;
      line = *next;
      score = std::move(nextScore);
    }
    return {std::move(line), std::move(score)};
  }

 private:
  std::mt19937& random_;
  std::function<const Word*()> anyWord_;
  std::function<bool(const Line&)> fits_;
};

}  // namespace querval
