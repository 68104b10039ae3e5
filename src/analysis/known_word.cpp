#include "analysis/known_word.h"

#include "analysis/word_facts.h"

namespace querval {

// From the word's facts, which are found once per word: a text reads the
// same words again and again.
bool isKnownWord(const Vocabulary& vocabulary, std::string_view word) {
  const WordFacts facts = factsOf(vocabulary, word);
  return facts.nominalForm || facts.modifierForm || facts.isStored(WordCategory::rel) || facts.verbForm ||
         facts.isStored(WordCategory::conjunc) || facts.isStored(WordCategory::prepos);
}

}  // namespace querval
