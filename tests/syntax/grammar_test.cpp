/*
 * Checks which parses the grammar finds for short sentences, in which order, and what the search
 * costs in arena memory. The grammar hands each result to a continuation together with the
 * position after it; false asks for the next alternative and true ends the search. Most tests
 * write the parses as text and compare lists, so the order of the alternatives is part of what
 * they fix. The last tests put the drawable search on top, where a drawing callback accepts or
 * refuses the parses offered.
 */
#include "syntax/grammar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "expected_window.h"
#include "sentence_fixture.h"
#include "support/scripted_terminal.h"
#include "syntax/drawable_search.h"
#include "syntax/parse_tree_text.h"
#include "syntax/testing.h"

namespace querval {
namespace {

using namespace querval::test_support;
using Parses = std::vector<std::string>;

TEST(GrammarTest, ExampleSentenceGivesItsParsesInOrder) {
  TestSentence s{article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  // The later choice varies first: both readings of the object come under the first subject before
  // the second subject is tried. In the second reading of a phrase the article is the nucleus and
  // the noun opens its complement, which gives 2 * 2 = 4 parses.
  EXPECT_EQ(s.parses(), (Parses{
                            "sent(nounp(determ(mi),abuelo,none),verbp(coge,nounp(determ(el),abrigo,none)))",
                            "sent(nounp(determ(mi),abuelo,none),verbp(coge,nounp(none,el,relcl(abrigo,none))))",
                            "sent(nounp(none,mi,relcl(abuelo,none)),verbp(coge,nounp(determ(el),abrigo,none)))",
                            "sent(nounp(none,mi,relcl(abuelo,none)),verbp(coge,nounp(none,el,relcl(abrigo,none))))",
                        }));
}

TEST(GrammarTest, ColumnTreeHasTheSameShapeWithTheWordsColumns) {
  TestSentence s{article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  std::string words, columns;
  const SentenceWords& sentence = s.words();
  const NounPhrase* subject = nullptr;
  forEachParse(sentence, s.arena(), [&](const Parse& parse) {
    words = toText(*parse.words);
    columns = toText(*parse.columns);
    // The pointer may be used after the search has ended, because the nodes of a complete parse
    // live in the sentence's arena.
    subject = parse.words->subject;
    return true;
  });
  EXPECT_EQ(words, "sent(nounp(determ(mi),abuelo,none),verbp(coge,nounp(determ(el),abrigo,none)))");
  EXPECT_EQ(columns, "sent(nounp(determ(5),14,none),verbp(24,nounp(determ(32),41,none)))");
  // A word leaf is the word list's entry: its position, text and facts.
  ASSERT_NE(subject, nullptr);
  EXPECT_EQ(subject->nucleus.index, 1u);
  // Compares addresses, not contents: the leaf refers to the word list's own entries and holds no
  // copy, so the word list must outlive the tree.
  EXPECT_EQ(&subject->nucleus.facts(), &sentence.facts[1]);
  EXPECT_EQ(subject->nucleus.text().data(), sentence.words[1].data());
}

struct FirstParsesCase {
  const char* name;
  std::vector<TestWord> words;
  Parses expected;  // the first parses, in order
  // Decides how far the search is followed. Without it, parses beyond the expected ones go
  // unnoticed.
  bool complete;    // `expected` lists every parse
};

// Found by GoogleTest through the argument's type; it makes a failing case show its name instead
// of its raw bytes.
void PrintTo(const FirstParsesCase& c, std::ostream* out) { *out << c.name; }

class FirstParsesTest : public ::testing::TestWithParam<FirstParsesCase> {};

TEST_P(FirstParsesTest, ComeInTheOrderOfTheAlternatives) {
  const FirstParsesCase& c = GetParam();
  TestSentence s(c.words);
  // A complete case asks for up to 1000 parses, so that one too many shows up. The cases that
  // expect no parse depend on this, since the size of their empty list would set the limit to 0.
  const Parses parses = s.parses(c.complete ? 1000 : c.expected.size());
  EXPECT_EQ(parses, c.expected);
}

// A parse must use up the whole word list. In "el perro come y bebe" nothing can take "y bebe"
// after the predicate, and the unstored "." fits no category, so both have no parse; the empty
// list is used up from the start and gives one. Where a verb can go to a relative clause or to the
// predicate, the clause gets it first. The case names become parts of the test names, so they must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sentences, FirstParsesTest,
    // clang-format off
    ::testing::Values(
        FirstParsesCase{"RelativeClauseTakesTheVerb",
                        {article("el"), noun("perro"), relative("que"), verbForm("come")},
                        {"sent(nounp(determ(el),perro,relcl(que,verb(come))),none)",
                         "sent(nounp(determ(el),perro,relcl(que,verbp(come,none))),none)",
                         "sent(nounp(determ(el),perro,relcl(que,none)),verb(come))",
                         "sent(nounp(determ(el),perro,relcl(que,none)),verbp(come,none))"},
                        false},
        FirstParsesCase{"LoneVerbIsAVerbBeforeAVerbWithEmptyObject",
                        {verbForm("come")},
                        {"sent(none,verb(come))", "sent(none,verbp(come,none))"},
                        true},
        FirstParsesCase{"ArticleAfterVerbIsTheObjectsNucleus",
                        {verbForm("come"), article("el")},
                        {"sent(none,verbp(come,nounp(none,el,none)))"},
                        true},
        FirstParsesCase{"CliticAfterNucleusIsItsComplement",
                        {noun("Juan"), pronoun("se"), verbForm("lava")},
                        {"sent(nounp(none,Juan,relcl(se,none)),verb(lava))"},
                        false},
        FirstParsesCase{"ConjunctionOpensAClauseAfterTheNucleus",
                        {article("el"), noun("perro"), conjunction("y"), verbForm("come")},
                        {"sent(nounp(determ(el),perro,relcl(y,verb(come))),none)"},
                        false},
        FirstParsesCase{"EmptyListHasExactlyOneParse", {}, {"sent(none,none)"}, true},
        FirstParsesCase{"AgreementIsIgnored",
                        {article("los"), noun("perro"), verbForm("come")},
                        {"sent(nounp(determ(los),perro,none),verb(come))"},
                        false},
        FirstParsesCase{"PrepositionIsADeterminerBeforeAComplementOpener",
                        {preposition("de"), noun("Juan"), verbForm("come")},
                        {"sent(nounp(determ(de),Juan,none),verb(come))"},
                        false},
        FirstParsesCase{"TwoVerbsJoinedAfterThePredicateHaveNoParse",
                        {article("el"), noun("perro"), verbForm("come"), conjunction("y"), verbForm("bebe")},
                        {},
                        true},
        FirstParsesCase{"TwoNounsJoinedBeforeTheVerbHaveNoParse",
                        {properName("Juan"), conjunction("y"), {"María"_cp437, storedIn({WordCategory::propio})},
                         verbForm("comen")},
                        {},
                        true},
        FirstParsesCase{"UnstoredPunctuationAtTheEndIsNeverConsumed",
                        {properName("Juan"), verbForm("come"), unknownWord(".")},
                        {},
                        true}),
    // clang-format on
    [](const ::testing::TestParamInfo<FirstParsesCase>& test) { return test.param.name; });

TEST(GrammarTest, DeterminerAlternativesEachYieldTheirResult) {
  // A word that is both a modifier and a preposition is a determiner twice.
  TestSentence s{{"bajo", storedIn({WordCategory::adj, WordCategory::prepos})}, noun("techo")};
  Grammar grammar(s.words(), s.arena());
  std::vector<std::pair<DeterminerKind, Position>> results;
  grammar.parseDeterminer(0, [&](const DeterminerPair& det, Position after) {
    results.emplace_back(det.words->kind, after);
    EXPECT_EQ(det.words->kind, det.columns->kind);
    // Refusing each result makes the grammar go on to its next alternative, so the list ends up
    // holding all of them.
    return false;
  });
  using K = DeterminerKind;
  // Equal results are not merged: the adjective and the preposition reading both end at position
  // 1. The empty determiner comes last and ends at 0, as it consumes no word.
  EXPECT_EQ(results, (std::vector<std::pair<K, Position>>{{K::determ, 1}, {K::determ, 1}, {K::none, 0}}));
}

TEST(GrammarTest, DeterminerNeedsAWordAndANucleusAfterIt) {
  TestSentence s{article("el")};
  Grammar grammar(s.words(), s.arena());
  std::vector<DeterminerKind> results;
  const auto collect = [&](const DeterminerPair& det, Position) {
    results.push_back(det.words->kind);
    return false;
  };
  grammar.parseDeterminer(0, collect);
  // Read as a determiner, "el" would leave no word for the nucleus, so the empty determiner is the
  // sole result.
  EXPECT_EQ(results, std::vector<DeterminerKind>{DeterminerKind::none});
  results.clear();
  grammar.parseDeterminer(1, collect);  // no word left: no result at all
  EXPECT_TRUE(results.empty());
}

TEST(GrammarTest, ComplementReadsOneWordAsModifierThenProperNameThenNominal) {
  // Stored as adjective, proper name and noun at once: three readings, then none.
  TestSentence s{{"Blanco", storedIn({WordCategory::adj, WordCategory::propio, WordCategory::sust})}};
  Grammar grammar(s.words(), s.arena());
  std::vector<Position> after;
  grammar.parseComplement(0, [&](const ComplementPair& comp, Position next) {
    after.push_back(next);
    // The position tells the readings apart: 1 means the word was taken as a complement, 0 that
    // the empty complement left it unread.
    EXPECT_EQ(comp.words->kind, next == 1 ? ComplementKind::relcl : ComplementKind::none);
    return false;
  });
  EXPECT_EQ(after, (std::vector<Position>{1, 1, 1, 0}));
}

TEST(GrammarTest, ContinuationReturningTrueStopsTheWholeSearch) {
  TestSentence s{article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  int calls = 0;
  // The return value says whether a continuation stopped the search. Here the second of the four
  // parses does, and the other two are not offered.
  EXPECT_TRUE(forEachParse(s.words(), s.arena(), [&](const Parse&) { return ++calls == 2; }));
  EXPECT_EQ(calls, 2);
  calls = 0;
  // The comma operator counts the call and then yields false, so the search runs through all four
  // parses and reports that nothing stopped it.
  EXPECT_FALSE(forEachParse(s.words(), s.arena(), [&](const Parse&) { return ++calls, false; }));
  EXPECT_EQ(calls, 4);
}

// Counts what is taken from the arena.
class CountingResource : public std::pmr::memory_resource {
 public:
  // Counts requests, not bytes, and does not go down when memory is given back.
  std::size_t allocations = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    ++allocations;
    return upstream_.allocate(bytes, alignment);
  }
  // Nothing is freed one by one; the upstream buffer releases its memory when this resource is
  // destroyed.
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  // Fetches its own blocks elsewhere, so they do not enter the count.
  std::pmr::monotonic_buffer_resource upstream_;
};

TEST(GrammarTest, OnlyCompleteParsesTakeArenaMemory) {
  // Many readings are tried, none complete: the search keeps nothing.
  TestSentence s{article("el"), noun("perro"), verbForm("come"), conjunction("y"), verbForm("bebe")};
  // Separate from the sentence's own arena, so that the count covers the search alone and not the
  // building of the word list.
  CountingResource arena;
  EXPECT_FALSE(forEachParse(s.words(), arena, [](const Parse&) { return false; }));
  EXPECT_EQ(arena.allocations, 0u);

  // A complete parse is copied in whole: sent, nounp, determ, verbp, nounp,
  // determ, in both trees; the none nodes are shared.
  TestSentence example{article("mi"), noun("abuelo"), verbForm("coge"), article("el"), noun("abrigo")};
  CountingResource exampleArena;
  const Sentence* first = nullptr;
  const ColumnSentence* firstColumns = nullptr;
  forEachParse(example.words(), exampleArena, [&](const Parse& parse) {
    first = parse.words;
    firstColumns = parse.columns;
    return true;
  });
  // One request per node: the 6 nodes that are not none, once with words and once with columns.
  EXPECT_EQ(exampleArena.allocations, 12u);
  ASSERT_NE(first, nullptr);
  // Reads both trees after the search has returned, which works as long as the arena they were
  // copied to exists.
  EXPECT_EQ(toText(*first), "sent(nounp(determ(mi),abuelo,none),verbp(coge,nounp(determ(el),abrigo,none)))");
  EXPECT_EQ(toText(*firstColumns), "sent(nounp(determ(5),14,none),verbp(24,nounp(determ(32),41,none)))");
}

class DrawableSearchTest : public ::testing::Test {
 protected:
  DrawableSearchTest() { openAnalysisWindow(console); }
  ScriptedTerminal terminal;
  Console console{terminal};
};

TEST_F(DrawableSearchTest, EveryParseRefusedEndsTheSearchExhaustedWithoutAWord) {
  TestSentence s{verbForm("come"), article("el")};
  // Set after the window was cleared with 0x07, so that a search that changed the current
  // attribute and did not restore it would be noticed.
  console.setAttribute(0x0E);
  int offered = 0;
  EXPECT_EQ(DrawableSearch(s.words(), s.arena()).run([&](const Parse&) {
    ++offered;
    // A drawing without a root refuses the parse, and the search moves on to the next one.
    return TreeDrawing{};
  }),
            SearchEnd::exhausted);
  // "come el" has a single parse, with the article as the object's nucleus, so one refusal
  // exhausts the search.
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(ExpectedWindow{}.matches(console));
  EXPECT_EQ(terminal.bells(), 0);
  EXPECT_EQ(console.attribute(), 0x0E);
}

TEST_F(DrawableSearchTest, AcceptedParseEndsTheSearch) {
  // clang-format off
  TestSentence s{verbForm("come")};
  const LabelNode root{kRootLabel, {}, {}};
  int offered = 0;
  // A drawing with a root accepts the parse. The callback draws nothing itself, so the window has
  // to stay blank.
  EXPECT_EQ(DrawableSearch(s.words(), s.arena()).run([&](const Parse&) { return ++offered, TreeDrawing{&root, 0}; }),
            SearchEnd::accepted);
  // A lone verb has two parses, so a count of 1 shows that the second was not offered after the
  // first was accepted.
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(ExpectedWindow{}.matches(console));
  // clang-format on
}

}  // namespace
}  // namespace querval
