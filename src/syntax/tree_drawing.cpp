#include "syntax/tree_drawing.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/console.h"
#include "console/cp437.h"
#include "syntax/arena_copy.h"
#include "syntax/drawing_primitives.h"
#include "syntax/function_ref.h"
#include "syntax/literal_tree_drawing.h"
#include "syntax/tree_colours.h"
#include "syntax/word_tests.h"

namespace querval {
namespace {

enum class Layout {
  single,      // one word under the node's label
  wordAsNode,  // one word whose own label stands on the node's row
  branching,   // several children, the node at the mean of their columns
  nothing,     // nothing drawn, the node sits on the step's column
};

// --- Noun phrase rules ------------------------------------------------------

// What the noun phrase rules look at.
inline constexpr Layout kSingle = Layout::single;
inline constexpr Layout kWordAsNode = Layout::wordAsNode;
inline constexpr Layout kBranching = Layout::branching;
inline constexpr Layout kNothing = Layout::nothing;

struct NounPhraseParts {
  const WordFacts* determiner;  // when the determiner is `determ`
  const WordFacts* nucleus;     // when the phrase is `nounp`
  bool underRoot;               // the node's row equals the row step

  const WordFacts& det() const { return *determiner; }
  const WordFacts& nuc() const { return *nucleus; }
};

using NounPhraseCondition = bool (*)(const NounPhraseParts&);

bool nucleusNotNominal(const NounPhraseParts& p) { return !isNominal(p.nuc()); }
bool nucleusNominal(const NounPhraseParts& p) { return isNominal(p.nuc()); }
bool nucleusModifier(const NounPhraseParts& p) { return isModifier(p.nuc()); }
bool nucleusAdverb(const NounPhraseParts& p) { return isAdverb(p.nuc()); }
bool nucleusAdjective(const NounPhraseParts& p) { return isAdjective(p.nuc()); }
bool nominalAfterModifier(const NounPhraseParts& p) { return isNominal(p.nuc()) && isModifier(p.det()); }
bool afterPreposition(const NounPhraseParts& p) { return isPreposition(p.det()); }
bool adverbAfterAdverb(const NounPhraseParts& p) { return isAdverb(p.det()) && isAdverb(p.nuc()); }
bool adverbAfterModifier(const NounPhraseParts& p) { return isAdverb(p.nuc()) && isModifier(p.det()); }
bool adjectiveAfterAdverb(const NounPhraseParts& p) { return isAdjective(p.nuc()) && isAdverb(p.det()); }
bool directlyUnderRoot(const NounPhraseParts& p) { return p.underRoot; }

inline constexpr auto kSubject = NounPhraseRole::subject;
inline constexpr auto kObject = NounPhraseRole::object;
inline constexpr std::optional<DeterminerKind> kNoDet = DeterminerKind::none;
inline constexpr std::optional<DeterminerKind> kDet = DeterminerKind::determ;
inline constexpr std::optional<ComplementKind> kNoComp = ComplementKind::none;
inline constexpr std::optional<ComplementKind> kRelcl = ComplementKind::relcl;
inline constexpr std::optional<ComplementKind> kApos = ComplementKind::apos;
inline constexpr std::nullopt_t kAny = std::nullopt;

struct NounPhraseRule {
  NounPhraseRole role;
  std::optional<DeterminerKind> determiner;  // kAny: not looked at
  std::optional<ComplementKind> complement;  // kAny: not looked at
  NounPhraseCondition holds;
  Layout layout;
  std::string_view determinerLabel;
  std::string_view nucleusLabel;
  std::string_view nodeLabel;
  Attr nodeAttr;
};

// A branching phrase has the determiner (when there is one), the nucleus and
// the complement (when there is one) as its children.
const std::array<NounPhraseRule, 22> kNounPhraseRules = {{
    // clang-format off
    //        role      det     comp     condition             layout      det label        nucleus label    node label       attribute
    /*  1 */ {kSubject, kNoDet, kNoComp, nucleusNotNominal,    kSingle,    {},              " ??? "_cp437,   " ? "_cp437,     kPhraseAttr},
    /*  2 */ {kSubject, kNoDet, kNoComp, nucleusNominal,       kSingle,    {},              " NúCL "_cp437,  " SN "_cp437,    kPhraseAttr},
    /*  3 */ {kObject,  kNoDet, kNoComp, nucleusNominal,       kSingle,    {},              " SUST "_cp437,  " COMPL "_cp437, kObjectAttr},
    /*  4 */ {kSubject, kDet,   kNoComp, nominalAfterModifier, kBranching, " MODIF "_cp437, " NúCL "_cp437,  " SN "_cp437,    kPhraseAttr},
    /*  5 */ {kObject,  kDet,   kNoComp, nominalAfterModifier, kBranching, " MODIF "_cp437, " SUST "_cp437,  " COMPL "_cp437, kObjectAttr},
    /*  6 */ {kSubject, kDet,   kNoComp, afterPreposition,     kBranching, " PREP "_cp437,  " * "_cp437,     " COMPL "_cp437, kObjectAttr},
    /*  7 */ {kObject,  kDet,   kNoComp, afterPreposition,     kBranching, " PREP "_cp437,  " * "_cp437,     " COMPL "_cp437, kObjectAttr},
    /*  8 */ {kSubject, kNoDet, kRelcl,  nucleusNominal,       kBranching, {},              " SUST "_cp437,  " SN "_cp437,    kPhraseAttr},
    /*  9 */ {kSubject, kNoDet, kApos,   nucleusNominal,       kBranching, {},              " SUST "_cp437,  " SN "_cp437,    kPhraseAttr},
    /* 10 */ {kObject,  kNoDet, kRelcl,  nucleusNominal,       kBranching, {},              " SUST "_cp437,  " COMPL "_cp437, kPhraseAttr},
    /* 11 */ {kSubject, kDet,   kRelcl,  nucleusModifier,      kBranching, " MODIF "_cp437, " MODIF "_cp437, " SN "_cp437,    kPhraseAttr},
    /* 12 */ {kSubject, kDet,   kRelcl,  nucleusNominal,       kBranching, " MODIF "_cp437, " NúCL "_cp437,  " SN "_cp437,    kPhraseAttr},
    /* 13 */ {kSubject, kDet,   kApos,   nucleusNominal,       kBranching, " MODIF "_cp437, " NúCL "_cp437,  " SN "_cp437,    kPhraseAttr},
    /* 14 */ {kObject,  kDet,   kRelcl,  nucleusModifier,      kBranching, " MODIF "_cp437, " MODIF "_cp437, " COMPL "_cp437, kObjectAttr},
    /* 15 */ {kObject,  kDet,   kRelcl,  nucleusNominal,       kBranching, " MODIF "_cp437, " NúCL "_cp437,  " COMPL "_cp437, kObjectAttr},
    /* 16 */ {kObject,  kDet,   kNoComp, adverbAfterAdverb,    kBranching, " ADV "_cp437,   " ADV "_cp437,   " COMPL "_cp437, kObjectAttr},
    /* 17 */ {kObject,  kNoDet, kNoComp, nucleusAdverb,        kSingle,    {},              " ADV "_cp437,   " COMPL "_cp437, kObjectAttr},
    /* 18 */ {kObject,  kNoDet, kNoComp, nucleusAdjective,     kSingle,    {},              " ADJ "_cp437,   " PN "_cp437,    kPhraseAttr},
    /* 19 */ {kObject,  kDet,   kNoComp, adverbAfterModifier,  kBranching, " DET "_cp437,   " ADV "_cp437,   " COMPL "_cp437, kObjectAttr},
    /* 20 */ {kObject,  kDet,   kNoComp, adjectiveAfterAdverb, kBranching, " ADV "_cp437,   " DET "_cp437,   " COMPL "_cp437, kObjectAttr},
    /* 21 */ {kSubject, kAny,   kAny,    directlyUnderRoot,    kNothing,   {},              {},              {},              0},
    /* 22 */ {kObject,  kAny,   kAny,    directlyUnderRoot,    kNothing,   {},              {},              {},              0},
    // clang-format on
}};

bool appliesTo(const NounPhraseRule& rule, const NounPhraseShape& phrase, NounPhraseRole role) {
  if (rule.role != role) return false;
  // Only the rules that look at no part take the empty phrase.
  if (phrase.kind == NounPhraseKind::none) return !rule.determiner && !rule.complement;
  return (!rule.determiner || *rule.determiner == phrase.determiner->kind) &&
         (!rule.complement || *rule.complement == phrase.complement);
}

NounPhraseParts partsOf(const NounPhraseShape& phrase, bool underRoot) {
  if (phrase.kind == NounPhraseKind::none) return {nullptr, nullptr, underRoot};
  const bool hasDeterminer = phrase.determiner->kind == DeterminerKind::determ;
  return {hasDeterminer ? &phrase.determiner->word.facts() : nullptr, &phrase.nucleus.facts(), underRoot};
}

// Only a branching rule of a phrase with a complement draws the complement,
// and only the complement's failure makes such a rule fail.
bool drawsComplement(const NounPhraseRule& rule, const NounPhraseShape& phrase) {
  return rule.layout == Layout::branching && phrase.complement != ComplementKind::none;
}

// --- Complement rules -------------------------------------------------------

using LinkCondition = bool (*)(const WordLeaf&);

bool linkModifier(const WordLeaf& w) { return isModifier(w.facts()); }
bool linkProperName(const WordLeaf& w) { return isProperName(w.facts()); }
bool linkClitic(const WordLeaf& w) { return isNominal(w.facts()) && isCliticPronoun(w.text(), w.facts()); }
bool linkNominal(const WordLeaf& w) { return isNominal(w.facts()); }
bool linkRelative(const WordLeaf& w) { return isRelative(w.facts()); }
bool linkConjunction(const WordLeaf& w) { return isConjunction(w.facts()); }
bool linkPreposition(const WordLeaf& w) { return isPreposition(w.facts()); }

struct ComplementRule {
  ComplementKind kind;
  bool clauseNone;  // only a `relcl` whose clause is `none`
  LinkCondition holds;
  Layout layout;
  std::string_view linkLabel;
  std::string_view nodeLabel;
  Attr nodeAttr;
};

// A branching complement has the link word and its clause or noun phrase as
// children.
const std::array<ComplementRule, 7> kComplementRules = {{
    // clang-format off
    //       kind                   no     condition        layout       link label       node label        attribute
    //                              clause
    /* 1 */ {ComplementKind::relcl, true,  linkModifier,    kWordAsNode, " COMPL "_cp437, {},               0},
    /* 2 */ {ComplementKind::relcl, true,  linkProperName,  kWordAsNode, " COMPL "_cp437, {},               0},
    /* 3 */ {ComplementKind::relcl, true,  linkClitic,      kWordAsNode, " REFL "_cp437,  {},               0},
    /* 4 */ {ComplementKind::relcl, true,  linkNominal,     kWordAsNode, " NúCL "_cp437,  {},               0},
    /* 5 */ {ComplementKind::relcl, false, linkRelative,    kBranching,  " REL"_cp437,    " CLREL "_cp437,  kComplementAttr},
    /* 6 */ {ComplementKind::relcl, false, linkConjunction, kBranching,  " CONJ "_cp437,  " CLCONJ "_cp437, kComplementAttr},
    /* 7 */ {ComplementKind::apos,  false, linkPreposition, kBranching,  " NEXO "_cp437,  " SP "_cp437,     kComplementAttr},
    // clang-format on
}};

bool appliesTo(const ComplementRule& rule, const ComplementShape& complement) {
  if (complement.kind != rule.kind) return false;
  if (rule.clauseNone && complement.clause != VerbPhraseKind::none) return false;
  return rule.holds(complement.link);
}

// --- Verb phrase rules --------------------------------------------------------

struct VerbPhraseRule {
  VerbPhraseKind kind;
  bool underRootOnly;  // only for the predicate, directly under the root
  Layout layout;
};

// A branching verb phrase has the verb and its object as children.
const std::array<VerbPhraseRule, 3> kVerbPhraseRules = {{
    {VerbPhraseKind::verb, false, kSingle},
    {VerbPhraseKind::verbp, false, kBranching},
    {VerbPhraseKind::none, true, kNothing},
}};

const VerbPhraseRule* ruleFor(const VerbPhraseShape& phrase, bool underRoot) {
  for (const VerbPhraseRule& rule : kVerbPhraseRules)
    if (rule.kind == phrase.kind && (underRoot || !rule.underRootOnly)) return &rule;
  return nullptr;
}

// --- Labelled nodes -----------------------------------------------------------

std::string_view withoutBlanks(std::string_view label) {
  const auto first = label.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return label.substr(first, label.find_last_not_of(' ') - first + 1);
}

// Builds the labelled nodes of a drawing in the arena. Nodes hold only views
// and pointers, so the arena can drop them without running destructors.
class LabelBuilder {
 public:
  explicit LabelBuilder(std::pmr::memory_resource& arena) : arena_(arena) {}

