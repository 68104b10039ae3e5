// The analysis's search: the grammar's parses in order, handed to the drawing
// until it accepts one, leaving out only the parses whose drawing cannot
// change the screen. It leaves the screen exactly as handing the drawing
// every parse in order would have, stopped by the same budget of steps.
//
// A parse handed on lives in the arena, as the grammar's do: the search never
// reads it again, so the drawing may release the arena when it refuses one.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "analysis/sentence.h"
#include "syntax/function_ref.h"
#include "syntax/grammar.h"
#include "syntax/parse_tree.h"
#include "syntax/rule_need.h"
#include "syntax/tree_drawing.h"

namespace querval {

// Draws a parse handed on by the analysis's search, or refuses it.
using ParseDrawing = FunctionRef<TreeDrawing(const Parse&)>;

class DrawableSearch final : private RuleTracker {
 public:
  // The sentence's words, columns and facts must have the same length.
  DrawableSearch(const SentenceWords& sentence, std::pmr::memory_resource& arena,
                 std::uint64_t stepBudget = kSearchStepBudget);

  // Hands parses to the drawing until it accepts one. The drawing must be
  // drawTree's, drawn from the origin row 0: the search relies on its
  // refusals and on the `drawability` of phrases agreeing with it.
  SearchEnd run(ParseDrawing draw);

  std::uint64_t stepsTaken() const { return grammar_.stepsTaken(); }

 private:
  using Positions = Grammar::Positions;

  // The parses with one subject.
  bool drawWithSubject(const NounPhrasePair& subject, Position afterSubject, ParseDrawing draw);
  // Hands on the subject with the first predicate that the need asks for;
  // false when there is none or the budget ran out.
  bool drawFirstPredicate(const NounPhrasePair& subject, Position afterSubject, const RuleNeed& need, ParseDrawing draw,
                          TreeDrawing& drawing);
  bool predicateDrawableFrom(Position at);
  void skipParsesThatWriteTheSame(NodeIndex nodesRead);
  void stopSkipping();

  void entered(NodeIndex node) override;
  void left() override;
  bool knownToFail(GrammarRule rule, Position at, const RuleNeed& need) const override;
  void foundNone(GrammarRule rule, Position at, const RuleNeed& need) override;

  Grammar grammar_;
  // The nodes decided on the current path, by the rules taken up in turn.
  std::vector<NodeIndex> path_;
  // Where a subject may end, and where it is asked to end: while parses are
  // skipped, only where a drawable predicate follows. The subject's rule
  // reads the goal as it changes.
  Positions subjectEnds_;
  Positions subjectGoal_;
  // While parses are skipped, the length of the path at which the skipping
  // stops: when the rule that decided the last node read returns.
  bool skipping_ = false;
  std::size_t skippingEndsAt_ = 0;
  // The positions known to start a drawable predicate, of those looked at.
  Positions predicatesKnown_;
  Positions predicatesDrawable_;
  // By position and rule, the needs known to have no result.
  std::vector<std::array<std::bitset<RuleNeed::kNeedCodes>, kGrammarRules>> failures_;
};

}  // namespace querval
