#include "syntax/grammar.h"

#include <cassert>

#include "console/cp437.h"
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
// The analysis's search. The analysis draws the first parse, in the order
// above, that the drawing accepts, and the parses it refuses before it leave
// their cells on the screen. Handing the drawing every parse in turn repeats
// the same refusals many times over; the analysis's search leaves out exactly
// the parses whose drawing cannot change the screen:
//
// - The drawing accepts a parse when it can draw its predicate (a subject can
//   always be drawn, if only as nothing). Whether it can draw a phrase
//   depends on the phrase's shape and on whether it can draw the phrase's
//   child (`drawability`), so the rules can be asked for results the drawing
//   can draw (a RuleNeed) and can tell early that an alternative gives none; a
//   rule, position and need found to have no such result is remembered. So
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

// Which results of one kind a rule is asked for: none, all of them, or only
// those that the drawing can draw where they stand.
enum class Want : std::uint8_t { nothing, anything, drawable };

// What a rule is asked for, by the kind of its result (each rule's results
// have at most three kinds), and whether its result stands directly under
// the root.
struct RuleNeed {
  std::array<Want, 3> byKind{Want::nothing, Want::nothing, Want::nothing};
  bool underRoot = false;

  template <class Kind>
  Want of(Kind kind) const { return byKind[static_cast<std::size_t>(kind)]; }
  template <class Kind>
  void set(Kind kind, Want want) { byKind[static_cast<std::size_t>(kind)] = want; }

  bool asksDrawable() const {
    for (const Want want : byKind)
      if (want == Want::drawable) return true;
    return false;
  }
  // A number for each need, below 64.
  std::size_t code() const {
    std::size_t value = underRoot;
    for (const Want want : byKind) value = value * 3 + static_cast<std::size_t>(want);
    return value;
  }

  static RuleNeed every(bool underRoot) { return {{Want::anything, Want::anything, Want::anything}, underRoot}; }
  static RuleNeed drawable(bool underRoot) { return {{Want::drawable, Want::drawable, Want::drawable}, underRoot}; }
  static RuleNeed allAs(Want want) { return {{want, want, want}, false}; }
};