  const LabelNode* word(std::string_view label, std::string_view word, std::string_view written,
                        std::optional<ScreenPlace> shownAt) {
    return copyToArena(arena_, LabelNode{withoutBlanks(label), word, {}, kWordLabelAttr, written, {}, shownAt});
  }

  // The children that were drawn as nothing (nullptr) are left out.
  const LabelNode* phrase(std::string_view label, Attr attr, std::span<const LabelNode* const> children) {
    const auto slots = arenaArray<const LabelNode*>(arena_, children.size());
    std::size_t count = 0;
    for (const LabelNode* child : children)
      if (child) slots[count++] = child;
    return copyToArena(arena_, LabelNode{withoutBlanks(label), {}, {slots, count}, attr, {}});
  }

 private:
  std::pmr::memory_resource& arena_;
};

// --- Layouts ------------------------------------------------------------------

// What drawing a phrase gives: the node's column and the node as labelled
// (nullptr when the phrase was drawn as nothing).
struct DrawnPhrase {
  int column;
  const LabelNode* labels;
};

struct WordChild {
  int column;
  std::string_view label;
  std::string_view word;
  std::string_view written;
};

// Draws a phrase child on the given row.
using PhraseChild = FunctionRef<std::optional<DrawnPhrase>(int row)>;

struct NounPhraseDrawing {
  DrawnPhrase drawn;
  std::size_t rule;  // index of the rule that drew it
};

// What a phrase does with its later rules once one of them failed because
// its phrase child could not be drawn. The program skips the later rules that
// would draw that child again: nothing is drawn in between, so they would
// write the same cells over themselves and fail the same way, and redrawing
// a failing clause under every rule above it takes exponential time.
// `redraw` tries them all, as the rules read, and is the tests' reference.
enum class FailedChildren { skip, redraw };

// Every drawing function is given the number of its node (see parse_tree.h)
// and notes the deepest node it reads, so that a refusal can say what its
// cells depend on.
class TreePainter {
 public:
  TreePainter(Console& console, int step, std::pmr::memory_resource& arena, FailedChildren failedChildren)
      : console_(console), step_(step), labels_(arena), skipFailedChildren_(failedChildren == FailedChildren::skip) {}

