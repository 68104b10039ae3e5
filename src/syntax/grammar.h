// The sentence grammar: a top-down grammar of ordered alternatives, searched
// depth-first, that yields the complete parses of a sentence one at a time.
//
// Every rule takes the position of the first word left and a continuation,
// which it calls once per result, in order: the results of its first
// alternative, then those of its second, and so on; within an alternative the
// earliest step varies slowest. A result is the node pair built (parse tree
// and column tree) and the position after it; it lives only for the call of
// its continuation. A continuation returns true to stop the whole search, and
// a rule returns true when its continuation did.
//
// Two searches run on the rules, both stopped by a budget of steps counted
// the same way on every run. One yields every complete parse in that order.
// The other is the analysis's: it hands the drawing only the parses whose
// drawing can change the screen, until the drawing accepts one, and leaves
// the screen exactly as handing the drawing every parse in order would have.
//
// A parse handed on is copied into the arena first and stays there until the
// caller releases the arena: the search never reads a parse it handed on, nor
// anything else in the arena, so the caller may release it in the callback.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "analysis/sentence.h"
#include "console/console.h"
#include "syntax/function_ref.h"
#include "syntax/node_builder.h"
#include "syntax/parse_tree.h"
#include "syntax/tree_drawing.h"

namespace querval {

template <class Result>
using RuleContinuation = FunctionRef<bool(const Result&, Position)>;
using ParseContinuation = FunctionRef<bool(const Parse&)>;
// Draws a parse handed on by the analysis's search, or refuses it.
using ParseDrawing = FunctionRef<TreeDrawing(const Parse&)>;

// Steps a search may take: one per rule taken up, and for each complete parse
// handed on a few per word of the sentence (the caller's work on it). No line
// of ordinary words comes near it (those of the starter vocabulary take a
// few thousand at most); it stops lines built to defeat the analysis's
// search well within a second.
inline constexpr std::uint64_t kSearchStepBudget = 5'000'000;
inline constexpr std::uint64_t kStepsPerWordHandedOn = 4;

// What a rule is asked for (grammar.cpp).
struct RuleNeed;

// How a search ended.
enum class SearchEnd {
  accepted,      // the continuation accepted a parse
  exhausted,     // every complete parse was handed on and refused (or there was none)
  budgetSpent,   // the step budget ran out first
};

class Grammar {
 public:
  // The sentence's words, columns and facts must have the same length.
  Grammar(const SentenceWords& sentence, std::pmr::memory_resource& arena,
          std::uint64_t stepBudget = kSearchStepBudget);

  // Each complete parse of all the words, in order.
  bool parseSentence(ParseContinuation onParse);
  // The analysis's search: true when the drawing accepted a parse (or the
  // budget ran out). The drawing must be drawTree's, drawn from the origin
  // row 0: the search relies on its refusals and on the `drawability` of
  // phrases agreeing with it.
  bool parseSentenceForDrawing(ParseDrawing draw);
  // Each result of the rule, in order, whether or not the sentence can be
  // completed after it.
  bool parseDeterminer(Position at, RuleContinuation<DeterminerPair> then);
  bool parseComplement(Position at, RuleContinuation<ComplementPair> then);
  bool isEmptyList(Position at) const;

  // True once a search stopped because its budget ran out.
  bool budgetSpent() const { return budgetSpent_; }
  std::uint64_t stepsTaken() const { return stepsTaken_; }

 private:
  // A set of positions, 0 to the number of words, for every sentence the
  // program analyses. Longer word lists (which no line can give) are
  // searched without pruning.
  static constexpr std::size_t kMaxPositions = kMaxSentenceWords + 1;
  using Positions = std::bitset<kMaxPositions>;

  enum Rule { nounPhraseRule, complementRule, verbPhraseRule, determinerRule, kRuleCount };
  // For each rule, the positions where one of its results starting here ends.
  using Reach = std::array<Positions, kRuleCount>;

  class Frame;

