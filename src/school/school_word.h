// One word of a sentence as the school analysis reads it: every part of
// speech the vocabulary and the knowledge allow for it, with gender, number
// and person where they matter for agreement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "school/knowledge_facts.h"

namespace querval {
class Vocabulary;
}

namespace querval::school {

// Bit sets, as the genders: a word of unknown number has both bits.
inline constexpr std::uint8_t kSingular = 1, kPlural = 2, kAnyNumber = 3;

struct SchoolWordReading {
  std::string written;
  std::string lower;  // lower case, for every lookup but proper names
  bool guessed = false;

  bool determiner = false;
  bool noun = false;  // common noun
  bool properNoun = false;
  bool pronoun = false;         // tonic pronoun other than a subject pronoun (ti, algo, esto...)
  bool subjectPronoun = false;  // yo, tú, él...
  bool adjective = false;
  bool adverb = false;
  bool preposition = false;
  bool coordinator = false;
  bool subordinator = false;
  bool relative = false;
  bool clitic = false;
  bool questionAdverb = false;
  bool questionPronoun = false;
  bool quantifier = false;
  std::uint8_t gender = kAnyGender;
  bool genderListed = false;  // the knowledge names the word's gender, which its ending need not show
  std::uint8_t number = kAnyNumber;
  Person person;  // of a subject pronoun or a clitic
  CliticCase cliticCase = CliticCase::either;
  std::vector<VerbReading> verbs;  // the verb forms the word can be

  bool nominal() const { return noun || properNoun || pronoun || subjectPronoun || questionPronoun; }
  bool finiteVerb() const;
  bool verbOf(VerbForm form) const;
};

SchoolWordReading readSchoolWord(const std::string& written, bool sentenceStart, const Vocabulary& vocabulary,
                                 const SchoolKnowledge::Facts& facts);

// Where its place asks for a verb ("no araña"): the word's verb readings
// guessed from its ending, when it has none; the word is then marked guessed.
void guessVerbReadings(SchoolWordReading& word, const SchoolKnowledge::Facts& facts);

// Whether the list holds the noun, its singular (camiones: camión, veces:
// vez) or, for a feminine in -a, its masculine (abuela: abuelo).
bool listHoldsNoun(const SchoolKnowledge::Facts& facts, WordList list, std::string_view noun);

}  // namespace querval::school
