// The first step of the school analysis: each word gets one role, and the
// words are grouped into the pieces the clause is made of (noun phrases,
// prepositions, adjective and adverb phrases, verb groups, clitics, links).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "school/knowledge_facts.h"
#include "school/school_sentence.h"
#include "school/school_tree.h"
#include "school/school_word.h"

namespace querval::school {

enum class Role : std::uint8_t {
  determiner,
  noun,
  adjective,
  adverb,
  quantifier,
  preposition,
  coordinator,
  relative,
  clitic,
  verb,
  subordinator
};

enum class ChunkKind : std::uint8_t {
  nounPhrase,
  prepositional,
  adjectival,
  adverbial,
  verbGroup,
  clitic,
  coordinator,
  relative,
  subordinator,  // the Nexo of a subordinate clause
  clause         // a subordinate clause the grammar has built ("PSSust", "PSAdv-causa"...)
};

// How strongly a noun phrase's núcleo asks to be the subject (lower first).
enum class SubjectRank : std::uint8_t { questionWho, noun, otherPronoun, questionWhat };

struct Chunk {
  ChunkKind kind;
  std::size_t first = 0, last = 0;  // the words it covers
  SchoolNode node;  // the phrase without its function ("SN", "SP", "SAdj", "SAdv"), the N of a verb group
  bool commaBefore = false;
  bool colonBefore = false;

  // Noun phrases, and the term of a prepositional phrase.
  Person person;
  std::uint8_t gender = kAnyGender, number = kAnyNumber;
  SubjectRank rank = SubjectRank::noun;
  bool timePhrase = false;  // a noun of time with a determiner: a circumstance without preposition
  bool animate = false;     // a person, collective or animal
  bool hasDeterminer = false;
  bool weatherNoun = false;

  // Prepositional phrases: the preposition (a contraction as its preposition).
  std::string preposition;

  // Adverb phrases.
  bool questionWord = false;
  std::string adverb;

  // Subordinators: the class of the clause they open (knowledge_facts.h,
  // clauseLinks), and whether an infinitive follows.
  std::string linkClass;
  bool infinitiveLink = false;

  // Subordinate clauses: one after a colon that says what the noun before it is.
  bool apposition = false;
  // A comparison's or consequence's: the word of its quantifier (más, tan...).
  std::optional<std::size_t> quantifier;

  // Verb groups.
  std::vector<VerbReading> finite;  // the readings of its first verb (its non-finite ones when `nonFinite`)
  bool nonFinite = false;           // an infinitive or gerund: the verb of a non-finite clause
  std::string lemma;                // the last verb's infinitive, with "se" when the pronoun is in the group
  bool pronominal = false;
  bool causative = false;   // hacer + infinitive: "hace reír al público"
  bool impersonal = false;  // a verb group without subject: "hay que estudiar"

  // Clitics.
  Clitic clitic;
};

struct Chunking {
  std::vector<SchoolWordReading> words;
  std::vector<Role> roles;
  std::vector<Chunk> chunks;
  std::string refusal;  // set when a word already shows the sentence has no analysis
};

Chunking chunkSentence(const SchoolSentence& sentence, const Vocabulary& vocabulary,
                       const SchoolKnowledge::Facts& facts);

// A word-level node.
SchoolNode leaf(std::string label, std::vector<std::string> words, std::vector<bool> guessed);

}  // namespace querval::school
