/*
 * Keeps a pupil's nested boxes over a sentence as one tree, root_, changed in place. Cursor and
 * mark give a span of words; adding looks for the box that is to hold the new one (holderOf),
 * moves the siblings that belong inside into it and inserts it in sentence order, while removing
 * hands the children back to the holder. A change that succeeds leaves a copy of the earlier tree
 * on undo_; a refused one leaves the tree alone. treeOf writes the boxes as the trees that the
 * checker and the box layout take.
 */
#include "shell/pupil_analysis.h"

#include <algorithm>
#include <array>

namespace querval {

namespace {

constexpr std::string_view kSentence = "O";
constexpr std::string_view kOmittedSubject = "SO";
constexpr std::array<std::string_view, 5> kPhraseKinds = {"SN", "SV", "SAdj", "SAdv", "SP"};

bool isOmittedSubject(const PupilBox& box) { return box.label == kOmittedSubject; }

bool holds(const PupilBox& box, std::size_t begin, std::size_t end) { return box.begin <= begin && end <= box.end; }
bool within(const PupilBox& box, std::size_t begin, std::size_t end) { return begin <= box.begin && box.end <= end; }
bool apart(const PupilBox& box, std::size_t begin, std::size_t end) { return box.end <= begin || end <= box.begin; }

// Children in sentence order, an omitted subject before the box that starts
// where it stands.
void insertInOrder(std::vector<PupilBox>& boxes, PupilBox box) {
  const auto at = std::find_if(boxes.begin(), boxes.end(), [&](const PupilBox& other) {
    return other.begin > box.begin || (other.begin == box.begin && !isOmittedSubject(other));
  });
  boxes.insert(at, std::move(box));
}

// The box a new one over [begin, end) goes into, or why there is none. An
// omitted subject stops beside a box over exactly its words.
struct Holder {
  // Null when the place is refused, with the reason in `placing`. It points into the tree, so it
  // holds only until the vectors it lies in change.
  PupilBox* box = nullptr;
  Placing placing = Placing::placed;
};

// Goes down one level a round: a child that holds the span becomes the holder, and its children
// are searched next. The span must have at least one word. Children wholly inside it are passed
// over and left to the caller.
Holder holderOf(PupilBox& sentence, std::size_t begin, std::size_t end, bool wordLevel, bool besideSameWords) {
  PupilBox* holder = &sentence;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (PupilBox& child : holder->children) {
      if (isOmittedSubject(child) || apart(child, begin, end)) continue;
      const bool same = child.begin == begin && child.end == end;
      // Staying at this level is what puts a phrase around a word-level part: with N over [1, 2),
      // an SN over [1, 2) gets N's holder, and addBox then moves N into the SN.
      if (same && (besideSameWords || (isWordLevelLabel(child.label) && !wordLevel))) continue;
      if (same && wordLevel && isWordLevelLabel(child.label)) return {nullptr, Placing::sameWordPart};
      if (holds(child, begin, end)) {
        if (isWordLevelLabel(child.label)) return {nullptr, Placing::insideAWordPart};
        holder = &child;
        deeper = true;
        break;
      }
      // The child shares words with the span without holding it, so it must lie within it or the
      // two cross: a child over [0, 2) and the span [1, 3) share only word 1.
      if (!within(child, begin, end)) return {nullptr, Placing::crossesABox};
    }
  }
  return {holder, Placing::placed};
}

// Words [begin, end) of a box, those in no box of it each alone in a part
// with no label, as the analysis tree `Tree` writes them.
template <typename Tree>
Tree treeOf(const PupilBox& box, const std::vector<std::string>& words) {
  Tree tree;
  tree.label = box.label;
  // Tested before the word-level case, which "SO" would also meet: its span is empty and its text
  // comes from `omitted`.
  if (isOmittedSubject(box)) {
    tree.words.push_back(box.omitted);
    return tree;
  }
  if (box.children.empty() && isWordLevelLabel(box.label)) {
    tree.words.assign(words.begin() + static_cast<std::ptrdiff_t>(box.begin),
                      words.begin() + static_cast<std::ptrdiff_t>(box.end));
    return tree;
  }
  // The first word not yet written. For a box over [0, 4) with one child over [1, 3), word 0 goes
  // out alone, then the child, then word 3 alone.
  std::size_t next = box.begin;
  const auto unboxedUpTo = [&](std::size_t end) {
    for (; next < end; ++next) {
      Tree word;
      word.words.push_back(words[next]);
      tree.children.push_back(std::move(word));
    }
  };
  for (const PupilBox& child : box.children) {
    unboxedUpTo(child.begin);
    tree.children.push_back(treeOf<Tree>(child, words));
    next = std::max(next, child.end);
  }
  unboxedUpTo(box.end);
  return tree;
}

void collectWithoutPart(const PupilBox& box, std::vector<bool>& inPart) {
  if (isWordLevelLabel(box.label))
    for (std::size_t i = box.begin; i < box.end; ++i) inPart[i] = true;
  for (const PupilBox& child : box.children) collectWithoutPart(child, inPart);
}

// The innermost box over exactly [begin, end), as its holder and its place there.
std::pair<PupilBox*, std::size_t> innermostOver(PupilBox& box, std::size_t begin, std::size_t end) {
  // Boxes over the same words can nest, so a match here gives way to a deeper one. The box passed
  // in is not compared itself, so removeBox cannot take away the whole sentence's box.
  std::pair<PupilBox*, std::size_t> found{nullptr, 0};
  for (std::size_t i = 0; i < box.children.size(); ++i) {
    PupilBox& child = box.children[i];
    if (isOmittedSubject(child) || !holds(child, begin, end)) continue;
    if (child.begin == begin && child.end == end) found = {&box, i};
    if (const auto inner = innermostOver(child, begin, end); inner.first != nullptr) return inner;
  }
  return found;
}

// The omitted subject standing before word `begin` in the innermost box that has one there.
std::pair<PupilBox*, std::size_t> omittedSubjectAt(PupilBox& box, std::size_t begin) {
  for (std::size_t i = 0; i < box.children.size(); ++i) {
    PupilBox& child = box.children[i];
    if (isOmittedSubject(child) && child.begin == begin) return {&box, i};
    if (!isOmittedSubject(child) && holds(child, begin, begin + 1))
      if (const auto inner = omittedSubjectAt(child, begin); inner.first != nullptr) return inner;
  }
  return {nullptr, 0};
}

}  // namespace

