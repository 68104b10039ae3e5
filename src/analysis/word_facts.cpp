#include "analysis/word_facts.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "analysis/word_forms.h"

namespace querval {

namespace {

WordFacts foundFacts(const Vocabulary& vocabulary, std::string_view word) {
  WordFacts facts;
  facts.nominalForm = isNominalForm(vocabulary, word);
  facts.modifierForm = isModifierForm(vocabulary, word);
  facts.verbForm = isVerbForm(vocabulary, word);
  for (WordCategory category : kDeclarationOrder)
    facts.stored[static_cast<int>(category)] = vocabulary.contains(category, word);
  return facts;
}

struct WordHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
};

// The facts of the words met lately, for the vocabulary as it stood then.
struct KeptFacts {
  // A text uses far fewer words; a table that reaches it starts afresh.
  static constexpr std::size_t kMaxWords = 16384;

  std::uint64_t stamp = 0;
  std::unordered_map<std::string, WordFacts, WordHash, std::equal_to<>> facts;

  void keepFor(const Vocabulary& vocabulary) {
    if (stamp == vocabulary.contentStamp() && facts.size() < kMaxWords) return;
    facts.clear();
    stamp = vocabulary.contentStamp();
  }
};

}  // namespace

// Sentences use the same words again and again, and finding a word's facts
// takes dozens of lookups (plural patterns, verb endings), so they are
// found once per word. One table per thread, so that analyses running side
// by side share nothing.
WordFacts factsOf(const Vocabulary& vocabulary, std::string_view word) {
  thread_local KeptFacts kept;
  kept.keepFor(vocabulary);
  if (const auto found = kept.facts.find(word); found != kept.facts.end()) return found->second;
  const WordFacts facts = foundFacts(vocabulary, word);
  kept.facts.emplace(word, facts);
  return facts;
}

}  // namespace querval