  TreeDrawing tree(int origin, const ColumnSentence& columns, const Sentence& parse, std::string_view text) {
    const int row = origin + step_;
    const NodeIndex predicateNode = predicateNodeOf(parse);
    std::size_t firstRule = 0;
    while (const auto subject = nounPhrase(firstRule, row, kSubjectNode, *columns.subject, *parse.subject, kSubject)) {
      const NodeIndex readForSubject = deepestRead_;
      if (const auto predicate = verbPhrase(row, predicateNode, *columns.predicate, *parse.predicate)) {
        const int root = (subject->drawn.column + predicate->column) / 2;
        drawConnector(console_, origin, root, row, subject->drawn.column);
        drawConnector(console_, origin, root, row, predicate->column);
        writeCentered(console_, origin, root, text, kSentenceAttr);
        const std::array<const LabelNode*, 2> children = {subject->drawn.labels, predicate->labels};
        return {labels_.phrase(kRootLabel, kSentenceAttr, children), 0};
      }
      // A phrase that cannot be drawn has written nothing (each rule draws
      // its phrase child before anything else of the phrase), so what this
      // attempt left depends on the subject only.
      deepestRead_ = readForSubject;
      firstRule = subject->rule + 1;
    }
    return {nullptr, deepestRead_ + 1};
  }