// Decided by exclusion: "N" and "CD" pass, "CD:SN" fails for its colon, and a label unknown here
// counts as word-level.
bool isWordLevelLabel(std::string_view label) {
  return label.find(':') == std::string_view::npos && label != kSentence && !label.starts_with("PS") &&
         std::find(kPhraseKinds.begin(), kPhraseKinds.end(), label) == kPhraseKinds.end();
}

PupilAnalysis::PupilAnalysis(std::vector<std::string> words) : words_(std::move(words)) {
  root_.label = std::string(kSentence);
  root_.end = words_.size();
}

// Mark and cursor may stand in either order, and both their words count: mark 4 and cursor 2 give
// [2, 5). A sentence with no words still gives [0, 1), so addBox and addOmittedSubject test for
// that first.
std::size_t PupilAnalysis::selectionBegin() const { return marking_ ? std::min(mark_, cursor_) : cursor_; }
std::size_t PupilAnalysis::selectionEnd() const { return (marking_ ? std::max(mark_, cursor_) : cursor_) + 1; }

void PupilAnalysis::moveCursor(int words) {
  const auto last = static_cast<long>(words_.empty() ? 0 : words_.size() - 1);
  // Signed, so that a step may pass below zero before it is clamped: cursor 1 moved by -3 gives
  // -2, then 0.
  cursor_ = static_cast<std::size_t>(std::clamp(static_cast<long>(cursor_) + words, 0L, last));
}

