#include "syntax/grammar.h"

#include <cassert>

#include "console/cp437.h"
#include "syntax/word_tests.h"

namespace querval {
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

Grammar::Grammar(const SentenceWords& sentence, std::pmr::memory_resource& arena)
    : sentence_(sentence), arena_(arena) {
  assert(sentence.columns.size() == sentence.words.size() && sentence.facts.size() == sentence.words.size());
}

bool Grammar::parseSentence(ParseContinuation onParse) const {
  return parseNounPhrase(0, [&](const NounPhrasePair& subject, Position afterSubject) {
    return parseVerbPhrase(afterSubject, [&](const VerbPhrasePair& predicate, Position afterPredicate) {
      return isEmptyList(afterPredicate) && onParse(storedSentence(subject, predicate));
    });
  });
}

bool Grammar::parseNounPhrase(Position at, RuleContinuation<NounPhrasePair> then) const {
  return parseNounPhraseWithNucleus(at, isNominal, then) ||
         parseNounPhraseWithNucleus(at, isModifier, then) ||
         then(kNoNounPhrasePair, at);
}

// A determiner, then a nucleus that passes the test, then a complement.
bool Grammar::parseNounPhraseWithNucleus(Position at, bool (*nucleusTest)(const WordFacts&),
                                         RuleContinuation<NounPhrasePair> then) const {
  return parseDeterminer(at, [&](const DeterminerPair& determiner, Position nucleus) {
    return wordIs(nucleus, nucleusTest) &&
           parseComplement(nucleus + 1, [&](const ComplementPair& complement, Position after) {
             return then(nounp(determiner, nucleus, complement).pair(), after);
           });
  });
}

bool Grammar::parseDeterminer(Position at, RuleContinuation<DeterminerPair> then) const {
  if (isEmptyList(at)) return false;
  return (wordIs(at, isModifier) && hasWordAfter(at) && then(determ(at).pair(), at + 1)) ||
         (wordIs(at, isPreposition) && hasWordAfter(at) && then(determ(at).pair(), at + 1)) ||
         then(kNoDeterminerPair, at);
}

bool Grammar::parseComplement(Position at, RuleContinuation<ComplementPair> then) const {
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

bool Grammar::parseVerbPhrase(Position at, RuleContinuation<VerbPhrasePair> then) const {
  return (wordIs(at, isVerb) && then(verb(at).pair(), at + 1)) ||
         (wordIs(at, isVerb) && parseNounPhrase(at + 1, [&](const NounPhrasePair& object, Position after) {
            return then(verbp(at, object).pair(), after);
          })) ||
         then(kNoVerbPhrasePair, at);
}

bool Grammar::isEmptyList(Position at) const { return at >= sentence_.words.size(); }

bool Grammar::wordIs(Position at, bool (*test)(const WordFacts&)) const {
  return !isEmptyList(at) && test(sentence_.facts[at]);
}

template <template <class> class Node, class Describe>
Grammar::Built<Node> Grammar::build(const Describe& describe) const {
  return {describe(WordSide{sentence_}), describe(ColumnSide{sentence_})};
}

Grammar::Built<DeterminerNode> Grammar::determ(Position word) const {
  return build<DeterminerNode>([&]<class Side>(const Side& side) {
    return DeterminerNode<typename Side::Leaf>{DeterminerKind::determ, side.leaf(word)};
  });
}

Grammar::Built<NounPhraseNode> Grammar::nounp(const DeterminerPair& determiner, Position nucleus,
                              const ComplementPair& complement) const {
  return build<NounPhraseNode>([&]<class Side>(const Side& side) {
    return NounPhraseNode<typename Side::Leaf>{NounPhraseKind::nounp, side.child(determiner), side.leaf(nucleus),
                                               side.child(complement)};
  });
}

Grammar::Built<ComplementNode> Grammar::relcl(Position link, const VerbPhrasePair& clause) const {
  return build<ComplementNode>([&]<class Side>(const Side& side) {
    return ComplementNode<typename Side::Leaf>{ComplementKind::relcl, side.leaf(link), side.child(clause), nullptr};
  });
}

Grammar::Built<ComplementNode> Grammar::apos(Position link, const NounPhrasePair& object) const {
  return build<ComplementNode>([&]<class Side>(const Side& side) {
    return ComplementNode<typename Side::Leaf>{ComplementKind::apos, side.leaf(link), nullptr, side.child(object)};
  });
}

Grammar::Built<VerbPhraseNode> Grammar::verb(Position word) const {
  return build<VerbPhraseNode>([&]<class Side>(const Side& side) {
    return VerbPhraseNode<typename Side::Leaf>{VerbPhraseKind::verb, side.leaf(word), nullptr};
  });
}

Grammar::Built<VerbPhraseNode> Grammar::verbp(Position word, const NounPhrasePair& object) const {
  return build<VerbPhraseNode>([&]<class Side>(const Side& side) {
    return VerbPhraseNode<typename Side::Leaf>{VerbPhraseKind::verbp, side.leaf(word), side.child(object)};
  });
}

Parse Grammar::storedSentence(const NounPhrasePair& subject, const VerbPhrasePair& predicate) const {
  const auto sentence = build<SentenceNode>([&]<class Side>(const Side& side) {
    return SentenceNode<typename Side::Leaf>{side.child(subject), side.child(predicate)};
  });
  return {stored(arena_, &sentence.words), stored(arena_, &sentence.columns)};
}

bool forEachParse(const SentenceWords& sentence, std::pmr::memory_resource& arena, ParseContinuation onParse) {
  return Grammar(sentence, arena).parseSentence(onParse);
}

bool parseSentence(Console& console, const SentenceWords& sentence, std::pmr::memory_resource& arena,
                   ParseContinuation onParse) {
  if (forEachParse(sentence, arena, onParse)) return true;
  writeNotRecognised(console);
  return false;
}

void writeNotRecognised(Console& console) {
  console.setAttribute(0x07);
  console.newLine();
  console.beep();
  console.writeText("  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << "_cp437);
  console.writeText("\n");
  console.writeText("      (F8 para editar la antigua frase) <<"_cp437);
  console.writeText("\n");
}

}  // namespace querval
