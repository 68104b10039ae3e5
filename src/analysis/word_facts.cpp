/*
 * Takes a snapshot of what the vocabulary says of one word; words stored afterwards do not change
 * it, so it must follow the unknown-word dialogs.
 */
#include "analysis/word_facts.h"

#include "analysis/word_forms.h"

namespace querval {

WordFacts factsOf(const Vocabulary& vocabulary, std::string_view word) {
  WordFacts facts;
  facts.nominalForm = isNominalForm(vocabulary, word);
  facts.modifierForm = isModifierForm(vocabulary, word);
  facts.verbForm = isVerbForm(vocabulary, word);
  for (WordCategory category : kDeclarationOrder)
    facts.stored[static_cast<int>(category)] = vocabulary.contains(category, word);
  return facts;
}

}  // namespace querval
