// The analysis a pupil builds in the exercise, without the screen: boxes
// nested by their words in whatever order they are added, the placings
// refused, removing and undoing, the words chosen, and the trees it gives
// the checker and the box layout.
#include "shell/pupil_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace querval {
namespace {

// Cuts the sentence at single spaces. At the last word find gives npos, which min turns into the
// sentence's length, so start then passes the end and the loop stops: in "Ana ha comido" the third
// word runs from 7 to 13 and start becomes 14. An empty sentence gives no words, and two spaces
// together would give an empty one.
std::vector<std::string> wordsOf(std::string_view sentence) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < sentence.size();) {
    const std::size_t end = std::min(sentence.find(' ', start), sentence.size());
    words.emplace_back(sentence.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Writes a tree as nested brackets, each part's own words before its children, so that a whole
// tree can be compared as one text. It is a template because both tree() and schoolTree() results
// pass through it; a Tree needs only label, words and children.
template <typename Tree>
std::string bracketsOf(const Tree& tree) {
  std::string text(1, '[');
  text += tree.label;
  // A part the pupil has not labelled yet has no label to stand before its words.
  const auto add = [&text](const std::string& part) {
    // With an empty label the text is still the single '[' here, so no space is added: an
    // unlabelled word comes out as "[mi]" and not "[ mi]".
    if (text.size() > 1) text += ' ';
    text += part;
  };
  for (const std::string& word : tree.words) add(word);
  for (const Tree& child : tree.children) add(bracketsOf(child));
  return text += ']';
}

// A step: the words [begin, end) chosen, then a box with the label, or an
// omitted subject when the label is "SO (person)".
struct Step {
  // Half-open positions counted in words from 0: in "mi abuelo coge el abrigo", {3, 5} is "el
  // abrigo".
  std::size_t begin, end;
  std::string label;
};

// Chooses the words as a pupil would, with mark and cursor. A mark left on is switched off first,
// or moving to begin would only stretch the old choice. The cursor stands on a word, so the last
// one is end - 1: for {2, 5} the mark is set at 2 and the cursor goes to 4. One word needs no
// mark.
void choose(PupilAnalysis& analysis, std::size_t begin, std::size_t end) {
  if (analysis.marking()) analysis.switchMark();
  analysis.moveCursorTo(begin);
  if (end - begin == 1) return;
  analysis.switchMark();
  analysis.moveCursorTo(end - 1);
}

Placing take(PupilAnalysis& analysis, const Step& step) {
  choose(analysis, step.begin, step.end);
  // The test includes the space, so a plain "SO" would go to addBox as an ordinary label.
  // substr(3) drops "SO " and hands over "(nosotros)" with its brackets.
  if (step.label.starts_with("SO ")) return analysis.addOmittedSubject(step.label.substr(3));
  return analysis.addBox(step.label);
}

TEST(PupilAnalysis, BoxesNestByTheirWordsInAnyOrder) {
  struct Case {
    const char* what;
    std::string sentence;
    std::vector<Step> steps;
    std::string tree;
  };
  // Expected from both of the first two cases: the same eight boxes, added from the top down and
  // from the words up, must give the same tree.
  const std::string example = "[O [Suj:SN [Det mi] [N abuelo]] [PV:SV [N coge] [CD:SN [Det el] [N abrigo]]]]";
  const Case cases[] = {
      {"from the sentence's parts down",
       "mi abuelo coge el abrigo",
       {{0, 2, "Suj:SN"},
        {2, 5, "PV:SV"},
        {0, 1, "Det"},
        {1, 2, "N"},
        {2, 3, "N"},
        {3, 5, "CD:SN"},
        {3, 4, "Det"},
        {4, 5, "N"}},
       example},
      {"from the words up",
       "mi abuelo coge el abrigo",
       {{0, 1, "Det"},
        {1, 2, "N"},
        {0, 2, "Suj:SN"},
        {4, 5, "N"},
        {3, 4, "Det"},
        {3, 5, "CD:SN"},
        {2, 3, "N"},
        {2, 5, "PV:SV"}},
       example},
      {"a phrase over a word part's words goes around it",
       "Ayer llovió",
       {{0, 1, "N"}, {0, 1, "CC:SAdv"}, {0, 2, "PV:SV"}, {1, 2, "N"}},
       "[O [PV:SV [CC:SAdv [N Ayer]] [N llovió]]]"},
      {"a word part over a phrase's words goes inside it",
       "Ayer llovió",
       {{0, 1, "CC:SAdv"}, {0, 1, "N"}},
       "[O [CC:SAdv [N Ayer]] [llovió]]"},
      {"a verb group is one word part",
       "Ana ha comido",
       {{1, 3, "N"}, {1, 3, "PV:SV"}, {0, 1, "N"}, {0, 1, "Suj:SN"}},
       "[O [Suj:SN [N Ana]] [PV:SV [N ha comido]]]"},
      {"an omitted subject beside the predicate",
       "comimos paella",
       {{0, 2, "PV:SV"}, {0, 2, "SO (nosotros)"}, {0, 1, "N"}},
       "[O [SO (nosotros)] [PV:SV [N comimos] [paella]]]"},
      {"an omitted subject before words in no box",
       "comimos paella",
       {{0, 1, "N"}, {0, 1, "SO (nosotros)"}, {0, 2, "PV:SV"}},
       "[O [SO (nosotros)] [PV:SV [N comimos] [paella]]]"},
      {"a box over an omitted subject's place takes it in",
       "Ana dice que vienen",
       {{3, 4, "N"}, {3, 4, "SO (ellos)"}, {2, 4, "CD:PSSust"}},
       "[O [Ana] [dice] [CD:PSSust [que] [SO (ellos)] [N vienen]]]"},
  };
  for (const Case& c : cases) {
    PupilAnalysis analysis(wordsOf(c.sentence));
    // An assertion that ends the test, because the later steps and the final tree make sense only
    // if this box was placed.
    for (const Step& step : c.steps) ASSERT_EQ(take(analysis, step), Placing::placed) << c.what << ": " << step.label;
    EXPECT_EQ(bracketsOf(analysis.tree()), c.tree) << c.what;
    // Placing a box also ends the marking. The case "from the words up" shows it, since its last
    // step chooses {2, 5} with the mark on.
    EXPECT_FALSE(analysis.marking()) << c.what;
  }
}

TEST(PupilAnalysis, RefusesBoxesThatDoNotNest) {
  struct Case {
    const char* what;
    std::vector<Step> before;
    Step refused;
    Placing placing;
  };
  const Case cases[] = {
      {"crossing a phrase", {{0, 2, "Suj:SN"}}, {1, 3, "PV:SV"}, Placing::crossesABox},
      {"inside a word part", {{1, 3, "N"}}, {2, 3, "Det"}, Placing::insideAWordPart},
      {"a phrase inside a word part", {{1, 3, "N"}}, {1, 2, "SN"}, Placing::insideAWordPart},
      {"a word part around boxes", {{0, 1, "Det"}}, {0, 2, "N"}, Placing::aroundBoxes},
      {"two word parts over the same words", {{1, 2, "N"}}, {1, 2, "Det"}, Placing::sameWordPart},
      {"an omitted subject inside a word part", {{1, 3, "N"}}, {2, 3, "SO (él)"}, Placing::insideAWordPart},
  };
  for (const Case& c : cases) {
    PupilAnalysis analysis(wordsOf("el perro ha ladrado"));
    for (const Step& step : c.before) ASSERT_EQ(take(analysis, step), Placing::placed) << c.what;
    // The tree before the refused step; a refusal must leave it exactly so, not merely report the
    // right reason.
    const std::string before = bracketsOf(analysis.tree());
    EXPECT_EQ(take(analysis, c.refused), c.placing) << c.what;
    EXPECT_EQ(bracketsOf(analysis.tree()), before) << c.what;
    // Nothing was done, so there is nothing more to undo than the steps before.
    for (std::size_t i = 0; i < c.before.size(); ++i) EXPECT_TRUE(analysis.undo()) << c.what;
    // One undo more than the steps placed finds nothing, so the refused step has left no entry of
    // its own in the history.
    EXPECT_FALSE(analysis.undo()) << c.what;
  }
}

TEST(PupilAnalysis, RemovingABoxGivesItsBoxesToItsHolderAndUndoTakesStepsBack) {
  PupilAnalysis analysis(wordsOf("mi abuelo coge el abrigo"));
  // Four placings, each one step for undo. The order matters below, where the removals are taken
  // back first and then these four.
  for (const Step& step : {Step{0, 2, "Suj:SN"}, Step{0, 1, "Det"}, Step{1, 2, "N"}, Step{2, 5, "PV:SV"}})
    ASSERT_EQ(take(analysis, step), Placing::placed);
  choose(analysis, 0, 2);
  EXPECT_TRUE(analysis.removeBox());
  // Taking away "Suj:SN" keeps its two boxes, which move up to the root in the same place, before
  // the predicate.
  EXPECT_EQ(bracketsOf(analysis.tree()), "[O [Det mi] [N abuelo] [PV:SV [coge] [el] [abrigo]]]");
  choose(analysis, 0, 3);
  EXPECT_FALSE(analysis.removeBox());  // no box over exactly those words
  choose(analysis, 1, 2);
  EXPECT_TRUE(analysis.removeBox());
  EXPECT_EQ(bracketsOf(analysis.tree()), "[O [Det mi] [abuelo] [PV:SV [coge] [el] [abrigo]]]");
  // Two undos take back the two removals that succeeded. The failed one over {0, 3} must not count
  // as a step, or the second undo would be spent on it and "Suj:SN" would still be missing.
  ASSERT_TRUE(analysis.undo());
  ASSERT_TRUE(analysis.undo());
  EXPECT_EQ(bracketsOf(analysis.tree()), "[O [Suj:SN [Det mi] [N abuelo]] [PV:SV [coge] [el] [abrigo]]]");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(analysis.undo());
  EXPECT_FALSE(analysis.undo());
  EXPECT_EQ(bracketsOf(analysis.tree()), "[O [mi] [abuelo] [coge] [el] [abrigo]]");
}

TEST(PupilAnalysis, RemovesAnOmittedSubjectBeforeTheWordsChosen) {
  PupilAnalysis analysis(wordsOf("comimos paella"));
  ASSERT_EQ(take(analysis, {0, 2, "PV:SV"}), Placing::placed);
  ASSERT_EQ(take(analysis, {0, 2, "SO (nosotros)"}), Placing::placed);
  choose(analysis, 0, 2);
  EXPECT_TRUE(analysis.removeBox());  // the predicate, over exactly those words
  EXPECT_EQ(bracketsOf(analysis.tree()), "[O [SO (nosotros)] [comimos] [paella]]");
  // No box lies over the first word alone now, so removing takes the omitted subject that stands
  // before it. With {0, 2} above, the predicate over exactly those words went first and the
  // subject stayed.
  choose(analysis, 0, 1);
  EXPECT_TRUE(analysis.removeBox());
  EXPECT_EQ(bracketsOf(analysis.tree()), "[O [comimos] [paella]]");
}

TEST(PupilAnalysis, TheChosenWordsRunFromTheMarkToTheCursorWithinTheSentence) {
  PupilAnalysis analysis(wordsOf("mi abuelo coge el abrigo"));
  struct Case {
    // The other numbers are relative moves. {3, 0, -2} goes to word 3, sets the mark there and
    // goes back to word 1; both ends are included, so the choice is [1, 4). {9} stops at the last
    // word and gives [4, 5), and {3, 0, 0} switches the mark on and off again.
    std::vector<int> moves;  // 0 switches the mark
    std::size_t begin, end;
  };
  const Case cases[] = {
      {{}, 0, 1},        {{-1}, 0, 1},       {{2}, 2, 3},        {{9}, 4, 5},
      {{1, 0, 2}, 1, 4}, {{3, 0, -2}, 1, 4}, {{3, 0, -9}, 0, 4}, {{3, 0, 0}, 3, 4},
  };
  for (const Case& c : cases) {
    // One analysis serves all cases, so each starts by putting back the cursor and the mark the
    // case before may have left.
    analysis.moveCursorTo(0);
    if (analysis.marking()) analysis.switchMark();
    for (const int move : c.moves) move == 0 ? analysis.switchMark() : analysis.moveCursor(move);
    EXPECT_EQ(analysis.selectionBegin(), c.begin) << c.moves.size();
    EXPECT_EQ(analysis.selectionEnd(), c.end) << c.moves.size();
  }
}

TEST(PupilAnalysis, TellsTheWordsInNoWordPartAndGivesTheLayoutUnlabelledParts) {
  PupilAnalysis analysis(wordsOf("mi abuelo coge"));
  ASSERT_EQ(take(analysis, {0, 2, "Suj:SN"}), Placing::placed);
  ASSERT_EQ(take(analysis, {1, 2, "N"}), Placing::placed);
  // "mi" counts as without a part although it lies inside "Suj:SN": a phrase over a word is not a
  // word part. "abuelo" has its "N" and is not listed.
  EXPECT_EQ(analysis.wordsWithoutPart(), (std::vector<std::size_t>{0, 2}));
  const school::SchoolNode tree = analysis.schoolTree();
  EXPECT_EQ(bracketsOf(tree), "[O [Suj:SN [mi] [N abuelo]] [coge]]");
  ASSERT_EQ(tree.children.size(), 2u);
  EXPECT_TRUE(tree.children[1].children.empty());
  EXPECT_EQ(tree.children[1].words, (std::vector<std::string>{"coge"}));
}

TEST(PupilAnalysis, WordLevelLabels) {
  // The whole label decides, not a piece of it: "CD" is word level here, while "CD:SN" below is
  // not.
  for (const char* label : {"N", "Det", "E", "Nexo", "Cuant", "MP", "MI", "SO", "CD", "CI"})
    EXPECT_TRUE(isWordLevelLabel(label)) << label;
  for (const char* label : {"O", "SN", "SV", "SAdj", "SAdv", "SP", "PSSust", "PSAdv-tiempo", "CD:SN", "Térm:SN"})
    EXPECT_FALSE(isWordLevelLabel(label)) << label;
}

}  // namespace
}  // namespace querval
