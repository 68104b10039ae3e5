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
// The search below yields every complete parse in that order, stopped by a
// budget of steps counted the same way on every run. Other searches can run
// on the same rules with goals and needs of their own, followed by a
// RuleTracker (the analysis's, drawable_search.h).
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
#include <optional>
#include <vector>

#include "analysis/sentence.h"
#include "syntax/function_ref.h"
#include "syntax/node_builder.h"
#include "syntax/parse_tree.h"

namespace querval {

template <class Result>
using RuleContinuation = FunctionRef<bool(const Result&, Position)>;
using ParseContinuation = FunctionRef<bool(const Parse&)>;

// Steps a search may take: one per rule taken up, and for each complete parse
// handed on a few per word of the sentence (the caller's work on it). No line
// of ordinary words comes near it (those of the starter vocabulary take a
// few thousand at most); it stops lines built to defeat the analysis's
// search well within a second.
inline constexpr std::uint64_t kSearchStepBudget = 5'000'000;
inline constexpr std::uint64_t kStepsPerWordHandedOn = 4;

struct RuleNeed;

// How a search ended.
enum class SearchEnd {
  accepted,     // the continuation accepted a parse
  exhausted,    // every complete parse was handed on and refused (or there was none)
  budgetSpent,  // the step budget ran out first
};

// The rules, as a search that follows them names them.
enum GrammarRule : std::uint8_t { nounPhraseRule, complementRule, verbPhraseRule, determinerRule, kGrammarRules };

// Follows the rules as they run, for a search of its own on them: each rule
// taken up, with the number of the node it decides, until it returns; and,
// for needs that ask for drawable results, the rules known to have none at a
// position and those found to have none. The rules then also skip an
// alternative that would yield exactly the results of an earlier one of the
// same rule, which such a search has had already.
class RuleTracker {
 public:
  virtual void entered(NodeIndex node) = 0;
  virtual void left() = 0;
  virtual bool knownToFail(GrammarRule rule, Position at, const RuleNeed& need) const = 0;
  virtual void foundNone(GrammarRule rule, Position at, const RuleNeed& need) = 0;

 protected:
  ~RuleTracker() = default;
};

class Grammar {
 public:
  // A set of positions, 0 to the number of words, for every sentence the
  // program analyses. Longer word lists (which no line can give) are
  // searched without pruning.
  static constexpr std::size_t kMaxPositions = kMaxSentenceWords + 1;
  using Positions = std::bitset<kMaxPositions>;

  // The sentence's words, columns and facts must have the same length.
  Grammar(const SentenceWords& sentence, std::pmr::memory_resource& arena, std::uint64_t stepBudget = kSearchStepBudget,
          RuleTracker* tracker = nullptr);

  // Each complete parse of all the words, in order.
  bool parseSentence(ParseContinuation onParse);
  // Each result of the rule, in order, whether or not the sentence can be
  // completed after it.
  bool parseDeterminer(Position at, RuleContinuation<DeterminerPair> then);
  bool parseComplement(Position at, RuleContinuation<ComplementPair> then);
  bool isEmptyList(Position at) const;

  // True once a search stopped because its budget ran out.
  bool budgetSpent() const { return budgetSpent_; }
  std::uint64_t stepsTaken() const { return stepsTaken_; }

  // For a search of its own on the rules. Whether the rules are pruned (on
  // a sentence of fewer than kMaxPositions words), and the number of
  // positions.
  static bool prunes(const SentenceWords& sentence) { return sentence.words.size() < kMaxPositions; }
  bool pruned() const { return pruned_; }
  std::size_t positions() const { return sentence_.words.size() + 1; }
  // The positions where a subject can end with a predicate that ends the
  // sentence after it.
  Positions subjectEnds() const;
  // The subject from the first word, ending in `goal`, and a predicate from
  // `at` to the end of the sentence that decides `node`: the results that
  // `need` asks for, in order.
  bool parseSubject(const Positions& goal, const RuleNeed& need, RuleContinuation<NounPhrasePair> then);
  bool parsePredicate(Position at, const RuleNeed& need, NodeIndex node, RuleContinuation<VerbPhrasePair> then);
  // The parse of the subject and the predicate, copied into the arena, with
  // the steps of handing it on counted; nothing when the budget ran out.
  std::optional<Parse> handOn(const NounPhrasePair& subject, const VerbPhrasePair& predicate);

 private:
  // For each rule, the positions where one of its results starting here ends.
  using Reach = std::array<Positions, kGrammarRules>;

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

  // What the tracker is told: a rule taken up, and a rule returning with
  // whether it stopped the search.
  void enter(NodeIndex node);
  bool leave(bool stopped);
  bool knownToFail(GrammarRule rule, Position at, const Positions& goal, const RuleNeed& need) const;
  bool remember(GrammarRule rule, Position at, const RuleNeed& need, bool stopped);

  void computeReach();
  // Whether a result of the rule starting at `at` can end in `goal`.
  bool canReach(GrammarRule rule, Position at, const Positions& goal) const;
  // The positions from which a result of the rule can end in `goal`.
  Positions startsReaching(GrammarRule rule, const Positions& goal) const;
  Positions everyPosition() const;
  // Whether a result ending at `at` ends in the goal.
  bool ends(Position at, const Positions& goal) const;
  // Counts `steps` against the budget; false once it has run out.
  bool spend(std::uint64_t steps);
  // With a tracker, an alternative that would yield exactly the results of
  // an earlier one of the same rule is skipped.
  bool repeats(bool earlierAlternativeTaken) const { return tracker_ && earlierAlternativeTaken; }

  bool wordIs(Position at, bool (*test)(const WordFacts&)) const;
  bool hasWordAfter(Position at) const { return at + 1 < sentence_.words.size(); }
  WordLeaf leaf(Position at) const { return {&sentence_, at}; }

  const SentenceWords& sentence_;
  std::pmr::memory_resource& arena_;
  const NodeBuilder nodes_;
  const bool pruned_;
  const std::uint64_t handOverSteps_;
  RuleTracker* const tracker_;
  std::vector<Reach> reach_;  // by start position, 0 to the number of words
  Positions allWords_;        // the end of the sentence
  std::uint64_t stepsLeft_;
  std::uint64_t stepsTaken_ = 0;
  bool budgetSpent_ = false;
};

}  // namespace querval