 private:
  void read(NodeIndex node) { deepestRead_ = std::max(deepestRead_, node); }

  // The first rule from `firstRule` on that draws the phrase.
  std::optional<NounPhraseDrawing> nounPhrase(std::size_t firstRule, int row, NodeIndex node,
                                              const ColumnNounPhrase& columns, const NounPhrase& phrase,
                                              NounPhraseRole role) {
    // The rules look at the determiner and at the kind of the complement.
    read(phrase.kind == NounPhraseKind::none ? node : complementNodeOf(node));
    const NounPhraseShape shape = shapeOf(phrase);
    const NounPhraseParts parts = partsOf(shape, row == step_);
    bool complementFailed = false;
    for (std::size_t index = firstRule; index < kNounPhraseRules.size(); ++index) {
      const NounPhraseRule& rule = kNounPhraseRules[index];
      if (!appliesTo(rule, shape, role) || !rule.holds(parts)) continue;
      if (complementFailed && drawsComplement(rule, shape)) continue;
      if (const auto drawn = nounPhraseBy(rule, row, node, columns, phrase)) return NounPhraseDrawing{*drawn, index};
      complementFailed = skipFailedChildren_;
    }
    return std::nullopt;
  }

  std::optional<DrawnPhrase> firstNounPhrase(int row, NodeIndex node, const ColumnNounPhrase& columns,
                                             const NounPhrase& phrase, NounPhraseRole role) {
    const auto drawing = nounPhrase(0, row, node, columns, phrase, role);
    if (!drawing) return std::nullopt;
    return drawing->drawn;
  }

