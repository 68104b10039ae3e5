#include "syntax/grammar.h"

#include <cassert>

#include "console/cp437.h"
#include "syntax/word_tests.h"

namespace querval {

Grammar::Grammar(const SentenceWords& sentence, std::pmr::memory_resource& arena, std::uint64_t stepBudget)
    : sentence_(sentence), arena_(arena), nodes_(sentence), pruned_(sentence.words.size() < kMaxPositions), stepsLeft_(stepBudget) {
  assert(sentence.columns.size() == sentence.words.size() && sentence.facts.size() == sentence.words.size());
  if (pruned_) computeReach();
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
        if (wordIs(nucleus, nucleusTest) && here[determinerRule][nucleus]) here[nounPhraseRule] |= after(nucleus, complementRule);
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
    stepsLeft_ = 0;
    budgetSpent_ = true;
    return false;
  }
  stepsLeft_ -= steps;
  return true;
}

bool Grammar::parseSentence(ParseContinuation onParse) {
  const Position end = sentence_.words.size();
  Positions allWords;
  if (pruned_) allWords.set(end);
  const Positions subjectEnds = startsReaching(verbPhraseRule, allWords);
  // Copying a parse and drawing it cost about as much as four steps a word.
  const std::uint64_t handOver = kStepsPerWordHandedOn * (end + 1);
  return parseNounPhrase(0, subjectEnds, [&](const NounPhrasePair& subject, Position afterSubject) {
    return parseVerbPhrase(afterSubject, allWords, [&](const VerbPhrasePair& predicate, Position afterPredicate) {
      return isEmptyList(afterPredicate) && (!spend(handOver) || onParse(copyParse(nodes_.sent(subject, predicate).pair(), arena_)));
    });
  });
}

bool Grammar::parseDeterminer(Position at, RuleContinuation<DeterminerPair> then) {
  return parseDeterminer(at, everyPosition(), then);
}
bool Grammar::parseComplement(Position at, RuleContinuation<ComplementPair> then) {
  return parseComplement(at, everyPosition(), then);
}

// Each rule starts by giving up when none of its results can end in the goal
// (and by stopping the search when the budget has run out); each alternative
// that ends the rule where it stands checks the goal itself.

bool Grammar::parseNounPhrase(Position at, const Positions& goal, RuleContinuation<NounPhrasePair> then) {
  if (!spend(1)) return true;
  if (!canReach(nounPhraseRule, at, goal)) return false;
  return parseNounPhraseWithNucleus(at, isNominal, goal, then) ||
         parseNounPhraseWithNucleus(at, isModifier, goal, then) ||
         (ends(at, goal) && then(kNoNounPhrasePair, at));
}

// A determiner, then a nucleus that passes the test, then a complement.
bool Grammar::parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&), const Positions& goal,
                                         RuleContinuation<NounPhrasePair> then) {
  // The determiner must end on a nucleus (the word it starts on or the next)
  // after which a complement can reach the goal.
  Positions nuclei;
  for (Position nucleus = at; nucleus <= at + 1 && pruned_; ++nucleus)
    if (wordIs(nucleus, nucleusTest) && canReach(complementRule, nucleus + 1, goal)) nuclei.set(nucleus);
  return parseDeterminer(at, nuclei, [&](const DeterminerPair& determiner, Position nucleus) {
    return wordIs(nucleus, nucleusTest) &&
           parseComplement(nucleus + 1, goal, [&](const ComplementPair& complement, Position after) {
             return then(nodes_.nounp(determiner, nucleus, complement).pair(), after);
           });
  });
}

bool Grammar::parseDeterminer(Position at, const Positions& goal, RuleContinuation<DeterminerPair> then) {
  if (!spend(1)) return true;
  if (isEmptyList(at) || !canReach(determinerRule, at, goal)) return false;
  return (wordIs(at, isModifier) && hasWordAfter(at) && ends(at + 1, goal) && then(nodes_.determ(at).pair(), at + 1)) ||
         (wordIs(at, isPreposition) && hasWordAfter(at) && ends(at + 1, goal) && then(nodes_.determ(at).pair(), at + 1)) ||
         (ends(at, goal) && then(kNoDeterminerPair, at));
}

bool Grammar::parseComplement(Position at, const Positions& goal, RuleContinuation<ComplementPair> then) {
  if (!spend(1)) return true;
  if (!canReach(complementRule, at, goal)) return false;
  const auto withClause = [&](const VerbPhrasePair& clause, Position after) { return then(nodes_.relcl(at, clause).pair(), after); };
  const auto withObject = [&](const NounPhrasePair& object, Position after) { return then(nodes_.apos(at, object).pair(), after); };
  const auto alone = [&] { return ends(at + 1, goal) && then(nodes_.relcl(at, kNoVerbPhrasePair).pair(), at + 1); };
  return (wordIs(at, isRelative) && parseVerbPhrase(at + 1, goal, withClause)) ||
         (wordIs(at, isConjunction) && parseVerbPhrase(at + 1, goal, withClause)) ||
         (wordIs(at, isPreposition) && parseNounPhrase(at + 1, goal, withObject)) ||
         (wordIs(at, isModifier) && alone()) ||
         (wordIs(at, isProperName) && alone()) ||
         (wordIs(at, isNominal) && alone()) ||
         (ends(at, goal) && then(kNoComplementPair, at));
}

bool Grammar::parseVerbPhrase(Position at, const Positions& goal, RuleContinuation<VerbPhrasePair> then) {
  if (!spend(1)) return true;
  if (!canReach(verbPhraseRule, at, goal)) return false;
  return (wordIs(at, isVerb) && ends(at + 1, goal) && then(nodes_.verb(at).pair(), at + 1)) ||
         (wordIs(at, isVerb) && parseNounPhrase(at + 1, goal, [&](const NounPhrasePair& object, Position after) {
            return then(nodes_.verbp(at, object).pair(), after);
          })) ||
         (ends(at, goal) && then(kNoVerbPhrasePair, at));
}

bool Grammar::ends(Position at, const Positions& goal) const { return !pruned_ || goal[at]; }

bool Grammar::isEmptyList(Position at) const { return at >= sentence_.words.size(); }

bool Grammar::wordIs(Position at, bool (*test)(const WordFacts&)) const {
  return !isEmptyList(at) && test(sentence_.facts[at]);
}

SearchEnd searchParses(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse,
                       std::uint64_t stepBudget) {
  Grammar grammar(sentence, arena, stepBudget);
  if (grammar.parseSentence(onParse)) return grammar.budgetSpent() ? SearchEnd::budgetSpent : SearchEnd::accepted;
  return SearchEnd::exhausted;
}

bool forEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse) {
  return searchParses(sentence, arena, onParse) == SearchEnd::accepted;
}

bool parseSentence(Console& console, const SentenceWords& sentence, std::pmr::memory_resource& arena,
                   ParseContinuation onParse, std::uint64_t stepBudget) {
  switch (searchParses(sentence, arena, onParse, stepBudget)) {
    case SearchEnd::accepted: return true;
    case SearchEnd::exhausted: writeNotRecognised(console); return false;
    case SearchEnd::budgetSpent: writeTooAmbiguous(console); return false;
  }
  return false;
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

}  // namespace

void writeNotRecognised(Console& console) { writeSentenceMessage(console, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437); }

void writeTooAmbiguous(Console& console) { writeSentenceMessage(console, "  >> FRASE DEMASIADO AMBIGUA PARA ANALIZARLA  << "_cp437); }

}  // namespace querval
