// The clause level of the school analysis on tables of sentences, one per
// group of decisions of the compound and complex sentence: coordination and
// juxtaposition, noun clauses, relative clauses, adverbial clauses, the
// passive and se; and what it still refuses, with the reason.
#include <gtest/gtest.h>

#include "school/school_analysis.h"
#include "starter_analysis.h"

namespace querval::school {
namespace {

using Case = DecisionCase;

// One fixture serves all the tables of bracketed sentences in the file; each table is attached to
// it by an instantiation of its own.
class CompoundSentence : public testing::TestWithParam<Case> {};

TEST_P(CompoundSentence, IsAnalysedAsTheConventionsSay) {
  // A row cannot be judged without the knowledge file, so a failed load ends it with the loader's
  // own message.
  ASSERT_TRUE(starter().knowledge) << starter().problem;
  // Compares the complete text of the analysis, so a clause hung from the wrong parent fails even
  // when its labels and words are right.
  EXPECT_EQ(bracketsOf(GetParam().sentence), GetParam().brackets) << GetParam().decision;
}

// Coordinated clauses are sibling O nodes inside an outer O, and the link stands between them as a
// Nexo. A comma leaves no node, so the juxtaposed row has two O side by side and no Nexo. With "O
// ... o" there are two Nexo, each before its own clause. Subjects are not shared: after "sino que"
// the second clause gets SO (él), although Pedro is written in the first.
const Case kCoordination[] = {
    {"92: coordinated clauses, each with its subject", "Ana canta y Luis baila.",
     "[O [O [Suj:SN [N Ana]] [PV:SV [N canta]]] [Nexo y] [O [Suj:SN [N Luis]] [PV:SV [N baila]]]]"},
    {"95: juxtaposed by a comma", "Mi primo lee, mi prima escribe.",
     "[O [O [Suj:SN [Det Mi] [N primo]] [PV:SV [N lee]]] [O [Suj:SN [Det mi] [N prima]] [PV:SV [N escribe]]]]"},
    {"93: correlative links, each a Nexo of the outer O", "O vienes ahora o te quedas en casa.",
     "[O [Nexo O] [O [SO (tú)] [PV:SV [N vienes] [CC:SAdv [N ahora]]]] [Nexo o] [O [SO (tú)] [PV:SV [N te quedas] "
     "[CC:SP [E en] [Térm:SN [N casa]]]]]]"},
    {"68, 92: a link of two words is one Nexo", "Pedro no come carne, sino que prefiere el pescado.",
     "[O [O [Suj:SN [N Pedro]] [PV:SV [CC:SAdv [N no]] [N come] [CD:SN [N carne]]]] [Nexo sino que] [O [SO (él)] "
     "[PV:SV [N prefiere] [CD:SN [Det el] [N pescado]]]]]"},
};
// The first argument prefixes the test names. It must differ in each instantiation here, since
// they share one fixture.
INSTANTIATE_TEST_SUITE_P(Coordination, CompoundSentence, testing::ValuesIn(kCoordination));

// A noun clause takes the place a noun phrase would have: CD, Suj, Atrib or the Térm of a
// preposition. Main and subordinate clause each work out their subject, so "Creo que llegarás" has
// SO (yo) outside and SO (tú) inside. No SO is added when the question word is itself the subject,
// as in "quién llamó", nor for an infinitive or a weather verb. Coordinated clauses are wrapped in
// one more PSSust that carries the function, with the inner ones bare.
const Case kNounClauses[] = {
    {"64, 67: CD with its own SO", "Creo que llegarás pronto.",
     "[O [SO (yo)] [PV:SV [N Creo] [CD:PSSust [Nexo que] [SO (tú)] [PV:SV [N llegarás] [CC:SAdv [N pronto]]]]]]"},
    {"71, 104: the subject of a verb of the gustar kind", "Me molesta que grites.",
     "[O [PV:SV [CI Me] [N molesta]] [Suj:PSSust [Nexo que] [SO (tú)] [PV:SV [N grites]]]]"},
    {"75: after ser with a subject before it, the attribute", "Mi deseo es que apruebes.",
     "[O [Suj:SN [Det Mi] [N deseo]] [PN:SV [N es] [Atrib:PSSust [Nexo que] [SO (tú)] [PV:SV [N apruebes]]]]]"},
    {"73: an infinitive as subject, no Nexo and no SO", "Me encanta pasear.",
     "[O [PV:SV [CI Me] [N encanta]] [Suj:PSSust [PV:SV [N pasear]]]]"},
    {"74: an infinitive as the term of a governed preposition", "Mi tía sueña con viajar a Roma.",
     "[O [Suj:SN [Det Mi] [N tía]] [PV:SV [N sueña] [CRég:SP [E con] [Térm:PSSust [PV:SV [N viajar] [CC:SP [E a] "
     "[Térm:SN [N Roma]]]]]]]]"},
    {"72, 66: si of an indirect question, its subject after the verb", "No sé si vendrá mi tío.",
     "[O [SO (yo)] [PV:SV [CC:SAdv [N No]] [N sé] [CD:PSSust [Nexo si] [PV:SV [N vendrá]] [Suj:SN [Det mi] "
     "[N tío]]]]]"},
    {"72: a question word as Nexo", "Pregunta dónde vives.",
     "[O [SO (él)] [PV:SV [N Pregunta] [CD:PSSust [Nexo dónde] [SO (tú)] [PV:SV [N vives]]]]]"},
    {"67: quién with a third person verb is the subject, no SO", "Ignoro quién llamó.",
     "[O [SO (yo)] [PV:SV [N Ignoro] [CD:PSSust [Nexo quién] [PV:SV [N llamó]]]]]"},
    {"67: qué before a verb of the gustar kind is the subject, no SO", "No sé qué te preocupa.",
     "[O [SO (yo)] [PV:SV [CC:SAdv [N No]] [N sé] [CD:PSSust [Nexo qué] [PV:SV [CI te] [N preocupa]]]]]"},
    {"78: coordinated noun clauses, each with its Nexo", "Dice que está cansado y que se irá pronto.",
     "[O [SO (él)] [PV:SV [N Dice] [CD:PSSust [PSSust [Nexo que] [SO (él)] [PN:SV [N está] [Atrib:SAdj "
     "[N cansado]]]] [Nexo y] [PSSust [Nexo que] [SO (él)] [PV:SV [N se irá] [CC:SAdv [N pronto]]]]]]]"},
    {"78: coordinated infinitives", "Me gusta cantar y bailar.",
     "[O [PV:SV [CI Me] [N gusta]] [Suj:PSSust [PSSust [PV:SV [N cantar]]] [Nexo y] [PSSust [PV:SV "
     "[N bailar]]]]]"},
    {"100: se with a verb of saying and a clause, a reflexive passive", "Se dice que lloverá.",
     "[O [PV:SV [MP Se] [N dice]] [Suj:PSSust [Nexo que] [PV:SV [N lloverá]]]]"},
};
INSTANTIATE_TEST_SUITE_P(NounClauses, CompoundSentence, testing::ValuesIn(kNounClauses));

// A relative without antecedent is labelled PSAdjSust and here fills the subject of the main verb.
// The article belongs to the link, so "Los que" is one Nexo of two words rather than a Det and a
// Nexo.
const Case kRelatives[] = {
    {"80: quien without antecedent as subject, no SO", "Quien estudia aprueba.",
     "[O [Suj:PSAdjSust [Nexo Quien] [PV:SV [N estudia]]] [PV:SV [N aprueba]]]"},
    {"80: the article inside the Nexo, agreeing in number", "Los que llegan tarde pierden el tren.",
     "[O [Suj:PSAdjSust [Nexo Los que] [PV:SV [N llegan] [CC:SAdv [N tarde]]]] [PV:SV [N pierden] [CD:SN [Det el] "
     "[N tren]]]]"},
    {"75, 80: the clause before ser is the subject", "Lo que dices es verdad.",
     "[O [Suj:PSAdjSust [Nexo Lo que] [PV:SV [N dices]]] [PN:SV [N es] [Atrib:SN [N verdad]]]]"},
};
INSTANTIATE_TEST_SUITE_P(Relatives, CompoundSentence, testing::ValuesIn(kRelatives));

// The label ends in the class that the link gives: "para que" makes PSAdv-finalidad. The clause is
// a child of the predicate wherever it is written: first in PV:SV when it precedes the main verb,
// last when it follows. An omitted subject of the main clause still comes before both, so "Cuando
// llueve, me quedo" opens with SO (yo) and then the predicate with the clause in it. In "Si
// estudias y trabajas" the single Nexo opens two O members, each with its own SO (tú).
const Case kAdverbialClauses[] = {
    {"65: a clause before the main verb is the first child of PV", "Cuando llueve, me quedo en casa.",
     "[O [SO (yo)] [PV:SV [CC:PSAdv-tiempo [Nexo Cuando] [PV:SV [N llueve]]] [N me quedo] [CC:SP [E en] [Térm:SN "
     "[N casa]]]]]"},
    {"84, 66: after the main verb, its subject after its verb", "Salimos cuando terminó la película.",
     "[O [SO (nosotros)] [PV:SV [N Salimos] [CC:PSAdv-tiempo [Nexo cuando] [PV:SV [N terminó]] [Suj:SN [Det la] "
     "[N película]]]]]"},
    {"82: a link of two words names the class", "Te llamo para que vengas.",
     "[O [SO (yo)] [PV:SV [CD Te] [N llamo] [CC:PSAdv-finalidad [Nexo para que] [SO (tú)] [PV:SV [N vengas]]]]]"},
    {"82: condición", "Si llueve, jugamos dentro.",
     "[O [SO (nosotros)] [PV:SV [CC:PSAdv-condición [Nexo Si] [PV:SV [N llueve]]] [N jugamos] [CC:SAdv "
     "[N dentro]]]]"},
    {"84: causa, the last child of the predicate", "No salimos porque llovía.",
     "[O [SO (nosotros)] [PV:SV [CC:SAdv [N No]] [N salimos] [CC:PSAdv-causa [Nexo porque] [PV:SV [N llovía]]]]]"},
    {"82: concesión with a weather verb, no SO", "Aunque llueva, iremos al parque.",
     "[O [SO (nosotros)] [PV:SV [CC:PSAdv-concesión [Nexo Aunque] [PV:SV [N llueva]]] [N iremos] [CC:SP [E al] "
     "[Térm:SN [N parque]]]]]"},
    {"85: al + infinitive is tiempo", "Al llegar a casa, cenamos.",
     "[O [SO (nosotros)] [PV:SV [CC:PSAdv-tiempo [Nexo Al] [PV:SV [N llegar] [CC:SP [E a] [Térm:SN [N casa]]]]] "
     "[N cenamos]]]"},
    {"85: a locution before an infinitive is one Nexo", "Antes de comer, nos lavamos las manos.",
     "[O [SO (nosotros)] [PV:SV [CC:PSAdv-tiempo [Nexo Antes de] [PV:SV [N comer]]] [CI nos] [N lavamos] [CD:SN "
     "[Det las] [N manos]]]]"},
    {"82: sin + infinitive is modo", "Se fue sin despedirse.",
     "[O [SO (él)] [PV:SV [N Se fue] [CC:PSAdv-modo [Nexo sin] [PV:SV [N despedirse]]]]]"},
    {"78: one Nexo opening two coordinated clauses, bare O members", "Si estudias y trabajas, aprobarás.",
     "[O [SO (tú)] [PV:SV [CC:PSAdv-condición [Nexo Si] [O [SO (tú)] [PV:SV [N estudias]]] [Nexo y] [O [SO (tú)] "
     "[PV:SV [N trabajas]]]] [N aprobarás]]]"},
};
INSTANTIATE_TEST_SUITE_P(AdverbialClauses, CompoundSentence, testing::ValuesIn(kAdverbialClauses));

// The clause hangs inside the phrase that holds the quantifier, after its N, not beside it in the
// predicate. "que tu perro" has a Suj and no predicate, because the verb is not repeated; "que
// nadie lo oye" has both. The label tells comparación from consecuencia, though both may be linked
// by "que".
const Case kComparisons[] = {
    {"87, 88: inside the phrase of its quantifier, the verb left out", "Mi gato es más listo que tu perro.",
     "[O [Suj:SN [Det Mi] [N gato]] [PN:SV [N es] [Atrib:SAdj [Cuant más] [N listo] [PSAdv-comparación [Nexo que] "
     "[Suj:SN [Det tu] [N perro]]]]]]"},
    {"87: tan ... como", "Luis corre tan rápido como su hermano.",
     "[O [Suj:SN [N Luis]] [PV:SV [N corre] [CPvo:SAdj [Cuant tan] [N rápido] [PSAdv-comparación [Nexo como] "
     "[Suj:SN [Det su] [N hermano]]]]]]"},
    {"87: an intensive consequence with its own verb", "Habla tan bajo que nadie lo oye.",
     "[O [SO (él)] [PV:SV [N Habla] [CPvo:SAdj [Cuant tan] [N bajo] [PSAdv-consecuencia [Nexo que] [Suj:SN "
     "[N nadie]] [PV:SV [CD lo] [N oye]]]]]]"},
};
INSTANTIATE_TEST_SUITE_P(Comparisons, CompoundSentence, testing::ValuesIn(kComparisons));

// In the passive, ser and the participle form one N under PV:SV: "fue escrito". With "muy" between
// them the verb is "es" alone, the predicate becomes PN:SV and the participle moves into Atrib.
// For "se", agreement decides: "venden" agrees with "pisos", which becomes Suj and gives MP, while
// "Se vive bien" has no phrase to agree with and gives MI, with neither Suj nor SO.
const Case kPassiveAndSe[] = {
    {"97: ser + participle with its agent", "El libro fue escrito por mi abuelo.",
     "[O [Suj:SN [Det El] [N libro]] [PV:SV [N fue escrito] [CAg:SP [E por] [Térm:SN [Det mi] [N abuelo]]]]]"},
    {"98: a future ser without agent is still the passive", "Las cartas serán enviadas mañana.",
     "[O [Suj:SN [Det Las] [N cartas]] [PV:SV [N serán enviadas] [CC:SAdv [N mañana]]]]"},
    {"98: a perfective ser without agent", "Los cuadros fueron pintados ayer.",
     "[O [Suj:SN [Det Los] [N cuadros]] [PV:SV [N fueron pintados] [CC:SAdv [N ayer]]]]"},
    {"98: a quantifier before the participle makes it the attribute", "La tienda es muy conocida.",
     "[O [Suj:SN [Det La] [N tienda]] [PN:SV [N es] [Atrib:SAdj [Cuant muy] [N conocida]]]]"},
    {"99: impersonal se, neither Suj nor SO", "Se vive bien aquí.",
     "[O [PV:SV [MI Se] [N vive] [CC:SAdv [N bien]] [CC:SAdv [N aquí]]]]"},
    {"99: impersonal se with a place", "Se vive bien en el campo.",
     "[O [PV:SV [MI Se] [N vive] [CC:SAdv [N bien]] [CC:SP [E en] [Térm:SN [Det el] [N campo]]]]]"},
    {"99, 61: a verb that agrees with a phrase keeps MP", "Se venden pisos.",
     "[O [PV:SV [MP Se] [N venden]] [Suj:SN [N pisos]]]"},
};
INSTANTIATE_TEST_SUITE_P(PassiveAndSe, CompoundSentence, testing::ValuesIn(kPassiveAndSe));

// The reason is the whole message, not a part to search for.
struct RefusalCase {
  const char* sentence;
  const char* reason;
};

// Separate from the fixture above because its parameter is a refusal and not a pair of sentence
// and brackets.
class CompoundRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(CompoundRefusal, NamesTheReason) {
  // Checked first, so that a failed load shows its own message and is not mistaken for a refusal
  // of the sentence.
  ASSERT_TRUE(starter().knowledge) << starter().problem;
  const auto analysis = analyse(GetParam().sentence);
  // The tree is printed when one was wrongly found; the message is not evaluated otherwise, so an
  // empty tree is not dereferenced.
  EXPECT_FALSE(analysis.tree) << bracketLine(*analysis.tree);
  EXPECT_EQ(analysis.refusal, GetParam().reason);
}

// A subordinate clause standing alone. The message quotes the link as the sentence writes it, with
// its capital: «Porque», «Si».
const RefusalCase kRefusals[] = {
    {"Porque estaba enfermo.", "no hay oración principal: «Porque» introduce una subordinada"},
    {"Si puedes.", "no hay oración principal: «Si» introduce una subordinada"},
};
INSTANTIATE_TEST_SUITE_P(NoMainClause, CompoundRefusal, testing::ValuesIn(kRefusals));

// Both kinds of quotation mark, straight and angled, must lead to the same reason, whether the
// quoted part is a statement or a question.
const RefusalCase kDirectSpeech[] = {
    {"Mi tío dijo: \"Hoy llueve\".", "el estilo directo queda fuera del análisis escolar"},
    {"Ana preguntó: «¿Vienes?».", "el estilo directo queda fuera del análisis escolar"},
};
INSTANTIATE_TEST_SUITE_P(DirectSpeech, CompoundRefusal, testing::ValuesIn(kDirectSpeech));

// Every word of the sentence stands once, in order, in the tree of a complex sentence.
TEST(CompoundSentence, KeepsEveryWordOnceInOrder) {
  ASSERT_TRUE(starter().knowledge) << starter().problem;
  // Chosen for its depth: an adverbial clause before the main verb, a noun clause after it, and a
  // relative without antecedent inside the noun clause.
  const auto analysis = analyse("Cuando llegó mi tía, dijo que quien quisiera podía venir.");
  // Needed before the walk, which dereferences the tree; the refusal tells why there is none.
  ASSERT_TRUE(analysis.tree) << analysis.refusal;
  std::vector<std::string> words;
  // A lambda cannot name itself, so it receives itself as its first argument. The return type is
  // written out because the recursive call needs it before it could be deduced.
  const auto collect = [&](const auto& self, const SchoolNode& node) -> void {
    // The words of an SO node, such as "(él)", are supplied by the analysis and not written in the
    // sentence, so they would spoil the comparison.
    if (node.label != "SO") words.insert(words.end(), node.words.begin(), node.words.end());
    // Children are visited after the node's own words and from left to right, which gives back the
    // order of the sentence if the tree keeps it.
    for (const auto& child : node.children) self(self, child);
  };
  collect(collect, *analysis.tree);
  // Ten words, without the comma. Comparing the flat list catches a lost, repeated or moved word,
  // while leaving open how the words are grouped into nodes.
  EXPECT_EQ(words, (std::vector<std::string>{"Cuando", "llegó", "mi", "tía", "dijo", "que", "quien", "quisiera",
                                             "podía", "venir"}));
}

}  // namespace
}  // namespace querval::school
