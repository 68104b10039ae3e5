#include "syntax/drawable_search.h"

#include <cassert>
#include <optional>

#include "syntax/drawability.h"

// The analysis draws the first parse, in the grammar's order, that the
// drawing accepts, and the parses it refuses before it leave
// their cells on the screen. Handing the drawing every parse in turn repeats
// the same refusals many times over; the analysis's search leaves out exactly
// the parses whose drawing cannot change the screen:
//
// - The drawing accepts a parse when it can draw its predicate (a subject can
//   always be drawn, if only as nothing). Whether it can draw a phrase
//   depends on the phrase's shape and on whether it can draw the phrase's
//   child (`drawability`), so the rules can be asked for results the drawing
//   can draw (a RuleNeed, rule_need.h) and can tell early that an alternative
//   gives none; a rule, position and need found to have no such result is
//   remembered (the rules report it through RuleTracker). So
//   the first drawable predicate after a subject is found without handing
//   on the others, and it is known at once where a drawable predicate starts.
// - What a refused parse writes is what its subject's rules write, each in
//   turn, and the drawing says how many of the parse's first nodes that
//   depends on. Every later parse with the same first nodes that the drawing
//   refuses writes the same cells over again, which changes nothing. So
//   after a refusal the search goes on below the last rule that decided one
//   of those nodes looking only for a subject that a drawable predicate
//   follows; when that rule tries its next alternative, the skipping ends.
// - For each subject, only its first parse (drawing it or refusing it with
//   the subject's cells) and, when that is refused, its first parse with a
//   drawable predicate are handed on: the parses in between write what the
//   first one wrote.
// - An alternative that would yield exactly the results of an earlier one of
//   the same rule (a determiner that is both a modifier and a preposition, a
//   link word read alone as a modifier and again as a proper name) is
//   skipped: the drawing refused all of those results already, and the same
//   refusals once more write the same cells in the same order.
// The tests compare the screen, cell by cell, with the literal search's.

namespace querval {

DrawableSearch::DrawableSearch(const SentenceWords& sentence, std::pmr::memory_resource& arena,
                               std::uint64_t stepBudget)
    // Unpruned, the rules are searched plainly and every parse handed on.
    : grammar_(sentence, arena, stepBudget, Grammar::prunes(sentence) ? this : nullptr) {}

SearchEnd DrawableSearch::run(ParseDrawing draw) {
  bool stopped = false;
  if (!grammar_.pruned()) {
    stopped = grammar_.parseSentence([&](const Parse& parse) { return static_cast<bool>(draw(parse)); });
  } else {
    subjectEnds_ = grammar_.subjectEnds();
    subjectGoal_ = subjectEnds_;
    failures_.assign(grammar_.positions(), {});
    path_.reserve(4 * (grammar_.positions() + 1));
    stopped = grammar_.parseSubject(subjectGoal_, RuleNeed::every(true),
                                    [&](const NounPhrasePair& subject, Position afterSubject) {
                                      return drawWithSubject(subject, afterSubject, draw);
                                    });
  }
  if (grammar_.budgetSpent()) return SearchEnd::budgetSpent;
  return stopped ? SearchEnd::accepted : SearchEnd::exhausted;
}

// The parses with this subject, in order, are the same subject with each
// predicate from here. The drawing draws the first whose predicate it can
// draw; those before it are refused, each leaving what the first one left.
bool DrawableSearch::drawWithSubject(const NounPhrasePair& subject, Position afterSubject, ParseDrawing draw) {
  assert(drawability(shapeOf(*subject.words), NounPhraseRole::subject) == Drawability::always);
  TreeDrawing drawing;
  if (!skipping_) {
    if (!drawFirstPredicate(subject, afterSubject, RuleNeed::every(true), draw, drawing)) return grammar_.budgetSpent();
    if (drawing) return true;
    if (!predicateDrawableFrom(afterSubject)) {
      skipParsesThatWriteTheSame(drawing.nodesRead);
      return grammar_.budgetSpent();
    }
  }
  // While skipping, the subject agrees with the last refused parse on all
  // that its refusal wrote, and a drawable predicate follows it.
  const bool handedOn = drawFirstPredicate(subject, afterSubject, RuleNeed::drawable(true), draw, drawing);
  assert(!handedOn || drawing);
  return (handedOn && drawing) || grammar_.budgetSpent();
}

bool DrawableSearch::drawFirstPredicate(const NounPhrasePair& subject, Position afterSubject, const RuleNeed& need,
                                        ParseDrawing draw, TreeDrawing& drawing) {
  bool handedOn = false;
  const NodeIndex predicate = kSubjectNode + nodesIn(*subject.words);
  grammar_.parsePredicate(afterSubject, need, predicate, [&](const VerbPhrasePair& verbPhrase, Position) {
    const std::optional<Parse> parse = grammar_.handOn(subject, verbPhrase);
    if (!parse) return true;
    drawing = draw(*parse);
    handedOn = true;
    return true;
  });
  return handedOn;
}

bool DrawableSearch::predicateDrawableFrom(Position at) {
  if (!predicatesKnown_[at]) {
    predicatesKnown_.set(at);
    const bool found =
        grammar_.parsePredicate(at, RuleNeed::drawable(true), 0, [](const VerbPhrasePair&, Position) { return true; });
    predicatesDrawable_.set(at, found && !grammar_.budgetSpent());
  }
  return predicatesDrawable_[at];
}

// The parses after the refused one that have the same first `nodesRead`
// nodes are those decided below the deepest rule on the path that decides
// one of them, until that rule tries its next alternative. Those that the
// drawing refuses are skipped by asking the subject to end only where a
// drawable predicate follows.
void DrawableSearch::skipParsesThatWriteTheSame(NodeIndex nodesRead) {
  std::size_t deciding = path_.size();  // the rules on the path that decide one of the first nodes
  while (deciding > 0 && path_[deciding - 1] >= nodesRead) --deciding;
  if (deciding == path_.size()) return;  // every later parse differs in one of them
  for (Position at = 0; at < grammar_.positions(); ++at)
    if (subjectEnds_[at] && !predicateDrawableFrom(at)) subjectGoal_.reset(at);
  skipping_ = true;
  skippingEndsAt_ = deciding;
}

void DrawableSearch::stopSkipping() {
  skipping_ = false;
  subjectGoal_ = subjectEnds_;
}

void DrawableSearch::entered(NodeIndex node) { path_.push_back(node); }

// When the rules below the last one that decided a node a refusal read have
// all returned, that rule tries its next alternative, and the next parse
// differs from the refused one in a node it read: the skipping ends.
void DrawableSearch::left() {
  path_.pop_back();
  if (skipping_ && path_.size() == skippingEndsAt_) stopSkipping();
}

bool DrawableSearch::knownToFail(GrammarRule rule, Position at, const RuleNeed& need) const {
  return failures_[at][rule][need.code()];
}

void DrawableSearch::foundNone(GrammarRule rule, Position at, const RuleNeed& need) {
  failures_[at][rule].set(need.code());
}

}  // namespace querval