// A rule taken up on the current path of the search, from its start until it
// returns, with the node it decides. When it returns while later parses are
// being skipped, the skipping may end.
class Grammar::Frame {
 public:
  Frame(Grammar& grammar, NodeIndex node) : grammar_(grammar) { grammar.path_.push_back(node); }
  ~Frame() {
    grammar_.path_.pop_back();
    if (grammar_.skipping_ && grammar_.path_.size() == grammar_.skippingEndsAt_) grammar_.stopSkipping();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

 private:
  Grammar& grammar_;
};

namespace {

NounPhraseRole roleOf(bool underRoot) { return underRoot ? NounPhraseRole::subject : NounPhraseRole::object; }

// What a phrase asks of its child when it is asked for `want` and the
// drawing's verdict on its shape with that child is `verdict`.
template <class Verdict>
Want childWant(Want want, const Verdict& verdict) {
  if (want != Want::drawable) return want;
  switch (verdict()) {
    case Drawability::always: return Want::anything;
    case Drawability::ifChildDrawn: return Want::drawable;
    case Drawability::never: return Want::nothing;
  }
  return Want::nothing;
}

// Whether a result with no phrase child is taken when it is asked for `want`.
template <class Verdict>
bool takes(Want want, const Verdict& verdict) {
  return want == Want::anything || (want == Want::drawable && verdict() == Drawability::always);
}

// Phrases of each kind as the drawing's verdicts see a child: by its kind.
const Complement& complementOfKind(ComplementKind kind) {
  static const Complement relcl{ComplementKind::relcl, {}, &kNoVerbPhrase<WordLeaf>, nullptr};
  static const Complement apos{ComplementKind::apos, {}, nullptr, &kNoNounPhrase<WordLeaf>};
  switch (kind) {
    case ComplementKind::relcl: return relcl;
    case ComplementKind::apos: return apos;
    case ComplementKind::none: break;
  }
  return kNoComplement<WordLeaf>;
}

const VerbPhrase& verbPhraseOfKind(VerbPhraseKind kind) {
  static const VerbPhrase verb{VerbPhraseKind::verb, {}, nullptr};
  static const VerbPhrase verbp{VerbPhraseKind::verbp, {}, &kNoNounPhrase<WordLeaf>};
  switch (kind) {
    case VerbPhraseKind::verb: return verb;
    case VerbPhraseKind::verbp: return verbp;
    case VerbPhraseKind::none: break;
  }
  return kNoVerbPhrase<WordLeaf>;
}

constexpr std::array<ComplementKind, 3> kComplementKinds = {ComplementKind::none, ComplementKind::relcl,
                                                            ComplementKind::apos};
constexpr std::array<VerbPhraseKind, 3> kVerbPhraseKinds = {VerbPhraseKind::none, VerbPhraseKind::verb,
                                                            VerbPhraseKind::verbp};

// What a phrase asks of its phrase child, by the child's kind.

RuleNeed complementNeed(const RuleNeed& need, const DeterminerPair& determiner, WordLeaf nucleus) {
  RuleNeed child;
  for (const ComplementKind kind : kComplementKinds) {
    const NounPhrase shape{NounPhraseKind::nounp, determiner.words, nucleus, &complementOfKind(kind)};
    child.set(kind, childWant(need.of(NounPhraseKind::nounp), [&] { return drawability(shape, roleOf(need.underRoot)); }));
  }
  return child;
}

RuleNeed clauseNeed(const RuleNeed& need, WordLeaf link) {
  RuleNeed child;
  for (const VerbPhraseKind kind : kVerbPhraseKinds) {
    const Complement shape{ComplementKind::relcl, link, &verbPhraseOfKind(kind), nullptr};
    child.set(kind, childWant(need.of(ComplementKind::relcl), [&] { return drawability(shape); }));
  }
  return child;
}

RuleNeed prepositionObjectNeed(const RuleNeed& need, WordLeaf link) {
  const Complement shape{ComplementKind::apos, link, nullptr, &kNoNounPhrase<WordLeaf>};
  return RuleNeed::allAs(childWant(need.of(ComplementKind::apos), [&] { return drawability(shape); }));
}

RuleNeed verbObjectNeed(const RuleNeed& need, WordLeaf verb) {
  const VerbPhrase shape{VerbPhraseKind::verbp, verb, &kNoNounPhrase<WordLeaf>};
  return RuleNeed::allAs(childWant(need.of(VerbPhraseKind::verbp), [&] { return drawability(shape, need.underRoot); }));
}

// A link word alone is a relative clause whose clause is `none`, taken as the
// verb phrase rule would take an empty clause.
bool takesLinkAlone(const RuleNeed& need, WordLeaf link) {
  const Want clause = clauseNeed(need, link).of(VerbPhraseKind::none);
  return takes(clause, [] { return drawability(kNoVerbPhrase<WordLeaf>, false); });
}

}  // namespace

Grammar::Grammar(const SentenceWords& sentence, std::pmr::memory_resource& arena, std::uint64_t stepBudget)
    : sentence_(sentence),
      arena_(arena),
      nodes_(sentence),
      pruned_(sentence.words.size() < kMaxPositions),
      handOverSteps_(kStepsPerWordHandedOn * (sentence.words.size() + 1)),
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
  const auto after = [&](Position at, Rule rule) -> const Positions& { return reach_[at + 1][rule]; };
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

bool Grammar::canReach(Rule rule, Position at, const Positions& goal) const {
  return !pruned_ || (reach_[at][rule] & goal).any();
}

Grammar::Positions Grammar::startsReaching(Rule rule, const Positions& goal) const {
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

// --- The two searches ----------------------------------------------------------

bool Grammar::parseSentence(ParseContinuation onParse) {
  skipRepeats_ = false;
  const Positions subjectEnds = startsReaching(verbPhraseRule, allWords_);
  return parseNounPhrase(0, subjectEnds, RuleNeed::every(true), kSubjectNode,
                         [&](const NounPhrasePair& subject, Position afterSubject) {
    const NodeIndex predicate = kSubjectNode + nodesIn(*subject.words);
    return parseVerbPhrase(afterSubject, allWords_, RuleNeed::every(true), predicate,
                           [&](const VerbPhrasePair& verbPhrase, Position afterPredicate) {
      return isEmptyList(afterPredicate) &&
             (!spend(handOverSteps_) || onParse(copyParse(nodes_.sent(subject, verbPhrase).pair(), arena_)));
    });
  });
}

bool Grammar::parseSentenceForDrawing(ParseDrawing draw) {
  if (!pruned_) return parseSentence([&](const Parse& parse) { return static_cast<bool>(draw(parse)); });
  skipRepeats_ = true;
  subjectEnds_ = startsReaching(verbPhraseRule, allWords_);
  subjectGoal_ = subjectEnds_;
  failures_.assign(sentence_.words.size() + 1, {});
  path_.reserve(4 * (sentence_.words.size() + 2));
  return parseNounPhrase(0, subjectGoal_, RuleNeed::every(true), kSubjectNode,
                         [&](const NounPhrasePair& subject, Position afterSubject) {
    return drawWithSubject(subject, afterSubject, draw);
  });
}

// The parses with this subject, in order, are the same subject with each
// predicate from here. The drawing draws the first whose predicate it can
// draw; those before it are refused, each leaving what the first one left.
bool Grammar::drawWithSubject(const NounPhrasePair& subject, Position afterSubject, ParseDrawing draw) {
  assert(drawability(*subject.words, NounPhraseRole::subject) == Drawability::always);
  TreeDrawing drawing;
  if (!skipping_) {
    if (!drawFirstPredicate(subject, afterSubject, RuleNeed::every(true), draw, drawing)) return budgetSpent_;
    if (drawing) return true;
    if (!predicateDrawableFrom(afterSubject)) {
      skipParsesThatWriteTheSame(drawing.nodesRead);
      return budgetSpent_;
    }
  }
  // While skipping, the subject agrees with the last refused parse on all
  // that its refusal wrote, and a drawable predicate follows it.
  const bool handedOn = drawFirstPredicate(subject, afterSubject, RuleNeed::drawable(true), draw, drawing);
  assert(!handedOn || drawing);
  return (handedOn && drawing) || budgetSpent_;
}

bool Grammar::drawFirstPredicate(const NounPhrasePair& subject, Position afterSubject, const RuleNeed& need,
                                 ParseDrawing draw, TreeDrawing& drawing) {
  bool handedOn = false;
  const NodeIndex predicate = kSubjectNode + nodesIn(*subject.words);
  parseVerbPhrase(afterSubject, allWords_, need, predicate, [&](const VerbPhrasePair& verbPhrase, Position) {
    if (!spend(handOverSteps_)) return true;
    drawing = draw(copyParse(nodes_.sent(subject, verbPhrase).pair(), arena_));
    handedOn = true;
    return true;
  });
  return handedOn;
}

bool Grammar::predicateDrawableFrom(Position at) {
  if (!predicatesKnown_[at]) {
    predicatesKnown_.set(at);
    const bool found = parseVerbPhrase(at, allWords_, RuleNeed::drawable(true), 0, [](const VerbPhrasePair&, Position) {
      return true;
    });
    predicatesDrawable_.set(at, found && !budgetSpent_);
  }
  return predicatesDrawable_[at];
}

// The parses after the refused one that have the same first `nodesRead`
// nodes are those decided below the deepest rule on the path that decides
// one of them, until that rule tries its next alternative. Those that the
// drawing refuses are skipped by asking the subject to end only where a
// drawable predicate follows.
void Grammar::skipParsesThatWriteTheSame(NodeIndex nodesRead) {
  std::size_t deciding = path_.size();  // the rules on the path that decide one of the first nodes
  while (deciding > 0 && path_[deciding - 1] >= nodesRead) --deciding;
  if (deciding == path_.size()) return;  // every later parse differs in one of them
  for (Position at = 0; at < reach_.size(); ++at)
    if (subjectEnds_[at] && !predicateDrawableFrom(at)) subjectGoal_.reset(at);
  skipping_ = true;
  skippingEndsAt_ = deciding;
}

void Grammar::stopSkipping() {
  skipping_ = false;
  subjectGoal_ = subjectEnds_;
}

bool Grammar::knownToFail(Rule rule, Position at, [[maybe_unused]] const Positions& goal, const RuleNeed& need) const {
  if (!need.asksDrawable()) return false;
  assert(&goal == &allWords_);  // the failures remembered are those of predicates
  return failures_[at][rule][need.code()];
}

bool Grammar::remember(Rule rule, Position at, const RuleNeed& need, bool stopped) {
  // In the drawable searches no continuation refuses a result (each rule asks
  // its children for exactly what it takes), so a rule that did not stop the
  // search has no result for that need; the goal is always the end.
  if (!stopped && need.asksDrawable()) failures_[at][rule].set(need.code());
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
  const Frame frame(*this, node);
  const auto none = [&] {
    return drawability(kNoNounPhrase<WordLeaf>, roleOf(need.underRoot));
  };
  return remember(nounPhraseRule, at, need,
                  (need.of(NounPhraseKind::nounp) != Want::nothing &&
                   (parseNounPhraseWithNucleus(at, isNominal, goal, need, node, then) ||
                    parseNounPhraseWithNucleus(at, isModifier, goal, need, node, then))) ||
                      (ends(at, goal) && takes(need.of(NounPhraseKind::none), none) && then(kNoNounPhrasePair, at)));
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
    return parseComplement(nucleus + 1, goal, complementNeed(need, determiner, leaf(nucleus)), complementNodeOf(node),
                           [&](const ComplementPair& complement, Position after) {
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
  const Frame frame(*this, node);
  const bool modifier = wordIs(at, isModifier);
  const bool preposition = wordIs(at, isPreposition) && !repeats(modifier);
  return (modifier && hasWordAfter(at) && ends(at + 1, goal) && then(nodes_.determ(at).pair(), at + 1)) ||
         (preposition && hasWordAfter(at) && ends(at + 1, goal) && then(nodes_.determ(at).pair(), at + 1)) ||
         (ends(at, goal) && then(kNoDeterminerPair, at));
}

bool Grammar::parseComplement(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                              RuleContinuation<ComplementPair> then) {
  if (!spend(1)) return true;
  if (!canReach(complementRule, at, goal) || knownToFail(complementRule, at, goal, need)) return false;
  const Frame frame(*this, node);
  const auto withClause = [&](const VerbPhrasePair& clause, Position after) { return then(nodes_.relcl(at, clause).pair(), after); };
  const auto withObject = [&](const NounPhrasePair& object, Position after) { return then(nodes_.apos(at, object).pair(), after); };
  const auto clause = [&] { return parseVerbPhrase(at + 1, goal, clauseNeed(need, leaf(at)), childNodeOf(node), withClause); };
  const auto object = [&] {
    return parseNounPhrase(at + 1, goal, prepositionObjectNeed(need, leaf(at)), childNodeOf(node), withObject);
  };
  const auto alone = [&] {
    return ends(at + 1, goal) && takesLinkAlone(need, leaf(at)) && then(nodes_.relcl(at, kNoVerbPhrasePair).pair(), at + 1);
  };
  const bool linked = need.of(ComplementKind::relcl) != Want::nothing;
  const bool relative = linked && wordIs(at, isRelative);
  const bool conjunction = linked && wordIs(at, isConjunction) && !repeats(relative);
  const bool preposition = need.of(ComplementKind::apos) != Want::nothing && wordIs(at, isPreposition);
  const bool modifier = linked && wordIs(at, isModifier);
  const bool properName = linked && wordIs(at, isProperName) && !repeats(modifier);
  const bool nominal = linked && wordIs(at, isNominal) && !repeats(modifier || properName);
  return remember(complementRule, at, need,
                  (relative && clause()) || (conjunction && clause()) || (preposition && object()) ||
                      (modifier && alone()) || (properName && alone()) || (nominal && alone()) ||
                      (need.of(ComplementKind::none) != Want::nothing && ends(at, goal) &&
                       then(kNoComplementPair, at)));
}

bool Grammar::parseVerbPhrase(Position at, const Positions& goal, const RuleNeed& need, NodeIndex node,
                              RuleContinuation<VerbPhrasePair> then) {
  if (!spend(1)) return true;
  if (!canReach(verbPhraseRule, at, goal) || knownToFail(verbPhraseRule, at, goal, need)) return false;
  const Frame frame(*this, node);
  const bool verb = wordIs(at, isVerb);
  const auto verbAlone = [&] { return drawability(verbPhraseOfKind(VerbPhraseKind::verb), need.underRoot); };
  const auto none = [&] { return drawability(kNoVerbPhrase<WordLeaf>, need.underRoot); };
  return remember(verbPhraseRule, at, need,
                  (verb && ends(at + 1, goal) && takes(need.of(VerbPhraseKind::verb), verbAlone) &&
                   then(nodes_.verb(at).pair(), at + 1)) ||
                      (verb && need.of(VerbPhraseKind::verbp) != Want::nothing &&
                       parseNounPhrase(at + 1, goal, verbObjectNeed(need, leaf(at)), childNodeOf(node),
                                       [&](const NounPhrasePair& object, Position after) {
                                         return then(nodes_.verbp(at, object).pair(), after);
                                       })) ||
                      (ends(at, goal) && takes(need.of(VerbPhraseKind::none), none) && then(kNoVerbPhrasePair, at)));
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

// --- The searches as the program uses them --------------------------------------------

SearchEnd searchParses(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse,
                       std::uint64_t stepBudget) {
  Grammar grammar(sentence, arena, stepBudget);
  if (grammar.parseSentence(onParse)) return grammar.budgetSpent() ? SearchEnd::budgetSpent : SearchEnd::accepted;
  return SearchEnd::exhausted;
}

bool forEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse) {
  return searchParses(sentence, arena, onParse) == SearchEnd::accepted;
}

namespace {

void writeSentenceMessage(Console& console, std::string_view message) {
  console.setAttribute(0x07);
  console.newLine();
  console.beep();
  console.writeText(message);
  console.writeText("\n");
  console.writeText("      (F8 para editar la antigua frase) <<"_cp437);
  console.writeText("\n");
}

void writeTooAmbiguous(Console& console) {
  writeSentenceMessage(console, "  >> FRASE DEMASIADO AMBIGUA PARA ANALIZARLA  << "_cp437);
}

}  // namespace

void writeNotRecognised(Console& console) {
  writeSentenceMessage(console, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437);
}

bool parseSentence(Console& console, const SentenceWords& sentence, std::pmr::memory_resource& arena,
                   ParseDrawing draw) {
  Grammar grammar(sentence, arena);
  const bool stopped = grammar.parseSentenceForDrawing(draw);
  if (stopped && !grammar.budgetSpent()) return true;
  if (grammar.budgetSpent())
    writeTooAmbiguous(console);
  else
    writeNotRecognised(console);
  return false;
}

}  // namespace querval
