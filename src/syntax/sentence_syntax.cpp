#include "syntax/sentence_syntax.h"

#include "syntax/grammar.h"

namespace querval {

DrawnParse drawFirstLabelledParse(Console& console, const SentenceWords& sentence, std::string_view text,
                                  std::pmr::memory_resource& arena) {
  constexpr int kRowStep = 4;
  constexpr int kOriginRow = 0;
  DrawnParse drawn;
  parseSentence(console, sentence, arena, [&](const Parse& parse) {
    const LabelNode* labels = drawTree(console, kRowStep, kOriginRow, *parse.columns, *parse.words, text, arena);
    if (!labels) return false;
    drawn = {parse.words, labels};
    return true;
  });
  return drawn;
}

const Sentence* drawFirstParse(Console& console, const SentenceWords& sentence, std::string_view text,
                               std::pmr::memory_resource& arena) {
  return drawFirstLabelledParse(console, sentence, text, arena).parse;
}

}  // namespace querval
