#include "checker/tree_comparison.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace querval::checker {

namespace {

// One bracket of a tree with the words it covers, [begin, end).
struct Span {
  std::string label;
  std::size_t begin = 0, end = 0;
  bool wordLevel = false;
  std::string omittedSubject;  // the text of an "SO", which covers no word
  bool matched = false;
};

struct FlatTree {
  std::vector<std::string> words;
  std::vector<Span> spans;
};

void flatten(const AnalysisTree& tree, FlatTree& flat) {
  Span span{tree.label, flat.words.size(), flat.words.size(), tree.children.empty(), {}, false};
  if (tree.label == "SO") {
    for (const std::string& word : tree.words) span.omittedSubject += word;
  } else {
    flat.words.insert(flat.words.end(), tree.words.begin(), tree.words.end());
  }
  const std::size_t at = flat.spans.size();
  flat.spans.push_back(std::move(span));
  for (const AnalysisTree& child : tree.children) flatten(child, flat);
  flat.spans[at].end = flat.words.size();
}

FlatTree flattened(const AnalysisTree& tree) {
  FlatTree flat;
  flatten(tree, flat);
  return flat;
}

std::string_view functionOf(std::string_view label) {
  const auto colon = label.find(':');
  return colon == std::string_view::npos ? std::string_view{} : label.substr(0, colon);
}

std::string_view kindOf(std::string_view label) {
  const auto colon = label.find(':');
  return colon == std::string_view::npos ? label : label.substr(colon + 1);
}

// "O", or a subordinate clause: "Ady:PSAdj", "CD:PSSust", "CC:PSAdv-finalidad".
bool isClause(std::string_view label) { return label == "O" || kindOf(label).starts_with("PS"); }

std::string joined(const std::vector<std::string>& words, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

class Comparison {
 public:
  Comparison(const AnalysisTree& pupil, const AnalysisTree& key) : pupil_(flattened(pupil)), key_(flattened(key)) {}

  std::vector<Mistake> mistakes() {
    matchSameSpans();
    pairOverlappingSpans();
    for (const Span& span : key_.spans)
      if (!span.matched) add(MistakeKind::missing, span, "", label(span), span.label);
    for (const Span& span : pupil_.spans)
      if (!span.matched) add(MistakeKind::extra, span, label(span), "", span.label);
    dropConsequences();
    std::stable_sort(found_.begin(), found_.end(), [](const Mistake& a, const Mistake& b) {
      if (a.end - a.begin != b.end - b.begin) return a.end - a.begin < b.end - b.begin;
      if (a.begin != b.begin) return a.begin < b.begin;
      return a.kind < b.kind;
    });
    return std::move(found_);
  }

 private:
  static std::string label(const Span& span) {
    return span.omittedSubject.empty() ? span.label : span.label + " " + span.omittedSubject;
  }

  static bool sameSpan(const Span& a, const Span& b) {
    return a.begin == b.begin && a.end == b.end && a.wordLevel == b.wordLevel && (a.label == "SO") == (b.label == "SO");
  }

  // Brackets over the same words: the same part, maybe labelled otherwise.
  // A bracket with the very label is taken first, so that a phrase and its
  // only núcleo ([Suj:SN [N Juan]]) pair with their own.
  void matchSameSpans() {
    for (const bool exactLabel : {true, false}) {
      for (Span& key : key_.spans) {
        if (key.matched) continue;
        for (Span& pupil : pupil_.spans) {
          if (pupil.matched || !sameSpan(key, pupil)) continue;
          if (exactLabel && (key.label != pupil.label || key.omittedSubject != pupil.omittedSubject)) continue;
          key.matched = pupil.matched = true;
          if (!exactLabel) relabelled(pupil, key);
          break;
        }
      }
    }
  }

  void relabelled(const Span& pupil, const Span& key) {
    MistakeKind kind = MistakeKind::function;
    if (key.wordLevel) {
      kind = key.label == "N" || pupil.label == "N" ? MistakeKind::nucleus : MistakeKind::function;
      if (key.label == "SO" && pupil.label == "SO") kind = MistakeKind::function;
    } else if (functionOf(key.label) == functionOf(pupil.label)) {
      kind = isClause(key.label) || isClause(pupil.label) ? MistakeKind::clauseKind : MistakeKind::phraseKind;
    } else if (key.label == "O" || pupil.label == "O") {
      kind = MistakeKind::clauseKind;
    }
    add(kind, key, label(pupil), label(key), key.label);
  }

  // Brackets of the same label over overlapping words: one part the pupil
  // bounded otherwise.
  void pairOverlappingSpans() {
    for (Span& key : key_.spans) {
      if (key.matched || key.label == "SO") continue;
      for (Span& pupil : pupil_.spans) {
        if (pupil.matched || pupil.label != key.label || pupil.begin >= key.end || key.begin >= pupil.end) continue;
        key.matched = pupil.matched = true;
        const MistakeKind kind = key.label == "N"      ? MistakeKind::nucleus
                                 : isClause(key.label) ? MistakeKind::clauseBoundary
                                                       : MistakeKind::phraseBoundary;
        Mistake& mistake = add(kind, key, joined(pupil_.words, pupil.begin, pupil.end),
                               joined(key_.words, key.begin, key.end), key.label);
        mistake.pupilBegin = pupil.begin;
        mistake.pupilEnd = pupil.end;
        break;
      }
    }
  }

  // One wrong bound makes the brackets of every part around the moved words
  // wrong; a teacher marks it once. A phrase moved out of its place ("de
  // piratas" as a CC beside the CD instead of a CN inside it) is told on the
  // moved words, and so is a part left out whose words went into another
  // (a missing "en el tejado" inside the CD); otherwise the moved words are
  // told once, on the clause they went in or out of, or else on the
  // smallest part.
  void dropConsequences() {
    std::vector<std::pair<std::size_t, std::size_t>> moved;
    for (const Mistake& mistake : found_)
      if (isBoundary(mistake.kind) || mistake.kind == MistakeKind::nucleus) continue;
      else moved.emplace_back(mistake.begin, mistake.end);
    std::vector<bool> drop(found_.size(), false);
    for (std::size_t i = 0; i < found_.size(); ++i) {
      const Mistake& mistake = found_[i];
      if (mistake.kind == MistakeKind::missing || mistake.kind == MistakeKind::extra) {
        drop[i] = std::any_of(found_.begin(), found_.end(), [&](const Mistake& other) {
          return other.kind == mistake.kind && &other != &mistake && other.begin <= mistake.begin &&
                 mistake.end <= other.end && other.end - other.begin > mistake.end - mistake.begin;
        });
      }
      if (!isBoundary(mistake.kind)) continue;
      const auto difference = differenceOf(mistake);
      if (difference.first == difference.second) continue;
      if (std::find(moved.begin(), moved.end(), difference) != moved.end()) drop[i] = true;
      for (std::size_t j = 0; j < found_.size() && !drop[i]; ++j)
        drop[i] = j != i && isBoundary(found_[j].kind) && differenceOf(found_[j]) == difference &&
                  tellsMovedWordsBetter(found_[j], mistake);
    }
    std::vector<Mistake> kept;
    for (std::size_t i = 0; i < found_.size(); ++i)
      if (!drop[i]) kept.push_back(std::move(found_[i]));
    found_ = std::move(kept);
  }

  static bool isBoundary(MistakeKind kind) {
    return kind == MistakeKind::phraseBoundary || kind == MistakeKind::clauseBoundary;
  }

  static bool tellsMovedWordsBetter(const Mistake& a, const Mistake& b) {
    if ((a.kind == MistakeKind::clauseBoundary) != (b.kind == MistakeKind::clauseBoundary))
      return a.kind == MistakeKind::clauseBoundary;
    if (a.end - a.begin != b.end - b.begin) return a.end - a.begin < b.end - b.begin;
    return a.begin < b.begin;
  }

  // The words one of the two bounds holds and the other does not, when they
  // lie at one end.
  static std::pair<std::size_t, std::size_t> differenceOf(const Mistake& mistake) {
    if (mistake.begin == mistake.pupilBegin) return std::minmax(mistake.end, mistake.pupilEnd);
    if (mistake.end == mistake.pupilEnd) return std::minmax(mistake.begin, mistake.pupilBegin);
    return {0, 0};
  }

  Mistake& add(MistakeKind kind, const Span& span, std::string pupil, std::string key, const std::string& keyLabel) {
    Mistake mistake;
    mistake.kind = kind;
    mistake.begin = mistake.pupilBegin = span.begin;
    mistake.end = mistake.pupilEnd = span.end;
    mistake.words = span.begin < span.end ? joined(key_.words, span.begin, span.end) : span.omittedSubject;
    mistake.pupil = std::move(pupil);
    mistake.key = std::move(key);
    mistake.keyLabel = keyLabel;
    return found_.emplace_back(std::move(mistake));
  }

  FlatTree pupil_, key_;
  std::vector<Mistake> found_;
};

}  // namespace

std::vector<std::string> wordsOf(const AnalysisTree& tree) { return flattened(tree).words; }

std::vector<Mistake> compareAnalyses(const AnalysisTree& pupil, const AnalysisTree& key) {
  return Comparison(pupil, key).mistakes();
}

}  // namespace querval::checker