  std::optional<DrawnPhrase> complement(int row, NodeIndex node, const ColumnComplement& columns,
                                        const Complement& complement) {
    // The rules of a relative clause look at the kind of the clause.
    read(complement.kind == ComplementKind::relcl ? childNodeOf(node) : node);
    const ComplementShape shape = shapeOf(complement);
    bool childFailed = false;  // a later branching rule would draw the same child
    for (const ComplementRule& rule : kComplementRules) {
      if (!appliesTo(rule, shape)) continue;
      if (childFailed && rule.layout == Layout::branching) continue;
      if (const auto drawn = complementBy(rule, row, node, columns, complement)) return drawn;
      childFailed = skipFailedChildren_;
    }
    return std::nullopt;
  }

  std::optional<DrawnPhrase> verbPhrase(int row, NodeIndex node, const ColumnVerbPhrase& columns,
                                        const VerbPhrase& phrase) {
    static constexpr std::string_view kVerbLabel = " VERBO "_cp437;
    static constexpr std::string_view kNodeLabel = " SV "_cp437;
    read(node);
    const VerbPhraseRule* rule = ruleFor(shapeOf(phrase), row == step_);
    if (!rule) return std::nullopt;
    if (rule->layout == Layout::nothing) return DrawnPhrase{step_, nullptr};
    const WordChild verb{columns.verb, kVerbLabel, phrase.verb.shown(), phrase.verb.written()};
    if (rule->layout == Layout::single) return single(row, verb, kNodeLabel, kPhraseAttr);
    const auto object = [&](int childRow) {
      return firstNounPhrase(childRow, childNodeOf(node), *columns.object, *phrase.object, kObject);
    };
    return branching(row, {&verb, 1}, object, kNodeLabel, kPhraseAttr);
  }

