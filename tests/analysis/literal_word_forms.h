// The word tests written the slow, literal way: every pattern and every
// ending tried on every stored word in stored order. The indexed tests must
// answer exactly as these do.
#pragma once

#include <array>
#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval::test_support {

bool literalIsStoredNominal(const Vocabulary& vocabulary, std::string_view word);
bool literalIsNominalForm(const Vocabulary& vocabulary, std::string_view word);
bool literalIsStoredModifier(const Vocabulary& vocabulary, std::string_view word);
bool literalIsModifierForm(const Vocabulary& vocabulary, std::string_view word);
bool literalIsVerbForm(const Vocabulary& vocabulary, std::string_view word);

// The 75 verb endings, in their order of trial.
extern const std::array<std::string_view, 75> kLiteralVerbEndings;

}  // namespace querval::test_support
