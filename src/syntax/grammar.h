// The sentence grammar: a top-down grammar of ordered alternatives, searched
// depth-first, that yields the complete parses of a sentence one at a time.
//
// Every rule takes the position of the first word left and a continuation,
// which it calls once per result, in order: the results of its first
// alternative, then those of its second, and so on; within an alternative the
// earliest step varies slowest. A result is the node pair built (parse tree
// and column tree) and the position after it. A continuation returns true to
// stop the whole search, and a rule returns true when its continuation did.
//
// The search is pruned without changing what it yields. Before it starts,
// the grammar works out for each rule and each position the positions at
// which a result of the rule can end. Each rule is then also given the set of
// positions from which what follows it can still complete the sentence, and
// skips every alternative that cannot end in that set. So every reading the
// search takes up leads to at least one complete parse, a sentence with no
// complete parse is known before any reading is tried, and the complete
// parses come in exactly the order of the plain depth-first search.
//
// The number of complete parses can still grow exponentially with the length
// of a very ambiguous line, and the caller may refuse each of them. So one
// search has a budget of steps: each rule taken up is one step, and each
// complete parse handed on costs a few steps per word (the caller's work on
// it).
// When the budget runs out the search stops, as if no parse were left.
//
// The word tests read each word's facts, answered once per word, so a test
// that holds in several ways holds once. A rule's result lives only for the
// call of its continuation (the search builds its nodes on the stack, so its
// memory does not grow with the number of readings tried); each complete
// parse is copied into the arena before it is handed on, and stays there.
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

namespace querval {

template <class Result>
using RuleContinuation = FunctionRef<bool(const Result&, Position)>;
using ParseContinuation = FunctionRef<bool(const Parse&)>;

// Steps a search may take: far more than any sentence that is not built to
// be ambiguous needs, and well under a second of work.
inline constexpr std::uint64_t kSearchStepBudget = 2'000'000;
// What a complete parse handed on costs, per word of the sentence.
inline constexpr std::uint64_t kStepsPerWordHandedOn = 4;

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
  // Each result of the rule, in order, whether or not the sentence can be
  // completed after it.
  bool parseDeterminer(Position at, RuleContinuation<DeterminerPair> then);
  bool parseComplement(Position at, RuleContinuation<ComplementPair> then);
  bool isEmptyList(Position at) const;

  // True once a search stopped because its budget ran out.
  bool budgetSpent() const { return budgetSpent_; }

 private:
  // A set of positions, 0 to the number of words. Longer word lists (which
  // no typed line can give) are searched without pruning.
  static constexpr std::size_t kMaxPositions = 256;
  using Positions = std::bitset<kMaxPositions>;

  enum Rule { nounPhraseRule, determinerRule, complementRule, verbPhraseRule, kRuleCount };
  // For each rule, the positions where one of its results starting here ends.
  using Reach = std::array<Positions, kRuleCount>;

  // The rules, yielding only results that end in `goal`.
  bool parseNounPhrase(Position at, const Positions& goal, RuleContinuation<NounPhrasePair> then);
  bool parseDeterminer(Position at, const Positions& goal, RuleContinuation<DeterminerPair> then);
  bool parseComplement(Position at, const Positions& goal, RuleContinuation<ComplementPair> then);
  bool parseVerbPhrase(Position at, const Positions& goal, RuleContinuation<VerbPhrasePair> then);
  bool parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&), const Positions& goal,
                                  RuleContinuation<NounPhrasePair> then);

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

  bool wordIs(Position at, bool (*test)(const WordFacts&)) const;
  bool hasWordAfter(Position at) const { return at + 1 < sentence_.words.size(); }


  const SentenceWords& sentence_;
  std::pmr::memory_resource& arena_;
  const NodeBuilder nodes_;
  const bool pruned_;
  std::vector<Reach> reach_;  // by start position, 0 to the number of words
  std::uint64_t stepsLeft_;
  bool budgetSpent_ = false;
};

// The pure search: calls onParse with each complete parse in order until it
// returns true or the budget runs out.
SearchEnd searchParses(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse,
                       std::uint64_t stepBudget = kSearchStepBudget);
// The same; true when onParse accepted a parse.
bool forEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse);

// searchParses for the analysis: when no parse was accepted, writes at the
// cursor (with a beep) the message that the sentence is not recognised, or,
// when the budget ran out, that it is too ambiguous to analyse; then gives
// false.
bool parseSentence(Console& console, const SentenceWords& sentence, std::pmr::memory_resource& arena,
                   ParseContinuation onParse, std::uint64_t stepBudget = kSearchStepBudget);

// The two-line messages for a sentence that is not recognised and for one
// whose search ran out of steps.
void writeNotRecognised(Console& console);
void writeTooAmbiguous(Console& console);

}  // namespace querval
