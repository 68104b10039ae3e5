#include "syntax/tree_words.h"

#include "console/console.h"
#include "syntax/tree_colours.h"

namespace querval {

namespace {

// A word node's word views the sentence's own word, which tells which word it is.
template <typename Visit>
void forEachWordOf(const LabelNode& node, const SentenceWords& sentence, const Visit& visit) {
  if (!node.word.empty()) {
    for (std::size_t i = 0; i < sentence.words.size(); ++i)
      if (sentence.shownWord(i).data() == node.word.data()) visit(i, node);
  }
  for (const LabelNode* child : node.children) forEachWordOf(*child, sentence, visit);
}

bool shownAt(const Console& console, int row, int start, std::string_view word) {
  if (start < 0 || start + static_cast<int>(word.size()) > console.windowWidth()) return false;
  const auto cells = console.rowCells(row).subspan(static_cast<std::size_t>(start), word.size());
  for (std::size_t i = 0; i < word.size(); ++i)
    if (cells[i].ch != static_cast<unsigned char>(word[i]) || cells[i].attr != kWordAttr) return false;
  return true;
}

std::optional<ScreenPlace> leftOnScreen(const Console& console, Column column, std::string_view word) {
  const int length = static_cast<int>(word.size());
  // Centred on the left or the right middle, as the word block chooses.
  const int starts[] = {column - (length - 1) / 2, column - length / 2};
  // Row 0 is the root's: it shows the sentence in the words' attribute.
  for (int row = 1; row < console.windowHeight(); ++row)
    for (const int start : starts)
      if (shownAt(console, row, start, word)) return ScreenPlace{row, start};
  return std::nullopt;
}

}  // namespace

std::vector<bool> wordsInTree(const LabelNode& root, const SentenceWords& sentence) {
  std::vector<bool> held(sentence.words.size(), false);
  forEachWordOf(root, sentence, [&](std::size_t i, const LabelNode&) { held[i] = true; });
  return held;
}

std::vector<std::optional<ScreenPlace>> wordPlaces(const Console& console, const LabelNode& root,
                                                   const SentenceWords& sentence) {
  std::vector<std::optional<ScreenPlace>> places(sentence.words.size());
  std::vector<bool> inTree(sentence.words.size(), false);
  forEachWordOf(root, sentence, [&](std::size_t i, const LabelNode& word) {
    places[i] = word.shownAt;
    inTree[i] = true;
  });
  for (std::size_t i = 0; i < places.size(); ++i)
    if (!inTree[i]) places[i] = leftOnScreen(console, sentence.columns[i], sentence.shownWord(i));
  return places;
}

}  // namespace querval
