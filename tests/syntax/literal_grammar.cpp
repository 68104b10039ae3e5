#include "literal_grammar.h"

#include <cassert>

#include "syntax/word_tests.h"

namespace querval::testing {
namespace {

// The two halves of a node pair, so that one description of a node builds
// both trees: `leaf` gives a word's leaf, `child` picks the child node.
struct WordSide {
  using Leaf = WordLeaf;
  const SentenceWords& sentence;
  Leaf leaf(Position at) const { return {&sentence, at}; }
  template <template <class> class Node>
  const Node<Leaf>* child(const NodePair<Node>& pair) const { return pair.words; }
};

struct ColumnSide {
  using Leaf = Column;
  const SentenceWords& sentence;
  Leaf leaf(Position at) const { return sentence.columns[at]; }
  template <template <class> class Node>
  const Node<Leaf>* child(const NodePair<Node>& pair) const { return pair.columns; }
};

template <template <class> class Node>
NodePair<Node> noneOf(const Node<WordLeaf>& words, const Node<Column>& columns) {
  return {&words, &columns};
}

const DeterminerPair kNoDeterminerPair = noneOf<DeterminerNode>(kNoDeterminer<WordLeaf>, kNoDeterminer<Column>);
const NounPhrasePair kNoNounPhrasePair = noneOf<NounPhraseNode>(kNoNounPhrase<WordLeaf>, kNoNounPhrase<Column>);
const ComplementPair kNoComplementPair = noneOf<ComplementNode>(kNoComplement<WordLeaf>, kNoComplement<Column>);
const VerbPhrasePair kNoVerbPhrasePair = noneOf<VerbPhraseNode>(kNoVerbPhrase<WordLeaf>, kNoVerbPhrase<Column>);

// Deep copies into the arena. The `none` nodes are shared constants and stay
// as they are; every other node was built on the stack.
template <class Leaf>
const DeterminerNode<Leaf>* stored(std::pmr::memory_resource& arena, const DeterminerNode<Leaf>* node) {
  if (node->kind == DeterminerKind::none) return node;
  return storeNode(arena, *node);
}

template <class Leaf>
const VerbPhraseNode<Leaf>* stored(std::pmr::memory_resource& arena, const VerbPhraseNode<Leaf>* node);
template <class Leaf>
const NounPhraseNode<Leaf>* stored(std::pmr::memory_resource& arena, const NounPhraseNode<Leaf>* node);

template <class Leaf>
const ComplementNode<Leaf>* stored(std::pmr::memory_resource& arena, const ComplementNode<Leaf>* node) {
  if (node->kind == ComplementKind::none) return node;
  ComplementNode<Leaf> copy = *node;
  if (copy.clause) copy.clause = stored(arena, copy.clause);
  if (copy.object) copy.object = stored(arena, copy.object);
  return storeNode(arena, copy);
}

template <class Leaf>
const NounPhraseNode<Leaf>* stored(std::pmr::memory_resource& arena, const NounPhraseNode<Leaf>* node) {
  if (node->kind == NounPhraseKind::none) return node;
  NounPhraseNode<Leaf> copy = *node;
  copy.determiner = stored(arena, copy.determiner);
  copy.complement = stored(arena, copy.complement);
  return storeNode(arena, copy);
}

template <class Leaf>
const VerbPhraseNode<Leaf>* stored(std::pmr::memory_resource& arena, const VerbPhraseNode<Leaf>* node) {
  if (node->kind == VerbPhraseKind::none) return node;
  VerbPhraseNode<Leaf> copy = *node;
  if (copy.object) copy.object = stored(arena, copy.object);
  return storeNode(arena, copy);
}

template <class Leaf>
const SentenceNode<Leaf>* stored(std::pmr::memory_resource& arena, const SentenceNode<Leaf>* node) {
  return storeNode(arena, SentenceNode<Leaf>{stored(arena, node->subject), stored(arena, node->predicate)});
}

}  // namespace

LiteralGrammar::LiteralGrammar(const SentenceWords& sentence, std::pmr::memory_resource& arena)
    : sentence_(sentence), arena_(arena) {
  assert(sentence.columns.size() == sentence.words.size() && sentence.facts.size() == sentence.words.size());
}

bool LiteralGrammar::parseSentence(ParseContinuation onParse) const {
  return parseNounPhrase(0, [&](const NounPhrasePair& subject, Position afterSubject) {
    return parseVerbPhrase(afterSubject, [&](const VerbPhrasePair& predicate, Position afterPredicate) {
      return isEmptyList(afterPredicate) && onParse(storedSentence(subject, predicate));
    });
  });
}

bool LiteralGrammar::parseNounPhrase(Position at, RuleContinuation<NounPhrasePair> then) const {
  return parseNounPhraseWithNucleus(at, isNominal, then) ||
         parseNounPhraseWithNucleus(at, isModifier, then) ||
         then(kNoNounPhrasePair, at);
}

// A determiner, then a nucleus that passes the test, then a complement.
bool LiteralGrammar::parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&),
                                         RuleContinuation<NounPhrasePair> then) const {
  return parseDeterminer(at, [&](const DeterminerPair& determiner, Position nucleus) {
    return wordIs(nucleus, nucleusTest) &&
           parseComplement(nucleus + 1, [&](const ComplementPair& complement, Position after) {
             return then(nounp(determiner, nucleus, complement).pair(), after);
           });
  });
}

