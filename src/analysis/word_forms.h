// The word tests: is a sentence word a form of a stored word? One word in,
// yes or no out, no other effect.
//
// Each test derives the few stored words that could explain the word (by
// undoing each plural pattern or stripping each verb ending) and looks them
// up, which gives the same answer as trying the patterns and endings on every
// stored word in turn.
#pragma once

#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

bool isStoredNominal(const Vocabulary& vocabulary, std::string_view word);   // propio, sust, pronom
bool isNominalForm(const Vocabulary& vocabulary, std::string_view word);     // stored, or a plural of one
bool isStoredModifier(const Vocabulary& vocabulary, std::string_view word);  // art, adj, adv
bool isModifierForm(const Vocabulary& vocabulary, std::string_view word);    // stored, or one plus "s"
bool isVerbForm(const Vocabulary& vocabulary, std::string_view word);        // a verb record, or one plus an ending

}  // namespace querval
