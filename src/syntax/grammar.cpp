#include "syntax/grammar.h"

#include <cassert>

#include "syntax/rule_need.h"
#include "syntax/word_tests.h"

// Pruning. The search is pruned without changing what it yields. Before it
// starts, the grammar works out for each rule and each position the
// positions at which a result of the rule can end. Each rule is then also
// given the set of positions from which what follows it can still complete
// the sentence (its goal), and skips every alternative that cannot end in
// that set. So every reading the search takes up leads to at least one
// complete parse, a sentence with no complete parse is known before any
// reading is tried, and the complete parses come in exactly the order of the
// plain depth-first search.
//
// The budget. The number of complete parses can still grow exponentially
// with the length of a very ambiguous line. So one search has a budget of
// steps: each rule taken up is one step, and each complete parse handed on
// costs a few steps per word (the caller's work on it). When the budget runs
// out the search stops, as if no parse were left.
//
namespace querval {

Grammar::Grammar(const SentenceWords& sentence, std::pmr::memory_resource& arena, std::uint64_t stepBudget,
                 RuleTracker* tracker)
    : sentence_(sentence),
      arena_(arena),
      nodes_(sentence),
      pruned_(prunes(sentence)),
      handOverSteps_(kStepsPerWordHandedOn * (sentence.words.size() + 1)),
      tracker_(tracker),
      stepsLeft_(stepBudget) {
  assert(sentence.columns.size() == sentence.words.size() && sentence.facts.size() == sentence.words.size());
  if (pruned_) {
    computeReach();
    allWords_.set(sentence.words.size());
  }
}

// The same alternatives as the rules below, in the same order, collecting
// where their results end instead of building them. Every rule consumes a
// word before it calls a rule again, so the positions are worked out from
// the last one back to the first.
void Grammar::computeReach() {
  const Position end = sentence_.words.size();
  reach_.assign(end + 1, Reach{});
  const auto after = [&](Position at, GrammarRule rule) -> const Positions& { return reach_[at + 1][rule]; };
  for (Position at = end + 1; at-- > 0;) {
    Reach& here = reach_[at];
    if (!isEmptyList(at)) {
      here[determinerRule].set(at);
      if ((wordIs(at, isModifier) || wordIs(at, isPreposition)) && hasWordAfter(at)) here[determinerRule].set(at + 1);
    }
    for (const auto nucleusTest : {isNominal, isModifier})
      for (Position nucleus = at; nucleus <= at + 1; ++nucleus)
        if (wordIs(nucleus, nucleusTest) && here[determinerRule][nucleus])
          here[nounPhraseRule] |= after(nucleus, complementRule);
    here[nounPhraseRule].set(at);
    if (wordIs(at, isRelative) || wordIs(at, isConjunction)) here[complementRule] |= after(at, verbPhraseRule);
    if (wordIs(at, isPreposition)) here[complementRule] |= after(at, nounPhraseRule);
    if (wordIs(at, isModifier) || wordIs(at, isProperName) || wordIs(at, isNominal)) here[complementRule].set(at + 1);
    here[complementRule].set(at);
    if (wordIs(at, isVerb)) {
      here[verbPhraseRule].set(at + 1);
      here[verbPhraseRule] |= after(at, nounPhraseRule);
    }
    here[verbPhraseRule].set(at);
  }
}

bool Grammar::canReach(GrammarRule rule, Position at, const Positions& goal) const {
  return !pruned_ || (reach_[at][rule] & goal).any();
}

Grammar::Positions Grammar::startsReaching(GrammarRule rule, const Positions& goal) const {
  if (!pruned_) return goal;
  Positions starts;
  for (Position at = 0; at < reach_.size(); ++at)
    if ((reach_[at][rule] & goal).any()) starts.set(at);
  return starts;
}

Grammar::Positions Grammar::everyPosition() const {
  Positions all;
  if (pruned_) all.set();
  return all;
}

bool Grammar::spend(std::uint64_t steps) {
  if (steps > stepsLeft_) {
    stepsTaken_ += stepsLeft_;
    stepsLeft_ = 0;
    budgetSpent_ = true;
    return false;
  }
  stepsLeft_ -= steps;
  stepsTaken_ += steps;
  return true;
}

// --- The search ----------------------------------------------------------------

bool Grammar::parseSentence(ParseContinuation onParse) {
  return parseSubject(subjectEnds(), RuleNeed::every(true), [&](const NounPhrasePair& subject, Position afterSubject) {
    const NodeIndex predicate = kSubjectNode + nodesIn(*subject.words);
    return parsePredicate(afterSubject, RuleNeed::every(true), predicate,
                          [&](const VerbPhrasePair& verbPhrase, Position) {
                            const auto parse = handOn(subject, verbPhrase);
                            return !parse || onParse(*parse);
                          });
  });
}

Grammar::Positions Grammar::subjectEnds() const { return startsReaching(verbPhraseRule, allWords_); }

bool Grammar::parseSubject(const Positions& goal, const RuleNeed& need, RuleContinuation<NounPhrasePair> then) {
  return parseNounPhrase(0, goal, need, kSubjectNode, then);
}

bool Grammar::parsePredicate(Position at, const RuleNeed& need, NodeIndex node, RuleContinuation<VerbPhrasePair> then) {
  return parseVerbPhrase(at, allWords_, need, node, [&](const VerbPhrasePair& verbPhrase, Position after) {
    return isEmptyList(after) && then(verbPhrase, after);
  });
}

std::optional<Parse> Grammar::handOn(const NounPhrasePair& subject, const VerbPhrasePair& predicate) {
  if (!spend(handOverSteps_)) return std::nullopt;
  return copyParse(nodes_.sent(subject, predicate).pair(), arena_);
}

void Grammar::enter(NodeIndex node) {
  if (tracker_) tracker_->entered(node);
}

bool Grammar::leave(bool stopped) {
  if (tracker_) tracker_->left();
  return stopped;
}

bool Grammar::knownToFail(GrammarRule rule, Position at, [[maybe_unused]] const Positions& goal,
                          const RuleNeed& need) const {
  if (!tracker_ || !need.asksDrawable()) return false;
  assert(&goal == &allWords_);  // the failures remembered are those of predicates
  return tracker_->knownToFail(rule, at, need);
}

bool Grammar::remember(GrammarRule rule, Position at, const RuleNeed& need, bool stopped) {
  // In the drawable searches no continuation refuses a result (each rule asks
  // its children for exactly what it takes), so a rule that did not stop the
  // search has no result for that need; the goal is always the end.
  if (!stopped && tracker_ && need.asksDrawable()) tracker_->foundNone(rule, at, need);
  return stopped;
}

// --- The rules -------------------------------------------------------------------

// Each rule starts by giving up when none of its results can end in the goal
// (and by stopping the search when the budget has run out); each alternative
// that ends the rule where it stands checks the goal itself.

bool Grammar::parseNounPhrase(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                              RuleContinuation<NounPhrasePair> then) {
  if (!spend(1)) return true;
  if (!canReach(nounPhraseRule, at, goal) || knownToFail(nounPhraseRule, at, goal, need)) return false;
  enter(node);
  return leave(remember(nounPhraseRule, at, need,
                        (need.of(NounPhraseKind::nounp) != Want::nothing &&
                         (parseNounPhraseWithNucleus(at, isNominal, goal, need, node, then) ||
                          parseNounPhraseWithNucleus(at, isModifier, goal, need, node, then))) ||
                            (ends(at, goal) && takesNoNounPhrase(need) && then(kNoNounPhrasePair, at))));
}

// A determiner, then a nucleus that passes the test, then a complement.
bool Grammar::parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&), const Positions& goal,
                                         const RuleNeed& need, NodeIndex node, RuleContinuation<NounPhrasePair> then) {
  // The determiner must end on a nucleus (the word it starts on or the next)
  // after which a complement can reach the goal.
  Positions nuclei;
  for (Position nucleus = at; nucleus <= at + 1 && pruned_; ++nucleus)
    if (wordIs(nucleus, nucleusTest) && canReach(complementRule, nucleus + 1, goal)) nuclei.set(nucleus);
  return parseDeterminer(at, nuclei, node, [&](const DeterminerPair& determiner, Position nucleus) {
    if (!wordIs(nucleus, nucleusTest)) return false;
    return parseComplement(nucleus + 1, goal, complementNeed(need, *determiner.words, leaf(nucleus)),
                           complementNodeOf(node), [&](const ComplementPair& complement, Position after) {
                             return then(nodes_.nounp(determiner, nucleus, complement).pair(), after);
                           });
  });
}