  std::optional<DrawnPhrase> nounPhraseBy(const NounPhraseRule& rule, int row, NodeIndex node,
                                          const ColumnNounPhrase& columns, const NounPhrase& phrase) {
    if (rule.layout == Layout::nothing) return DrawnPhrase{step_, nullptr};
    const WordChild nucleus{columns.nucleus, rule.nucleusLabel, phrase.nucleus.shown(), phrase.nucleus.written()};
    if (rule.layout == Layout::single) return single(row, nucleus, rule.nodeLabel, rule.nodeAttr);
    std::array<WordChild, 2> children{};
    std::size_t count = 0;
    if (phrase.determiner->kind == DeterminerKind::determ)
      children[count++] = {columns.determiner->word, rule.determinerLabel, phrase.determiner->word.shown(),
                           phrase.determiner->word.written()};
    children[count++] = nucleus;
    const std::span<const WordChild> words(children.data(), count);
    if (phrase.complement->kind == ComplementKind::none)
      return branching(row, words, std::nullopt, rule.nodeLabel, rule.nodeAttr);
    const auto comp = [&](int childRow) {
      return complement(childRow, complementNodeOf(node), *columns.complement, *phrase.complement);
    };
    return branching(row, words, comp, rule.nodeLabel, rule.nodeAttr);
  }

  std::optional<DrawnPhrase> complementBy(const ComplementRule& rule, int row, NodeIndex node,
                                          const ColumnComplement& columns, const Complement& complement) {
    const WordChild link{columns.link, rule.linkLabel, complement.link.shown(), complement.link.written()};
    if (rule.layout == Layout::wordAsNode) return wordAsNode(row, link);
    if (complement.kind == ComplementKind::apos) {
      const auto object = [&](int childRow) {
        return firstNounPhrase(childRow, childNodeOf(node), *columns.object, *complement.object, kObject);
      };
      return branching(row, {&link, 1}, object, rule.nodeLabel, rule.nodeAttr);
    }
    const auto clause = [&](int childRow) {
      return verbPhrase(childRow, childNodeOf(node), *columns.clause, *complement.clause);
    };
    return branching(row, {&link, 1}, clause, rule.nodeLabel, rule.nodeAttr);
  }

  DrawnPhrase single(int row, const WordChild& word, std::string_view nodeLabel, Attr nodeAttr) {
    const int wordRow = row + step_ / 2;
    drawConnector(console_, wordRow, word.column, row, word.column);
    const auto shownAt = drawWordBlock(console_, wordRow, word.column, word.label, word.word);
    writeCentered(console_, row, word.column, nodeLabel, nodeAttr);
    const std::array<const LabelNode*, 1> children = {labels_.word(word.label, word.word, word.written, shownAt)};
    return {word.column, labels_.phrase(nodeLabel, nodeAttr, children)};
  }

  DrawnPhrase wordAsNode(int row, const WordChild& word) {
    drawConnector(console_, row + step_ / 2, word.column, row, word.column);
    const auto shownAt = drawWordBlock(console_, row, word.column, word.label, word.word);
    return {word.column, labels_.word(word.label, word.word, word.written, shownAt)};
  }

