// The word tests of the grammar and the drawing, read from a word's facts:
// the three form tests and exact lookups in single categories.
#pragma once

#include "analysis/word_facts.h"

namespace querval {

inline bool isNominal(const WordFacts& facts) { return facts.nominalForm; }
inline bool isModifier(const WordFacts& facts) { return facts.modifierForm; }
inline bool isVerb(const WordFacts& facts) { return facts.verbForm; }

inline bool isRelative(const WordFacts& facts) { return facts.isStored(WordCategory::rel); }
inline bool isConjunction(const WordFacts& facts) { return facts.isStored(WordCategory::conjunc); }
inline bool isPreposition(const WordFacts& facts) { return facts.isStored(WordCategory::prepos); }
inline bool isProperName(const WordFacts& facts) { return facts.isStored(WordCategory::propio); }
// The stored word only, not a plural.
inline bool isAdjective(const WordFacts& facts) { return facts.isStored(WordCategory::adj); }
inline bool isAdverb(const WordFacts& facts) { return facts.isStored(WordCategory::adv); }

}  // namespace querval