// The determiner also places the nucleus of its noun phrase, so it counts as
// deciding the noun phrase's node.
bool Grammar::parseDeterminer(Position at, const Positions& goal, NodeIndex node,
                              RuleContinuation<DeterminerPair> then) {
  if (!spend(1)) return true;
  if (isEmptyList(at) || !canReach(determinerRule, at, goal)) return false;
  enter(node);
  const bool modifier = wordIs(at, isModifier);
  const bool preposition = wordIs(at, isPreposition) && !repeats(modifier);
  return leave((modifier && hasWordAfter(at) && ends(at + 1, goal) && then(nodes_.determ(at).pair(), at + 1)) ||
               (preposition && hasWordAfter(at) && ends(at + 1, goal) && then(nodes_.determ(at).pair(), at + 1)) ||
               (ends(at, goal) && then(kNoDeterminerPair, at)));
}

bool Grammar::parseComplement(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                              RuleContinuation<ComplementPair> then) {
  if (!spend(1)) return true;
  if (!canReach(complementRule, at, goal) || knownToFail(complementRule, at, goal, need)) return false;
  enter(node);
  // clang-format off
  const auto withClause = [&](const VerbPhrasePair& clause, Position after) { return then(nodes_.relcl(at, clause).pair(), after); };
  const auto withObject = [&](const NounPhrasePair& object, Position after) { return then(nodes_.apos(at, object).pair(), after); };
  const auto clause = [&] { return parseVerbPhrase(at + 1, goal, clauseNeed(need, leaf(at)), childNodeOf(node), withClause); };
  // clang-format on
  const auto object = [&] {
    return parseNounPhrase(at + 1, goal, prepositionObjectNeed(need, leaf(at)), childNodeOf(node), withObject);
  };
  const auto alone = [&] {
    return ends(at + 1, goal) && takesLinkAlone(need, leaf(at)) &&
           then(nodes_.relcl(at, kNoVerbPhrasePair).pair(), at + 1);
  };
  const bool linked = need.of(ComplementKind::relcl) != Want::nothing;
  const bool relative = linked && wordIs(at, isRelative);
  const bool conjunction = linked && wordIs(at, isConjunction) && !repeats(relative);
  const bool preposition = need.of(ComplementKind::apos) != Want::nothing && wordIs(at, isPreposition);
  const bool modifier = linked && wordIs(at, isModifier);
  const bool properName = linked && wordIs(at, isProperName) && !repeats(modifier);
  const bool nominal = linked && wordIs(at, isNominal) && !repeats(modifier || properName);
  return leave(
      remember(complementRule, at, need,
               (relative && clause()) || (conjunction && clause()) || (preposition && object()) ||
                   (modifier && alone()) || (properName && alone()) || (nominal && alone()) ||
                   (need.of(ComplementKind::none) != Want::nothing && ends(at, goal) && then(kNoComplementPair, at))));
}

