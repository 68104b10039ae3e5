/*
 * Turns a read sentence into a tree, a word report and a classification, or into a Spanish
 * sentence saying why it was refused. Chunking comes first and supplies the words and roles that
 * the rest depends on. A comparison or a refusal from chunking ends the work early; otherwise the
 * clause step builds the tree, and a tree is what lets classification run.
 */
#include "school/school_analysis.h"

#include <algorithm>

#include "school/knowledge_facts.h"
#include "school/school_chunks.h"
#include "school/school_clause.h"
#include "school/school_knowledge.h"
#include "school/sentence_classification.h"
#include "vocabulary/vocabulary.h"

namespace querval::school {

namespace {

// The role decides first. Only a word in the noun role falls out of the switch, and there the
// word's own readings tell names, nouns, pronouns and determiners apart.
std::string categoryName(const SchoolWordReading& word, Role role) {
  switch (role) {
    case Role::verb: return std::string("verbo");
    case Role::determiner: return std::string("determinante");
    case Role::adjective: return std::string("adjetivo");
    case Role::quantifier:
    case Role::adverb: return std::string("adverbio");
    case Role::preposition: return std::string("preposición");
    case Role::coordinator:
    case Role::subordinator: return std::string("conjunción");
    case Role::relative: return std::string("relativo");
    case Role::clitic: return std::string("pronombre");
    case Role::noun: break;
  }
  if (word.properNoun) return std::string("nombre propio");
  if (word.noun) return std::string("sustantivo");
  if (word.subjectPronoun || word.pronoun || word.questionPronoun) return std::string("pronombre");
  if (word.determiner) return std::string("determinante");
  return std::string("sustantivo");
}

// más ... que, tan ... como: a comparison, beyond a simple sentence.
std::string comparison(const std::vector<SchoolWordReading>& words, const SchoolKnowledge::Facts& facts) {
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t k = i + 1; k < words.size(); ++k)
      for (const auto& correlation : facts.correlations)
        if (correlation.word == words[i].lower && correlation.link == words[k].lower)
          return std::string("no es una oración simple: «") + words[i].written + " ... " + words[k].written +
                 std::string(correlation.consecutive ? "» introduce una consecutiva" : "» es una comparación");
  return {};
}

}  // namespace

SchoolAnalysis analyseSchool(const SchoolSentence& sentence, const Vocabulary& vocabulary,
                             const SchoolKnowledge& knowledge) {
  SchoolAnalysis analysis;
  if (sentence.words.empty()) {
    analysis.refusal = std::string("no hay ninguna palabra que analizar");
    return analysis;
  }
  const auto chunking = chunkSentence(sentence, vocabulary, knowledge.facts());
  // Filled before any refusal is looked at, so a refused sentence still has its word report. The
  // roles are those left after chunking: in "va a cantar" read as one verb group, "a" is reported
  // as a verb too.
  for (std::size_t i = 0; i < chunking.words.size(); ++i)
    analysis.words.push_back(
        {chunking.words[i].written, categoryName(chunking.words[i], chunking.roles[i]), chunking.words[i].guessed});
  // A comparison takes precedence over the chunker's refusal, which would otherwise blame a single
  // link word instead of the pair.
  analysis.refusal = comparison(chunking.words, knowledge.facts());
  if (analysis.refusal.empty()) analysis.refusal = chunking.refusal;
  if (!analysis.refusal.empty()) return analysis;
  auto outcome = analyseClauses(chunking, knowledge.facts());
  analysis.tree = std::move(outcome.tree);
  analysis.refusal = std::move(outcome.refusal);
  if (analysis.tree) analysis.classification = classifySentence(*analysis.tree, sentence, vocabulary, knowledge);
  return analysis;
}

}  // namespace querval::school