void PupilAnalysis::moveCursorTo(std::size_t word) { cursor_ = std::min(word, words_.empty() ? 0 : words_.size() - 1); }

void PupilAnalysis::switchMark() {
  marking_ = !marking_;
  mark_ = cursor_;
}

Placing PupilAnalysis::addBox(std::string_view label) {
  if (words_.empty()) return Placing::crossesABox;
  const std::size_t begin = selectionBegin(), end = selectionEnd();
  const bool wordLevel = isWordLevelLabel(label);
  const Holder holder = holderOf(root_, begin, end, wordLevel, false);
  if (!holder.box) return holder.placing;
  // An omitted subject where the box starts or ends stands beside it.
  const auto inside = [&](const PupilBox& child) {
    return isOmittedSubject(child) ? begin < child.begin && child.begin < end : within(child, begin, end);
  };
  std::vector<PupilBox>& siblings = holder.box->children;
  if (wordLevel && std::any_of(siblings.begin(), siblings.end(), inside)) return Placing::aroundBoxes;
  // Past the last refusal, so each entry stands for a real change. The copy leaves root_ where it
  // is, and the holder's pointer with it.
  undo_.push_back(root_);
  PupilBox box{std::string(label), begin, end, {}, {}};
  std::vector<PupilBox> staying;
  // Both lists keep the sentence order. With boxes over [0, 1), [1, 2) and [2, 3), a new one over
  // [0, 2) takes the first two and is then inserted before the third.
  for (PupilBox& child : siblings) (inside(child) ? box.children : staying).push_back(std::move(child));
  siblings = std::move(staying);
  insertInOrder(siblings, std::move(box));
  marking_ = false;
  return Placing::placed;
}

Placing PupilAnalysis::addOmittedSubject(std::string_view person) {
  if (words_.empty()) return Placing::crossesABox;
  const std::size_t begin = selectionBegin(), end = selectionEnd();
  const Holder holder = holderOf(root_, begin, end, false, true);
  if (!holder.box) return holder.placing;
  undo_.push_back(root_);
  insertInOrder(holder.box->children, PupilBox{std::string(kOmittedSubject), begin, begin, std::string(person), {}});
  marking_ = false;
  return Placing::placed;
}

bool PupilAnalysis::removeBox() {
  const std::size_t begin = selectionBegin(), end = selectionEnd();
  // Copied before the tree is touched, but put on undo_ only once a box has really been removed.
  PupilBox before = root_;
  auto [holder, at] = innermostOver(root_, begin, end);
  if (holder == nullptr) {
    const auto omitted = omittedSubjectAt(root_, begin);
    if (omitted.first == nullptr) return false;
    holder = omitted.first;
    at = omitted.second;
  }
  std::vector<PupilBox>& siblings = holder->children;
  PupilBox removed = std::move(siblings[at]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
  // Spans count the sentence's words, not the holder's, so the children move up a level unchanged.
  for (PupilBox& child : removed.children) insertInOrder(siblings, std::move(child));
  undo_.push_back(std::move(before));
  marking_ = false;
  return true;
}

bool PupilAnalysis::undo() {
  if (undo_.empty()) return false;
  // Only the boxes go back; cursor and mark stay where they are.
  root_ = std::move(undo_.back());
  undo_.pop_back();
  return true;
}

std::vector<std::size_t> PupilAnalysis::wordsWithoutPart() const {
  std::vector<bool> inPart(words_.size(), false);
  collectWithoutPart(root_, inPart);
  std::vector<std::size_t> without;
  for (std::size_t i = 0; i < words_.size(); ++i)
    if (!inPart[i]) without.push_back(i);
  return without;
}

checker::AnalysisTree PupilAnalysis::tree() const { return treeOf<checker::AnalysisTree>(root_, words_); }

school::SchoolNode PupilAnalysis::schoolTree() const { return treeOf<school::SchoolNode>(root_, words_); }

}  // namespace querval
