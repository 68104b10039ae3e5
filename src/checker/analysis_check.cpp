#include "checker/analysis_check.h"

#include <algorithm>

#include "checker/decisive_tests.h"
#include "checker/tree_comparison.h"
#include "school/school_analysis.h"

namespace querval::checker {

namespace {

AnalysisTree utf8Tree(const school::SchoolNode& node, std::vector<bool>& guessed) {
  AnalysisTree tree{node.label, {}, {}};
  for (std::size_t i = 0; i < node.words.size(); ++i) {
    tree.words.push_back(node.words[i]);
    if (node.label != "SO") guessed.push_back(i < node.guessed.size() && node.guessed[i]);
  }
  for (const school::SchoolNode& child : node.children) tree.children.push_back(utf8Tree(child, guessed));
  return tree;
}

std::optional<std::string> wordsProblem(const std::vector<std::string>& pupil, const std::vector<std::string>& key) {
  for (std::size_t i = 0; i < std::min(pupil.size(), key.size()); ++i)
    if (pupil[i] != key[i])
      return "la palabra " + std::to_string(i + 1) + " de la frase es «" + key[i] + "» y el análisis pone «" +
             pupil[i] + "»";
  if (pupil.size() < key.size()) return "al análisis le faltan palabras de la frase desde «" + key[pupil.size()] + "»";
  if (pupil.size() > key.size()) return "el análisis tiene palabras de más desde «" + pupil[key.size()] + "»";
  return std::nullopt;
}

bool onGuessedWord(const Mistake& mistake, const std::vector<bool>& guessed) {
  for (std::size_t i = mistake.begin; i < mistake.end && i < guessed.size(); ++i)
    if (guessed[i]) return true;
  return false;
}

}  // namespace

AnalysisKey keyOfSchoolAnalysis(const school::SchoolNode& tree) {
  AnalysisKey key;
  key.vouched = false;
  key.accepted.push_back(utf8Tree(tree, key.guessed));
  return key;
}

std::variant<CheckedAnalysis, std::string> checkAnalysis(const AnalysisTree& pupil, const AnalysisKey& key,
                                                         const InflectedForms& forms, const MarkCriteria& criteria) {
  const std::vector<std::string> pupilWords = wordsOf(pupil);
  std::optional<CheckedAnalysis> best;
  std::optional<std::string> problem;
  for (std::size_t k = 0; k < key.accepted.size(); ++k) {
    if (auto wrongWords = wordsProblem(pupilWords, wordsOf(key.accepted[k]))) {
      problem = std::move(wrongWords);
      continue;
    }
    CheckedAnalysis checked;
    checked.keyUsed = k;
    checked.mistakes = compareAnalyses(pupil, key.accepted[k]);
    for (Mistake& mistake : checked.mistakes) mistake.toCheck = !key.vouched && onGuessedWord(mistake, key.guessed);
    checked.mark = markOf(checked.mistakes, criteria);
    if (!best || checked.mark.points > best->mark.points ||
        (checked.mark.points == best->mark.points && checked.mistakes.size() < best->mistakes.size()))
      best = std::move(checked);
  }
  if (!best) return problem.value_or("la clave no tiene ningún análisis de la frase");
  const DecisiveTests tests(key.accepted[best->keyUsed], forms);
  for (Mistake& mistake : best->mistakes) mistake.test = tests.testFor(mistake);
  return std::move(*best);
}

}  // namespace querval::checker
