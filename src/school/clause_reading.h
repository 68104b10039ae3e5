// What the classification of a sentence reads off one clause of the school
// tree: its predicate and its verb (the words of its N, the readings and
// tenses of its first verb, the pronouns written on its last one), its
// subject and its marks of se. Every text is UTF-8.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "school/knowledge_facts.h"
#include "school/school_sentence.h"
#include "school/school_tree.h"

namespace querval {
class Vocabulary;
}

namespace querval::school {

// The word reading's verb forms of a word, for the classification. For a
// word the vocabulary does not hold, the word reading's likeliest guess, or
// none when `guesses` is false.
class VerbLookup {
 public:
  VerbLookup(const Vocabulary& vocabulary, const SchoolKnowledge::Facts& facts)
      : vocabulary_(vocabulary), facts_(facts) {}
  std::vector<VerbReading> verbs(const std::string& lowerWord, bool guesses) const;
  bool preposition(const std::string& lowerWord) const;
  const SchoolKnowledge::Facts& facts() const { return facts_; }

 private:
  struct Word {
    std::vector<VerbReading> verbs;
    bool guessed;
    bool preposition;
  };
  // A word is read once for the sentence, however often the classification asks.
  const Word& word(const std::string& lowerWord) const;

  const Vocabulary& vocabulary_;
  const SchoolKnowledge::Facts& facts_;
  mutable std::unordered_map<std::string, Word> read_;
};

struct ClauseReading {
  const SchoolNode* predicate = nullptr;               // its PV:SV or PN:SV
  bool nominal = false;                                // PN:SV
  std::vector<const SchoolNode*> parts;                // the clause's children and its predicate's
  std::vector<std::string> verbWords;                  // the N's words that are no pronoun, lower case
  std::vector<std::vector<VerbReading>> verbReadings;  // one list per verb word
  std::vector<VerbReading> finite;                     // the first verb word's finite readings
  std::vector<Tense> tenses;                           // the first verb word's tenses
  bool pronounInVerb = false;                          // a pronoun inside the N: a pronominal verb
  std::vector<std::string> attached;                   // the pronouns written on the last verb word, in order
  bool attachedToFinite = false;                       // ... on a finite form: an imperative
  bool subject = false;                                // it has a Suj or an SO
  std::string omitted;                                 // the SO's text, "(tú)"
  const SchoolNode* subjectPhrase = nullptr;           // its Suj
  bool reflexivePassive = false;                       // MP
  bool impersonalSe = false;                           // MI

  bool hasPart(std::string_view function) const;
  // The lemmas of the verb word at that place.
  bool verbIn(std::size_t word, WordList list, const SchoolKnowledge::Facts& facts) const;
};

ClauseReading readClause(const SchoolNode& clause, const VerbLookup& lookup);

}  // namespace querval::school