  // The rules, yielding only the results that end in `goal` and that `need`
  // asks for; `node` is the number of the node the rule decides.
  bool parseNounPhrase(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                       RuleContinuation<NounPhrasePair> then);
  bool parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&), const Positions& goal,
                                  const RuleNeed& need, NodeIndex node, RuleContinuation<NounPhrasePair> then);
  bool parseDeterminer(Position at, const Positions& goal, NodeIndex node, RuleContinuation<DeterminerPair> then);
  bool parseComplement(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                       RuleContinuation<ComplementPair> then);
  bool parseVerbPhrase(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                       RuleContinuation<VerbPhrasePair> then);

  // The analysis's search, for one subject.
  bool drawWithSubject(const NounPhrasePair& subject, Position afterSubject, ParseDrawing draw);
  // Hands on the subject with the first predicate that the need asks for;
  // false when there is none or the budget ran out.
  bool drawFirstPredicate(const NounPhrasePair& subject, Position afterSubject, const RuleNeed& need,
                          ParseDrawing draw, TreeDrawing& drawing);
  bool predicateDrawableFrom(Position at);
  void skipParsesThatWriteTheSame(NodeIndex nodesRead);
  void stopSkipping();

  // A rule, position and need known to have no result in the drawable
  // searches, and remembering one.
  bool knownToFail(Rule rule, Position at, const Positions& goal, const RuleNeed& need) const;
  bool remember(Rule rule, Position at, const RuleNeed& need, bool stopped);

  void computeReach();
  // Whether a result of the rule starting at `at` can end in `goal`.
  bool canReach(Rule rule, Position at, const Positions& goal) const;
  // The positions from which a result of the rule can end in `goal`.
  Positions startsReaching(Rule rule, const Positions& goal) const;
  Positions everyPosition() const;
  // Whether a result ending at `at` ends in the goal.
  bool ends(Position at, const Positions& goal) const;
  // Counts `steps` against the budget; false once it has run out.
  bool spend(std::uint64_t steps);
  // In the analysis's search, an alternative that would yield exactly the
  // results of an earlier one of the same rule is skipped.
  bool repeats(bool earlierAlternativeTaken) const { return skipRepeats_ && earlierAlternativeTaken; }

  bool wordIs(Position at, bool (*test)(const WordFacts&)) const;
  bool hasWordAfter(Position at) const { return at + 1 < sentence_.words.size(); }
  WordLeaf leaf(Position at) const { return {&sentence_, at}; }

  const SentenceWords& sentence_;
  std::pmr::memory_resource& arena_;
  const NodeBuilder nodes_;
  const bool pruned_;
  const std::uint64_t handOverSteps_;
  std::vector<Reach> reach_;  // by start position, 0 to the number of words
  Positions allWords_;        // the end of the sentence
  std::uint64_t stepsLeft_;
  std::uint64_t stepsTaken_ = 0;
  bool budgetSpent_ = false;
  bool skipRepeats_ = false;

  // The analysis's search: the nodes decided on the current path, by the
  // rules taken up in turn; where a subject may end; and while parses are
  // skipped, the length of the path at which the skipping stops.
  std::vector<NodeIndex> path_;
  Positions subjectEnds_;
  Positions subjectGoal_;
  bool skipping_ = false;
  std::size_t skippingEndsAt_ = 0;
  Positions predicatesKnown_;
  Positions predicatesDrawable_;
  std::vector<std::array<std::bitset<64>, 3>> failures_;  // by position and rule, the needs without result
};

// The pure search: calls onParse with each complete parse in order until it
// returns true or the budget runs out.
SearchEnd searchParses(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse,
                       std::uint64_t stepBudget = kSearchStepBudget);
// The same; true when onParse accepted a parse.
bool forEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse);

// The analysis's search (Grammar::parseSentenceForDrawing): when no parse
// was accepted, writes at the cursor (with a beep) the message that the
// sentence is not recognised, or, when the budget ran out, that it is too
// ambiguous to analyse; then gives false.
bool parseSentence(Console& console, const SentenceWords& sentence, std::pmr::memory_resource& arena,
                   ParseDrawing draw);

// The two-line message for a sentence that is not recognised.
void writeNotRecognised(Console& console);

}  // namespace querval
