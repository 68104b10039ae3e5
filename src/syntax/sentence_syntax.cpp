#include "syntax/sentence_syntax.h"

#include "syntax/grammar.h"
#include "syntax/tree_drawing.h"

namespace querval {

const Sentence* drawFirstParse(Console& console, const SentenceWords& sentence, std::string_view text,
                               std::pmr::memory_resource& arena) {
  constexpr int kRowStep = 4;
  constexpr int kOriginRow = 0;
  const Sentence* drawn = nullptr;
  parseSentence(console, sentence, arena, [&](const Parse& parse) {
    if (!drawTree(console, kRowStep, kOriginRow, *parse.columns, *parse.words, text)) return false;
    drawn = parse.words;
    return true;
  });
  return drawn;
}

}  // namespace querval
