#include "analysis/known_word.h"

#include <array>

#include "analysis/word_forms.h"

namespace querval {

namespace {

using WordRule = bool (*)(const Vocabulary&, std::string_view);

template <WordCategory category>
bool isStoredIn(const Vocabulary& vocabulary, std::string_view word) {
  return vocabulary.contains(category, word);
}

// The known-word rules in their order of trial.
constexpr std::array<WordRule, 6> kKnownWordRules = {
    isNominalForm,
    isModifierForm,
    isStoredIn<WordCategory::rel>,
    isVerbForm,
    isStoredIn<WordCategory::conjunc>,
    isStoredIn<WordCategory::prepos>,
};

}  // namespace

bool isKnownWord(const Vocabulary& vocabulary, std::string_view word) {
  for (WordRule rule : kKnownWordRules)
    if (rule(vocabulary, word)) return true;
  return false;
}

}  // namespace querval
