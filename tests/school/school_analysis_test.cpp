// The school analysis on tables of sentences, one per decision of the
// conventions, its refusals and their reasons, and the guessed words.
#include "school/school_analysis.h"

#include <gtest/gtest.h>

#include "starter_analysis.h"

namespace querval::school {
namespace {

using Case = DecisionCase;

// Holds no state of its own: each row of the table arrives through GetParam(), and the shared
// knowledge and vocabulary come from starter().
class SchoolDecision : public testing::TestWithParam<Case> {};

TEST_P(SchoolDecision, IsAnalysedAsTheConventionsSay) {
  // Without the knowledge file no comparison below would mean anything, so the row stops here and
  // prints why loading failed.
  ASSERT_TRUE(starter().knowledge) << starter().problem;
  // The whole bracket line is compared as text, so labels, nesting, order and spacing all count.
  // The decision plays no part in the comparison; it is printed on failure to say which convention
  // broke.
  EXPECT_EQ(bracketsOf(GetParam().sentence), GetParam().brackets) << GetParam().decision;
}

// Each row gives the decision, the sentence and its brackets. Punctuation leaves no node, and SO
// holds a subject the sentence leaves out, in parentheses. The verb's ending decides its pronoun:
// "Cantamos" gives (nosotros), while "Cantaba" fits two persons and gives (yo/él). Weather verbs
// such as "Llueve" get neither Suj nor SO. The role of "se" depends on the rest of the predicate:
// it is CD in "Luis se peina", but CI once "el pelo" takes the place of CD.
const Case kDecisions[] = {
    {"agreement picks a subject after the verb", "Me gustan las fresas.",
     "[O [PV:SV [CI Me] [N gustan]] [Suj:SN [Det las] [N fresas]]]"},
    {"agreement picks the subject among two phrases", "¿Qué come el perro?",
     "[O [PV:SV [CD:SN [N Qué]] [N come]] [Suj:SN [Det el] [N perro]]]"},
    {"an object that does not agree is no subject", "Los niños miran la luna.",
     "[O [Suj:SN [Det Los] [N niños]] [PV:SV [N miran] [CD:SN [Det la] [N luna]]]]"},
    {"personal a as direct object", "Marta cuida a su hermano.",
     "[O [Suj:SN [N Marta]] [PV:SV [N cuida] [CD:SP [E a] [Térm:SN [Det su] [N hermano]]]]]"},
    {"personal a as indirect object", "Pedro enseña sus dibujos a la profesora.",
     "[O [Suj:SN [N Pedro]] [PV:SV [N enseña] [CD:SN [Det sus] [N dibujos]] [CI:SP [E a] [Térm:SN [Det la] [N "
     "profesora]]]]]"},
    {"reflexive se as direct object", "Luis se peina.", "[O [Suj:SN [N Luis]] [PV:SV [CD se] [N peina]]]"},
    {"reflexive se as indirect object", "Luis se peina el pelo.",
     "[O [Suj:SN [N Luis]] [PV:SV [CI se] [N peina] [CD:SN [Det el] [N pelo]]]]"},
    {"al is one E", "El lobo persigue al conejo.",
     "[O [Suj:SN [Det El] [N lobo]] [PV:SV [N persigue] [CD:SP [E al] [Térm:SN [N conejo]]]]]"},
    {"del is one E", "Trabaja en una panadería del barrio.",
     "[O [SO (él)] [PV:SV [N Trabaja] [CC:SP [E en] [Térm:SN [Det una] [N panadería] [CN:SP [E del] [Térm:SN [N "
     "barrio]]]]]]]"},
    {"coordinated subject", "Pablo y Elena cantan.",
     "[O [Suj:SN [SN [N Pablo]] [Nexo y] [SN [N Elena]]] [PV:SV [N cantan]]]"},
    {"a series of three", "Dibujamos árboles, casas y coches.",
     "[O [SO (nosotros)] [PV:SV [N Dibujamos] [CD:SN [SN [N árboles]] [SN [N casas]] [Nexo y] [SN [N coches]]]]]"},
    {"coordinated sentences", "Yo leo y tú escribes.",
     "[O [O [Suj:SN [N Yo]] [PV:SV [N leo]]] [Nexo y] [O [Suj:SN [N tú]] [PV:SV [N escribes]]]]"},
    {"omitted subject, first person", "Como fruta.", "[O [SO (yo)] [PV:SV [N Como] [CD:SN [N fruta]]]]"},
    {"omitted subject, second person", "Comes demasiado.", "[O [SO (tú)] [PV:SV [N Comes] [CC:SAdv [N demasiado]]]]"},
    {"omitted subject, third person", "Vende pan.", "[O [SO (él)] [PV:SV [N Vende] [CD:SN [N pan]]]]"},
    {"omitted subject, first person plural", "Cantamos villancicos.",
     "[O [SO (nosotros)] [PV:SV [N Cantamos] [CD:SN [N villancicos]]]]"},
    {"omitted subject, second person plural", "Corréis mucho.",
     "[O [SO (vosotros)] [PV:SV [N Corréis] [CC:SAdv [N mucho]]]]"},
    {"omitted subject, third person plural", "Cantan en el coro.",
     "[O [SO (ellos)] [PV:SV [N Cantan] [CC:SP [E en] [Térm:SN [Det el] [N coro]]]]]"},
    {"omitted subject of an imperfect", "Cantaba en el coro.",
     "[O [SO (yo/él)] [PV:SV [N Cantaba] [CC:SP [E en] [Térm:SN [Det el] [N coro]]]]]"},
    {"compound tense", "Hemos comido paella.", "[O [SO (nosotros)] [PV:SV [N Hemos comido] [CD:SN [N paella]]]]"},
    {"periphrasis with ir a", "Va a llover esta tarde.", "[O [PV:SV [N Va a llover] [CC:SN [Det esta] [N tarde]]]]"},
    {"periphrasis with tener que", "Tengo que estudiar matemáticas.",
     "[O [SO (yo)] [PV:SV [N Tengo que estudiar] [CD:SN [N matemáticas]]]]"},
    {"pronominal verb in a compound tense", "Se ha perdido el perro.",
     "[O [PV:SV [N Se ha perdido]] [Suj:SN [Det el] [N perro]]]"},
    {"negation before the verb", "Mi gata no se asusta de los truenos.",
     "[O [Suj:SN [Det Mi] [N gata]] [PV:SV [CC:SAdv [N no]] [N se asusta] [CRég:SP [E de] [Térm:SN [Det los] [N "
     "truenos]]]]]"},
    {"question word as a circumstance", "¿Dónde has dejado mi estuche?",
     "[O [SO (tú)] [PV:SV [CC:SAdv [N Dónde]] [N has dejado] [CD:SN [Det mi] [N estuche]]]]"},
    {"question word as the subject", "¿Quién ha borrado la pizarra?",
     "[O [Suj:SN [N Quién]] [PV:SV [N ha borrado] [CD:SN [Det la] [N pizarra]]]]"},
    {"question word as the attribute", "¿Cómo está tu perro?",
     "[O [PN:SV [Atrib:SAdj [N Cómo]] [N está]] [Suj:SN [Det tu] [N perro]]]"},
    {"passive se", "Se alquilan bicicletas.", "[O [PV:SV [MP Se] [N alquilan]] [Suj:SN [N bicicletas]]]"},
    {"impersonal weather verb", "Llueve mucho en otoño.",
     "[O [PV:SV [N Llueve] [CC:SAdv [N mucho]] [CC:SP [E en] [Térm:SN [N otoño]]]]]"},
    {"a phrase the subject parts from the verb", "Ayer, Pablo y yo fuimos al museo.",
     "[O [CC:SAdv [N Ayer]] [Suj:SN [SN [N Pablo]] [Nexo y] [SN [N yo]]] [PV:SV [N fuimos] [CC:SP [E al] [Térm:SN [N "
     "museo]]]]]"},
    {"relative clause", "El gato que maúlla no araña.",
     "[O [Suj:SN [Det El] [N gato] [Ady:PSAdj [Nexo que] [PV:SV [N maúlla]]]] [PV:SV [CC:SAdv [N no]] [N araña]]]"},
};

// Runs the test once for each row. GoogleTest numbers the runs by position in the table, so a row
// inserted in the middle renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(Conventions, SchoolDecision, testing::ValuesIn(kDecisions));

// A sentence that must give no tree, with the full text of the refusal expected for it.
struct RefusalCase {
  const char* sentence;
  const char* reason;
};

// A fixture of its own, because a parameterized fixture is tied to one parameter type and these
// rows are not decision cases.
class SchoolRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SchoolRefusal, NamesWhatTheSentenceHasBeyondASimpleOne) {
  const auto analysis = analyse(GetParam().sentence);
  // The streamed text is evaluated only when the expectation fails, that is, when there is a tree
  // after all, so the dereference does not reach an empty result.
  EXPECT_FALSE(analysis.tree) << bracketLine(*analysis.tree);
  EXPECT_EQ(analysis.refusal, GetParam().reason);
}

// The reasons quote the sentence's words as written, capitals included. In the last row the plural
// "Los niños" meets the singular "come", and the refusal names both sides of the failed agreement.
const RefusalCase kRefusals[] = {
    {"El perro de mi vecino.", "no encuentro el verbo de la oración"},
    {"Se me ha caído el helado.", "«Se me» separa el pronombre de su verbo: queda fuera del análisis escolar"},
    {"Los niños come pan.", "«Los niños» no concuerda con «come»"},
};

INSTANTIATE_TEST_SUITE_P(Conventions, SchoolRefusal, testing::ValuesIn(kRefusals));

// A guess has to show in two places: in the word report and in the tree node that holds the word.
TEST(SchoolGuess, AWordTheVocabularyDoesNotKnowIsGuessedAndMarked) {
  const auto analysis = analyse("Las ovejas pastan en el prado.");
  ASSERT_TRUE(analysis.tree) << analysis.refusal;
  // The bracket line carries no mark for a guessed word, so the flags need the separate checks
  // below.
  EXPECT_EQ(bracketLine(*analysis.tree),
            "[O [Suj:SN [Det Las] [N ovejas]] [PV:SV [N pastan] [CC:SP [E en] [Térm:SN [Det el] [N prado]]]]]");
  // Six words, the full stop not counted. This is an ASSERT because the lines below index into the
  // report.
  ASSERT_EQ(analysis.words.size(), 6u);
  EXPECT_EQ(analysis.words[2].written, "pastan");
  EXPECT_EQ(analysis.words[2].category, "verbo");
  EXPECT_TRUE(analysis.words[2].guessed);
  // A word that was not guessed is checked too, so that marking the whole sentence as guessed
  // would fail.
  EXPECT_FALSE(analysis.words[0].guessed);
  // Follows the brackets above: the second child of O is PV:SV, and its first child is the N that
  // holds "pastan".
  const auto& verb = analysis.tree->children[1].children[0];
  EXPECT_EQ(verb.words, std::vector<std::string>{"pastan"});
  // The node's flags run parallel to its words, one flag for one word.
  EXPECT_EQ(verb.guessed, std::vector<bool>{true});
}

// Categories are collected in the order of the report, so the comparison checks number, order and
// names at once.
TEST(SchoolWords, EveryWordIsReportedWithItsCategory) {
  const auto analysis = analyse("Mi hermana es muy alta.");
  std::vector<std::string> categories;
  for (const auto& word : analysis.words) categories.push_back(word.category);
  EXPECT_EQ(categories, (std::vector<std::string>{"determinante", "sustantivo", "verbo", "adverbio", "adjetivo"}));
}

// The clause opened by "Si" has no main clause and is refused, yet its three words are still
// reported: the report does not depend on a tree being found.
TEST(SchoolWords, ARefusedSentenceStillHasItsWordReport) {
  const auto analysis = analyse("Si llueve mucho.");
  EXPECT_EQ(analysis.words.size(), 3u);
  EXPECT_FALSE(analysis.tree);
}

// Calls analyseSchool directly with a default sentence, so no text is split into words first. Some
// reason must be given, but its wording is left open.
TEST(SchoolWords, AnEmptySentenceIsRefused) {
  const auto analysis = analyseSchool(SchoolSentence{}, starter().vocabulary, *starter().knowledge);
  EXPECT_FALSE(analysis.tree);
  EXPECT_FALSE(analysis.refusal.empty());
}

}  // namespace
}  // namespace querval::school
