/*
 * Checks a pupil's tree against each accepted tree of a key and keeps the one that gives the best
 * mark. The words have to agree before two trees are compared, since mistakes and guessed flags
 * refer to words by position. The overload with a classification line builds on the result for the
 * trees, adds its own mistakes and works out the mark again. The rest converts between the school
 * analysis's nodes and the checker's trees, in both directions.
 */
#include "checker/analysis_check.h"

#include <algorithm>

#include "checker/classification_check.h"
#include "checker/decisive_tests.h"
#include "checker/inflected_forms.h"
#include "checker/tree_comparison.h"
#include "school/school_analysis.h"
#include "school/sentence_classification.h"

namespace querval::checker {

namespace {

// Copies the tree and, in the same walk, appends one flag for each word, a node's own words before
// those of its children. Words under the label SO stay in the tree but add no flag, so they do not
// shift the positions of the words after them.
AnalysisTree utf8Tree(const school::SchoolNode& node, std::vector<bool>& guessed) {
  AnalysisTree tree{node.label, {}, {}};
  for (std::size_t i = 0; i < node.words.size(); ++i) {
    tree.words.push_back(node.words[i]);
    // A flag list shorter than the words counts as not guessed for the rest: two words with the
    // flags {true} give true, false.
    if (node.label != "SO") guessed.push_back(i < node.guessed.size() && node.guessed[i]);
  }
  for (const school::SchoolNode& child : node.children) tree.children.push_back(utf8Tree(child, guessed));
  return tree;
}

// The common length is compared first, so a differing word is reported before a missing one: "el
// perro" against "el gato come" names word 2, not the lack of "come". Once the loop has passed,
// the shorter size is the index of the first missing or extra word.
std::optional<std::string> wordsProblem(const std::vector<std::string>& pupil, const std::vector<std::string>& key) {
  for (std::size_t i = 0; i < std::min(pupil.size(), key.size()); ++i)
    if (pupil[i] != key[i])
      return "la palabra " + std::to_string(i + 1) + " de la frase es «" + key[i] + "» y el análisis pone «" +
             pupil[i] + "»";
  if (pupil.size() < key.size()) return "al análisis le faltan palabras de la frase desde «" + key[pupil.size()] + "»";
  if (pupil.size() > key.size()) return "el análisis tiene palabras de más desde «" + pupil[key.size()] + "»";
  return std::nullopt;
}

// The flags are all false, one for each word, because an AnalysisTree does not record guesses.
school::SchoolNode schoolNodeOf(const AnalysisTree& tree) {
  school::SchoolNode node{tree.label, tree.words, {}, std::vector<bool>(tree.words.size(), false)};
  for (const AnalysisTree& child : tree.children) node.children.push_back(schoolNodeOf(child));
  return node;
}

// The range is half open, so a mistake with begin equal to end touches no word. Positions beyond
// the flags are ignored, and an empty list gives false.
bool onGuessedWord(const Mistake& mistake, const std::vector<bool>& guessed) {
  for (std::size_t i = mistake.begin; i < mistake.end && i < guessed.size(); ++i)
    if (guessed[i]) return true;
  return false;
}

}  // namespace

// The key has a single accepted tree, so its classification, if given, sits at the same index 0.
// An empty one is left out, which makes the overload with a classification line skip that check.
AnalysisKey keyOfSchoolAnalysis(const school::SchoolNode& tree, std::string classification) {
  AnalysisKey key;
  key.vouched = false;
  key.accepted.push_back(utf8Tree(tree, key.guessed));
  if (!classification.empty()) key.classifications.push_back(std::move(classification));
  return key;
}

std::string classificationOf(const AnalysisTree& tree, const school::SchoolSentence& sentence,
                             const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge) {
  return school::classifySentence(schoolNodeOf(tree), sentence, vocabulary, knowledge);
}

// More points win, then fewer mistakes, then the earlier analysis: with 8 points each, 2 mistakes
// beat 3, and a full tie keeps the first.
std::variant<CheckedAnalysis, std::string> checkAnalysis(const AnalysisTree& pupil, const AnalysisKey& key,
                                                         const InflectedForms& forms, const MarkCriteria& criteria) {
  const std::vector<std::string> pupilWords = wordsOf(pupil);
  std::optional<CheckedAnalysis> best;
  std::optional<std::string> problem;
  for (std::size_t k = 0; k < key.accepted.size(); ++k) {
    if (auto wrongWords = wordsProblem(pupilWords, wordsOf(key.accepted[k]))) {
      // Kept only in case no accepted analysis has the pupil's words; with several mismatches the
      // last message stands.
      problem = std::move(wrongWords);
      continue;
    }
    CheckedAnalysis checked;
    checked.keyUsed = k;
    checked.mistakes = compareAnalyses(pupil, key.accepted[k]);
    // Set before markOf, which therefore receives mistakes that already carry the flag.
    for (Mistake& mistake : checked.mistakes) mistake.toCheck = !key.vouched && onGuessedWord(mistake, key.guessed);
    checked.mark = markOf(checked.mistakes, criteria);
    if (!best || checked.mark.points > best->mark.points ||
        (checked.mark.points == best->mark.points && checked.mistakes.size() < best->mistakes.size()))
      best = std::move(checked);
  }
  if (!best) return problem.value_or("la clave no tiene ningún análisis de la frase");
  // Built once the choice is made, because the tests depend on the accepted tree the mistakes were
  // found against.
  const DecisiveTests tests(key.accepted[best->keyUsed], forms, forms.marksOf(key.sentence));
  for (Mistake& mistake : best->mistakes) mistake.test = tests.testFor(mistake);
  return std::move(*best);
}

std::variant<CheckedAnalysis, std::string> checkAnalysis(const AnalysisTree& pupil,
                                                         std::string_view pupilClassification, const AnalysisKey& key,
                                                         const InflectedForms& forms, const MarkCriteria& criteria) {
  auto result = checkAnalysis(pupil, key, forms, criteria);
  // Points into `result`, so the mistakes and the mark changed through it are what the function
  // returns.
  auto* checked = std::get_if<CheckedAnalysis>(&result);
  // The analysis was chosen by its tree alone. If the key has no line for it, the pupil's line is
  // not even read, and an unreadable one gives no message.
  if (checked == nullptr || checked->keyUsed >= key.classifications.size()) return result;
  auto pupilLine = readClassificationLine(pupilClassification);
  if (auto* problem = std::get_if<std::string>(&pupilLine)) return "la clasificación no se puede leer: " + *problem;
  auto keyLine = readClassificationLine(key.classifications[checked->keyUsed]);
  if (auto* problem = std::get_if<std::string>(&keyLine))
    return "la clasificación de la clave no se puede leer: " + *problem;
  // A classification describes the whole sentence, so one guessed word anywhere makes each of
  // these mistakes one to check, unlike the tree's mistakes, which look only at their own words.
  const bool guessedAny = std::find(key.guessed.begin(), key.guessed.end(), true) != key.guessed.end();
  for (Mistake& mistake :
       compareClassifications(std::get<ClassificationLine>(pupilLine), std::get<ClassificationLine>(keyLine),
                              key.accepted[checked->keyUsed], forms)) {
    mistake.toCheck = !key.vouched && guessedAny;
    checked->mistakes.push_back(std::move(mistake));
  }
  // The first mark counted the tree's mistakes alone, so it is worked out again over the full
  // list.
  checked->mark = markOf(checked->mistakes, criteria);
  return result;
}

}  // namespace querval::checker
