#include "syntax/tree_words.h"

#include "syntax/tree_colours.h"

namespace querval {

namespace {

// A word node's word views the sentence's own word, which tells which word it is.
void markWords(const LabelNode& node, const SentenceWords& sentence, std::vector<bool>& held) {
  if (!node.word.empty()) {
    for (std::size_t i = 0; i < sentence.words.size(); ++i)
      if (sentence.shownWord(i).data() == node.word.data()) held[i] = true;
  }
  for (const LabelNode* child : node.children) markWords(*child, sentence, held);
}

bool shownAt(const Console& console, int row, int start, std::string_view word) {
  if (start < 0 || start + static_cast<int>(word.size()) > console.windowWidth()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const Cell cell = console.cellAt(row, start + static_cast<int>(i));
    if (cell.ch != static_cast<unsigned char>(word[i]) || cell.attr != kWordAttr) return false;
  }
  return true;
}

std::optional<ScreenPlace> placeOf(const Console& console, Column column, std::string_view word) {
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
  markWords(root, sentence, held);
  return held;
}

std::vector<std::optional<ScreenPlace>> wordPlaces(const Console& console, const SentenceWords& sentence) {
  std::vector<std::optional<ScreenPlace>> places;
  for (std::size_t i = 0; i < sentence.words.size(); ++i)
    places.push_back(placeOf(console, sentence.columns[i], sentence.shownWord(i)));
  return places;
}

}  // namespace querval
