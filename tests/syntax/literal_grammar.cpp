/*
 * Searches a sentence depth-first in continuation style: a rule hands the node it built and the
 * position after it to its continuation, which parses the rest. False from a continuation sends
 * the rule on to its next alternative; true unwinds the whole search. The position travels as an
 * argument, so backtracking has nothing to undo, and the one changing state is the rule count,
 * which runs on across calls on the same object.
 */
#include "literal_grammar.h"

#include <cassert>

#include "syntax/word_tests.h"

namespace querval::test_support {

LiteralGrammar::LiteralGrammar(const SentenceWords& sentence, std::pmr::memory_resource& arena, std::uint64_t ruleLimit)
    : sentence_(sentence), arena_(arena), nodes_(sentence), rulesLeft_(ruleLimit) {
  // wordIs bounds a position by the number of words but then indexes the facts, so a shorter facts
  // list would be read past its end.
  assert(sentence.columns.size() == sentence.words.size() && sentence.facts.size() == sentence.words.size());
}

bool LiteralGrammar::parseSentence(ParseContinuation onParse) const {
  return parseNounPhrase(0, [&](const NounPhrasePair& subject, Position afterSubject) {
    return parseVerbPhrase(afterSubject, [&](const VerbPhrasePair& predicate, Position afterPredicate) {
      // A reading that leaves words over returns false, which resumes the search at the latest
      // open alternative. Only complete readings are copied into the arena.
      return isEmptyList(afterPredicate) && onParse(copyParse(nodes_.sent(subject, predicate).pair(), arena_));
    });
  });
}

bool LiteralGrammar::takeUp() const {
  if (rulesLeft_ == 0) return false;
  --rulesLeft_;
  return true;
}

// Each rule stops the whole search once the limit is reached.
bool LiteralGrammar::parseNounPhrase(Position at, RuleContinuation<NounPhrasePair> then) const {
  // True here means stop, not success: it short-circuits every || above, so a caller tells a spent
  // limit from an accepted parse by gaveUp.
  if (!takeUp()) return true;
  // The order of the alternatives fixes the order of the parses. A word passing both tests is
  // tried as nucleus twice, and the empty phrase comes last.
  return parseNounPhraseWithNucleus(at, isNominal, then) || parseNounPhraseWithNucleus(at, isModifier, then) ||
         then(kNoNounPhrasePair, at);
}

// A determiner, then a nucleus that passes the test, then a complement.
bool LiteralGrammar::parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&),
                                                RuleContinuation<NounPhrasePair> then) const {
  return parseDeterminer(at, [&](const DeterminerPair& determiner, Position nucleus) {
    return wordIs(nucleus, nucleusTest) &&
           parseComplement(nucleus + 1, [&](const ComplementPair& complement, Position after) {
             return then(nodes_.nounp(determiner, nucleus, complement).pair(), after);
           });
  });
}

bool LiteralGrammar::parseDeterminer(Position at, RuleContinuation<DeterminerPair> then) const {
  if (!takeUp()) return true;
  // No parse is lost here, since a nucleus needs a word anyway.
  if (isEmptyList(at)) return false;
  // A determiner must leave a word for the nucleus. With two words, position 0 qualifies (0 + 1 <
  // 2) but position 1 does not. A word that is both modifier and preposition hands on the same
  // determiner twice.
  return (wordIs(at, isModifier) && hasWordAfter(at) && then(nodes_.determ(at).pair(), at + 1)) ||
         (wordIs(at, isPreposition) && hasWordAfter(at) && then(nodes_.determ(at).pair(), at + 1)) ||
         then(kNoDeterminerPair, at);
}

bool LiteralGrammar::parseComplement(Position at, RuleContinuation<ComplementPair> then) const {
  // clang-format off
  if (!takeUp()) return true;
  const auto withClause = [&](const VerbPhrasePair& clause, Position after) { return then(nodes_.relcl(at, clause).pair(), after); };
  const auto withObject = [&](const NounPhrasePair& object, Position after) { return then(nodes_.apos(at, object).pair(), after); };
  // Takes just the one word, as a clause node with an empty verb phrase.
  const auto alone = [&] { return then(nodes_.relcl(at, kNoVerbPhrasePair).pair(), at + 1); };
  return (wordIs(at, isRelative) && parseVerbPhrase(at + 1, withClause)) ||
         (wordIs(at, isConjunction) && parseVerbPhrase(at + 1, withClause)) ||
         (wordIs(at, isPreposition) && parseNounPhrase(at + 1, withObject)) ||
         (wordIs(at, isModifier) && alone()) ||
         (wordIs(at, isProperName) && alone()) ||
         (wordIs(at, isNominal) && alone()) ||
         then(kNoComplementPair, at);
  // clang-format on
}

bool LiteralGrammar::parseVerbPhrase(Position at, RuleContinuation<VerbPhrasePair> then) const {
  if (!takeUp()) return true;
  // The object may itself be empty, so a lone verb is handed on first as verb and later as verbp
  // with no object.
  return (wordIs(at, isVerb) && then(nodes_.verb(at).pair(), at + 1)) ||
         (wordIs(at, isVerb) &&
          parseNounPhrase(at + 1, [&](const NounPhrasePair& object,
                                      Position after) { return then(nodes_.verbp(at, object).pair(), after); })) ||
         then(kNoVerbPhrasePair, at);
}

bool LiteralGrammar::isEmptyList(Position at) const { return at >= sentence_.words.size(); }

bool LiteralGrammar::wordIs(Position at, bool (*test)(const WordFacts&)) const {
  return !isEmptyList(at) && test(sentence_.facts[at]);
}

bool literalForEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse) {
  return LiteralGrammar(sentence, arena).parseSentence(onParse);
}

}  // namespace querval::test_support