bool LiteralGrammar::parseDeterminer(Position at, RuleContinuation<DeterminerPair> then) const {
  if (isEmptyList(at)) return false;
  return (wordIs(at, isModifier) && hasWordAfter(at) && then(determ(at).pair(), at + 1)) ||
         (wordIs(at, isPreposition) && hasWordAfter(at) && then(determ(at).pair(), at + 1)) ||
         then(kNoDeterminerPair, at);
}

bool LiteralGrammar::parseComplement(Position at, RuleContinuation<ComplementPair> then) const {
  const auto withClause = [&](const VerbPhrasePair& clause, Position after) { return then(relcl(at, clause).pair(), after); };
  const auto withObject = [&](const NounPhrasePair& object, Position after) { return then(apos(at, object).pair(), after); };
  const auto alone = [&] { return then(relcl(at, kNoVerbPhrasePair).pair(), at + 1); };
  return (wordIs(at, isRelative) && parseVerbPhrase(at + 1, withClause)) ||
         (wordIs(at, isConjunction) && parseVerbPhrase(at + 1, withClause)) ||
         (wordIs(at, isPreposition) && parseNounPhrase(at + 1, withObject)) ||
         (wordIs(at, isModifier) && alone()) ||
         (wordIs(at, isProperName) && alone()) ||
         (wordIs(at, isNominal) && alone()) ||
         then(kNoComplementPair, at);
}

bool LiteralGrammar::parseVerbPhrase(Position at, RuleContinuation<VerbPhrasePair> then) const {
  return (wordIs(at, isVerb) && then(verb(at).pair(), at + 1)) ||
         (wordIs(at, isVerb) && parseNounPhrase(at + 1, [&](const NounPhrasePair& object, Position after) {
            return then(verbp(at, object).pair(), after);
          })) ||
         then(kNoVerbPhrasePair, at);
}

bool LiteralGrammar::isEmptyList(Position at) const { return at >= sentence_.words.size(); }

bool LiteralGrammar::wordIs(Position at, bool (*test)(const WordFacts&)) const {
  return !isEmptyList(at) && test(sentence_.facts[at]);
}

template <template <class> class Node, class Describe>
LiteralGrammar::Built<Node> LiteralGrammar::build(const Describe& describe) const {
  return {describe(WordSide{sentence_}), describe(ColumnSide{sentence_})};
}

LiteralGrammar::Built<DeterminerNode> LiteralGrammar::determ(Position word) const {
  return build<DeterminerNode>([&]<class Side>(const Side& side) {
    return DeterminerNode<typename Side::Leaf>{DeterminerKind::determ, side.leaf(word)};
  });
}

LiteralGrammar::Built<NounPhraseNode> LiteralGrammar::nounp(const DeterminerPair& determiner, Position nucleus,
                              const ComplementPair& complement) const {
  return build<NounPhraseNode>([&]<class Side>(const Side& side) {
    return NounPhraseNode<typename Side::Leaf>{NounPhraseKind::nounp, side.child(determiner), side.leaf(nucleus),
                                               side.child(complement)};
  });
}

LiteralGrammar::Built<ComplementNode> LiteralGrammar::relcl(Position link, const VerbPhrasePair& clause) const {
  return build<ComplementNode>([&]<class Side>(const Side& side) {
    return ComplementNode<typename Side::Leaf>{ComplementKind::relcl, side.leaf(link), side.child(clause), nullptr};
  });
}

LiteralGrammar::Built<ComplementNode> LiteralGrammar::apos(Position link, const NounPhrasePair& object) const {
  return build<ComplementNode>([&]<class Side>(const Side& side) {
    return ComplementNode<typename Side::Leaf>{ComplementKind::apos, side.leaf(link), nullptr, side.child(object)};
  });
}

LiteralGrammar::Built<VerbPhraseNode> LiteralGrammar::verb(Position word) const {
  return build<VerbPhraseNode>([&]<class Side>(const Side& side) {
    return VerbPhraseNode<typename Side::Leaf>{VerbPhraseKind::verb, side.leaf(word), nullptr};
  });
}

LiteralGrammar::Built<VerbPhraseNode> LiteralGrammar::verbp(Position word, const NounPhrasePair& object) const {
  return build<VerbPhraseNode>([&]<class Side>(const Side& side) {
    return VerbPhraseNode<typename Side::Leaf>{VerbPhraseKind::verbp, side.leaf(word), side.child(object)};
  });
}

Parse LiteralGrammar::storedSentence(const NounPhrasePair& subject, const VerbPhrasePair& predicate) const {
  const auto sentence = build<SentenceNode>([&]<class Side>(const Side& side) {
    return SentenceNode<typename Side::Leaf>{side.child(subject), side.child(predicate)};
  });
  return {stored(arena_, &sentence.words), stored(arena_, &sentence.columns)};
}

bool literalForEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse) {
  return LiteralGrammar(sentence, arena).parseSentence(onParse);
}

}  // namespace querval::testing