  // The words come first among the children, the phrase child (if any) last;
  // there are at most three children.
  std::optional<DrawnPhrase> branching(int row, std::span<const WordChild> words, std::optional<PhraseChild> phrase,
                                       std::string_view nodeLabel, Attr nodeAttr) {
    const int childRow = row + step_;
    std::optional<DrawnPhrase> drawnChild;
    if (phrase) {
      drawnChild = (*phrase)(childRow);
      if (!drawnChild) return std::nullopt;
    }
    std::array<int, 3> columns{};
    std::size_t count = 0;
    for (const WordChild& word : words) columns[count++] = word.column;
    if (drawnChild) columns[count++] = drawnChild->column;
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += columns[i];
    const int node = sum / static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) drawConnector(console_, childRow, columns[i], row, node);
    std::array<const LabelNode*, 3> children{};
    for (std::size_t i = 0; i < words.size(); ++i) {
      const WordChild& word = words[i];
      const auto shownAt = drawWordBlock(console_, childRow, word.column, word.label, word.word);
      children[i] = labels_.word(word.label, word.word, word.written, shownAt);
    }
    if (drawnChild) children[words.size()] = drawnChild->labels;
    writeCentered(console_, row, node, nodeLabel, nodeAttr);
    return DrawnPhrase{node, labels_.phrase(nodeLabel, nodeAttr, {children.data(), count})};
  }

  Console& console_;
  const int step_;
  LabelBuilder labels_;
  const bool skipFailedChildren_;
  NodeIndex deepestRead_ = 0;
};

}  // namespace

TreeDrawing drawTree(Console& console, int step, int origin, const ColumnSentence& columns, const Sentence& parse,
                     std::string_view text, std::pmr::memory_resource& arena) {
  return TreePainter(console, step, arena, FailedChildren::skip).tree(origin, columns, parse, text);
}

TreeDrawing drawTreeRedrawingFailures(Console& console, int step, int origin, const ColumnSentence& columns,
                                      const Sentence& parse, std::string_view text, std::pmr::memory_resource& arena) {
  return TreePainter(console, step, arena, FailedChildren::redraw).tree(origin, columns, parse, text);
}

NounPhraseShape shapeOf(const NounPhrase& phrase) {
  if (phrase.kind == NounPhraseKind::none) return {};
  return {phrase.kind, phrase.determiner, phrase.nucleus, phrase.complement->kind};
}

ComplementShape shapeOf(const Complement& complement) {
  if (complement.kind == ComplementKind::relcl) return {complement.kind, complement.link, complement.clause->kind};
  return {complement.kind, complement.link};
}

VerbPhraseShape shapeOf(const VerbPhrase& phrase) { return {phrase.kind}; }

Drawability drawability(const NounPhraseShape& phrase, NounPhraseRole role) {
  const NounPhraseParts parts = partsOf(phrase, role == kSubject);
  Drawability best = Drawability::never;
  for (const NounPhraseRule& rule : kNounPhraseRules) {
    if (!appliesTo(rule, phrase, role) || !rule.holds(parts)) continue;
    if (!drawsComplement(rule, phrase)) return Drawability::always;
    best = Drawability::ifChildDrawn;
  }
  return best;
}

Drawability drawability(const ComplementShape& complement) {
  Drawability best = Drawability::never;
  for (const ComplementRule& rule : kComplementRules) {
    if (!appliesTo(rule, complement)) continue;
    if (rule.layout != Layout::branching) return Drawability::always;
    best = Drawability::ifChildDrawn;
  }
  return best;
}

Drawability drawability(const VerbPhraseShape& phrase, bool underRoot) {
  const VerbPhraseRule* rule = ruleFor(phrase, underRoot);
  if (!rule) return Drawability::never;
  return rule->layout == Layout::branching ? Drawability::ifChildDrawn : Drawability::always;
}

bool isCliticPronoun(std::string_view word, const WordFacts& facts) {
  static constexpr std::array<std::string_view, 7> kClitics = {"me", "te", "se", "nos", "os", "le", "les"};
  return facts.isStored(WordCategory::pronom) && std::find(kClitics.begin(), kClitics.end(), word) != kClitics.end();
}

}  // namespace querval
