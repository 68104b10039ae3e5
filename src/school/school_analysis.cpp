#include "school/school_analysis.h"

#include <algorithm>

#include "school/clause_grammar.h"
#include "school/school_chunks.h"
#include "school/school_knowledge.h"
#include "school/sentence_classification.h"
#include "vocabulary/vocabulary.h"

namespace querval::school {

namespace {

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

// Words quoted as someone said them: a sentence inside the sentence.
bool directSpeech(const SchoolSentence& sentence) {
  return std::any_of(sentence.marks.begin(), sentence.marks.end(), [](const SchoolSentence::Mark& mark) {
    return mark.mark == U'"' || mark.mark == U'«' || mark.mark == U'“';
  });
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
  for (std::size_t i = 0; i < chunking.words.size(); ++i)
    analysis.words.push_back(
        {chunking.words[i].written, categoryName(chunking.words[i], chunking.roles[i]), chunking.words[i].guessed});
  analysis.refusal =
      directSpeech(sentence) ? std::string("el estilo directo queda fuera del análisis escolar") : chunking.refusal;
  if (!analysis.refusal.empty()) return analysis;
  auto outcome = analyseClauses(chunking, knowledge.facts());
  analysis.tree = std::move(outcome.tree);
  analysis.refusal = std::move(outcome.refusal);
  if (analysis.tree) analysis.classification = classifySentence(*analysis.tree, sentence, vocabulary, knowledge);
  return analysis;
}

}  // namespace querval::school