bool Grammar::parseVerbPhrase(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                              RuleContinuation<VerbPhrasePair> then) {
  if (!spend(1)) return true;
  if (!canReach(verbPhraseRule, at, goal) || knownToFail(verbPhraseRule, at, goal, need)) return false;
  enter(node);
  const bool verb = wordIs(at, isVerb);
  return leave(remember(verbPhraseRule, at, need,
                        (verb && ends(at + 1, goal) && takesVerbAlone(need) && then(nodes_.verb(at).pair(), at + 1)) ||
                            (verb && need.of(VerbPhraseKind::verbp) != Want::nothing &&
                             parseNounPhrase(at + 1, goal, verbObjectNeed(need), childNodeOf(node),
                                             [&](const NounPhrasePair& object, Position after) {
                                               return then(nodes_.verbp(at, object).pair(), after);
                                             })) ||
                            (ends(at, goal) && takesNoVerbPhrase(need) && then(kNoVerbPhrasePair, at))));
}

bool Grammar::parseDeterminer(Position at, RuleContinuation<DeterminerPair> then) {
  return parseDeterminer(at, everyPosition(), 0, then);
}

bool Grammar::parseComplement(Position at, RuleContinuation<ComplementPair> then) {
  return parseComplement(at, everyPosition(), RuleNeed::every(false), 0, then);
}

bool Grammar::ends(Position at, const Positions& goal) const { return !pruned_ || goal[at]; }

bool Grammar::isEmptyList(Position at) const { return at >= sentence_.words.size(); }

bool Grammar::wordIs(Position at, bool (*test)(const WordFacts&)) const {
  return !isEmptyList(at) && test(sentence_.facts[at]);
}

}  // namespace querval
