// What the report, the grammar and the drawing ask of one sentence word,
// answered once per word and pass.
#pragma once

#include <array>
#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

struct WordFacts {
  bool nominalForm = false;                   // isNominalForm
  bool modifierForm = false;                  // isModifierForm
  bool verbForm = false;                      // isVerbForm
  std::array<bool, kCategoryCount> stored{};  // lookupWord finds the word itself, by category

  bool isStored(WordCategory category) const { return stored[static_cast<int>(category)]; }
};

WordFacts factsOf(const Vocabulary& vocabulary, std::string_view word);

}  // namespace querval
