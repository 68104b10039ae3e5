#include "syntax/sentence_syntax.h"

#include <algorithm>
#include <new>
#include <vector>

#include "syntax/grammar.h"

namespace querval {
namespace {

// Room for the largest parse of a typed line and its drawing's nodes.
constexpr std::size_t kAttemptBlock = 64 * 1024;

// A deep copy of a labelled tree into the arena; its texts are the labels'
// constants and the sentence's words, which outlive it.
const LabelNode* storedLabels(const LabelNode& node, std::pmr::memory_resource& arena) {
  const auto children = static_cast<const LabelNode**>(arena.allocate(
      sizeof(const LabelNode*) * std::max<std::size_t>(node.children.size(), 1), alignof(const LabelNode*)));
  for (std::size_t i = 0; i < node.children.size(); ++i) children[i] = storedLabels(*node.children[i], arena);
  return new (arena.allocate(sizeof(LabelNode), alignof(LabelNode)))
      LabelNode{node.label, node.word, {children, node.children.size()}, node.attr};
}

}  // namespace

DrawnParse drawFirstLabelledParse(Console& console, const SentenceWords& sentence, std::string_view text,
                                  std::pmr::memory_resource& arena) {
  constexpr int kRowStep = 4;
  constexpr int kOriginRow = 0;
  // Each parse offered and its drawing's nodes live in this scratch memory,
  // which is given back when the drawing refuses the parse; only the parse
  // that is drawn is copied into the arena. So a sentence with many refused
  // parses takes no more memory than its largest one.
  std::vector<std::byte> firstBlock(kAttemptBlock);  // kept from one attempt to the next
  std::pmr::monotonic_buffer_resource attempt{firstBlock.data(), firstBlock.size(), std::pmr::new_delete_resource()};
  DrawnParse drawn;
  parseSentence(console, sentence, attempt, [&](const Parse& parse) {
    const LabelNode* labels = drawTree(console, kRowStep, kOriginRow, *parse.columns, *parse.words, text, attempt);
    if (!labels) {
      attempt.release();
      return false;
    }
    drawn = {storedParse(parse, arena).words, storedLabels(*labels, arena)};
    return true;
  });
  return drawn;
}

const Sentence* drawFirstParse(Console& console, const SentenceWords& sentence, std::string_view text,
                               std::pmr::memory_resource& arena) {
  return drawFirstLabelledParse(console, sentence, text, arena).parse;
}

}  // namespace querval
