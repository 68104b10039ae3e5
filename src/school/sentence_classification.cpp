/*
 * Splits the tree into clauses, reads each one's verb, and joins the modality, the structure and
 * every clause's properties into one line of text.
 */
#include "school/sentence_classification.h"

#include "school/clause_map.h"
#include "school/clause_properties.h"
#include "school/clause_reading.h"
#include "school/knowledge_facts.h"
#include "school/sentence_modality.h"

namespace querval::school {

std::string classifySentence(const SchoolNode& tree, const SchoolSentence& sentence, const Vocabulary& vocabulary,
                             const SchoolKnowledge& knowledge) {
  const auto& facts = knowledge.facts();
  const VerbLookup lookup(vocabulary, facts);
  const ClauseMap map = mapClauses(tree, sentence, facts);
  std::vector<ClauseReading> readings;
  // One reading per clause in the same order, because sentenceModality and clauseProperties use a
  // single index for both lists.
  for (const TreeClause& clause : map.clauses) readings.push_back(readClause(*clause.node, lookup));
  std::string line = "modalidad=" + sentenceModality(map, readings, sentence, facts);
  line += " | estructura=" + map.structure;
  line += " | oraciones=";
  // The index is needed, not just the clause: clauseProperties finds the clause and its reading by
  // it.
  for (std::size_t c = 0; c < map.clauses.size(); ++c) {
    if (c) line += "; ";
    line += map.clauses[c].name + ": " + clauseProperties(c, map, readings, lookup);
  }
  return line;
}

}  // namespace querval::school
