#include "syntax/sentence_syntax.h"

#include <memory>
#include <span>

#include "console/console.h"
#include "syntax/arena_copy.h"
#include "syntax/drawable_search.h"

namespace querval {
namespace {

// Room for the largest parse of a typed line and its drawing's nodes.
constexpr std::size_t kAttemptBlock = 64 * 1024;

// A deep copy of a labelled tree into the arena; its texts are the labels'
// constants and the sentence's words, which outlive it.
const LabelNode* copyLabels(const LabelNode& node, std::pmr::memory_resource& arena) {
  const auto children = arenaArray<const LabelNode*>(arena, node.children.size());
  for (std::size_t i = 0; i < node.children.size(); ++i) children[i] = copyLabels(*node.children[i], arena);
  const std::span<const LabelNode* const> copied{children, node.children.size()};
  LabelNode copy = node;
  copy.children = copied;
  return copyToArena(arena, copy);
}

}  // namespace

DrawnParse drawFirstLabelledParse(Console& console, const SentenceWords& sentence, std::string_view text,
                                  std::pmr::memory_resource& arena) {
  constexpr int kRowStep = 4;
  constexpr int kOriginRow = 0;
  // Each parse offered and its drawing's nodes live in this scratch memory,
  // which is given back when the drawing refuses the parse; only the parse
  // that is drawn is copied into the arena. So a sentence with many refused
  // parses takes no more memory than its largest one. Giving it back inside
  // the callback is safe because the search keeps nothing there: it builds
  // its readings on the stack and never reads a parse it has handed on (a
  // refusal's answer is only a count).
  // Kept from one attempt to the next, and from one sentence to the next
  // (one block a thread, as sentences are analysed side by side), and not
  // cleared: a parse writes whatever it reads there first.
  thread_local const auto firstBlock = std::make_unique_for_overwrite<std::byte[]>(kAttemptBlock);
  std::pmr::monotonic_buffer_resource attempt{firstBlock.get(), kAttemptBlock, std::pmr::new_delete_resource()};
  DrawnParse drawn;
  const SearchEnd end = DrawableSearch(sentence, attempt).run([&](const Parse& parse) {
    const TreeDrawing tree = drawTree(console, kRowStep, kOriginRow, *parse.columns, *parse.words, text, attempt);
    if (!tree) {
      attempt.release();
      return tree;
    }
    drawn = {copyParse(parse, arena).words, copyLabels(*tree.labels, arena)};
    return tree;
  });
  drawn.end = end;
  return drawn;
}

}  // namespace querval
