// The classification of a sentence read off its school tree: a few
// sentences for each group of decisions, with the trees written by hand in
// the notation of compound and complex sentences, so that every kind of
// clause is classified before the analysis produces it.
#include "school/sentence_classification.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "school_scoring.h"
#include "support/school_tree.h"

namespace querval::school {
namespace {

// Checks the one-line classification that classifySentence derives from a bracketed tree, the
// sentence's own reading and the starter knowledge. The three table tests hand their rows to
// expectClassified, which parses the handwritten tree, reads the sentence with the vocabulary and
// compares the whole line, so analyseSchool plays no part in them. They share starter files loaded
// once for the suite, and the helper confirms the knowledge before using it. The last test loads
// its own files and goes through analyseSchool instead, to check the classification field of a
// refused and of an analysed sentence.
struct Classified {
  // The text as written, with its capitals and punctuation. These count, because the tree has no
  // place for commas, semicolons, dashes or question and exclamation marks; a row whose text is
  // tidied up may call for a different line.
  const char* sentence;
  // A node is written as a function, a colon and a category, as in CD:SN, or as a category alone.
  // SO holds an omitted subject in parentheses and is no word of the sentence. Slashes inside it
  // keep an ambiguity open, as in (yo/él). A clitic may stand as a node of its own, as in [CD Se],
  // or stay inside the verb, as in [N se apagó] and [N Lávate], and the expected line depends on
  // which.
  const char* tree;
  // Three parts separated by bars: modality, structure and clauses. Clauses are separated by
  // semicolons, and after its name each one lists its features in a fixed order: predicate, voice,
  // transitivity, any reflexive, reciprocal or pronominal value, then personal or a kind of
  // impersonal. Features that don't apply are left out: a copulative clause goes straight to
  // "personal", a passive one has no transitivity, and a clause without a verb says only "sin
  // verbo". The comparison is on the exact text, so a changed separator or order breaks the rows
  // that contain it.
  const char* line;
};

// The members are static because the starter files are the same for each row and are only handed
// on to the reader and the classifier. Loading them once spares each table test a load of its own.
class SentenceClassification : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    starter_ = new StarterFiles;
    // A load that fails isn't reported here. It shows as missing knowledge, which expectClassified
    // checks and explains with the problem text.
    loadStarterFiles(*starter_, QUERVAL_SHARE_DIR);
  }
  static void TearDownTestSuite() { delete starter_; }

  // Takes a braced list so that a test can write its rows in place. The function has to return
  // void, since ASSERT_TRUE leaves it with a plain return on failure.
  static void expectClassified(std::initializer_list<Classified> cases) {
    // This must come before the loop, which dereferences the knowledge for each row. On failure
    // only this helper returns, not the test that called it; that is enough here because the call
    // is the whole body of each table test.
    ASSERT_TRUE(starter_->knowledge) << starter_->problem;
    for (const Classified& c : cases) {
      // The tree comes from the row and not from the analysis, so a clause that the analysis can't
      // yet build can still be classified, and a mismatch doesn't depend on how analyseSchool
      // would have bracketed the sentence.
      const SchoolNode tree = test_support::schoolTree(c.tree);
      // The reading supplies what the brackets drop. "Luis lee, Ana escribe y Pedro dibuja." and
      // "Hacía frío; cerramos las ventanas y encendimos la chimenea." both join their clauses as
      // O, O, Nexo, O, yet the first clause is "coordinada" after a comma and "yuxtapuesta" after
      // a semicolon. In the same way "que me prestaste" without a comma is "especificativa", while
      // "que vive en Roma" between commas and "que es médico" between dashes are "explicativa".
      // Tree and sentence therefore have to be edited together.
      const SchoolSentence sentence = readSentence(c.sentence, starter_->vocabulary);
      // EXPECT_EQ lets the loop go on after a mismatch, so one run shows all the failing rows of a
      // table. The sentence is added to the message because the two compared lines don't contain
      // it, and several rows expect the same line.
      EXPECT_EQ(classifySentence(tree, sentence, starter_->vocabulary, *starter_->knowledge), c.line) << c.sentence;
    }
  }

  static StarterFiles* starter_;
};

// The static member needs this definition outside the class. It stays null until SetUpTestSuite
// runs, so nothing may use it while other statics are being initialised.
StarterFiles* SentenceClassification::starter_ = nullptr;

// clang-format off
TEST_F(SentenceClassification, TheModalityComesFromTheMainClausesInTheirOrderOfPrecedence) {
  // The rows fix which signal wins when several meet. "No toques el horno." is exhortative
  // although it is negated, "¡Nunca he visto nada igual!" exclamative although it is negated, and
  // "¡Quién pudiera volar!" desiderative in spite of its exclamation marks. The omitted subject
  // separates commands from statements: "¡Apaga la luz!" with (tú) is exhortative, "¡Tiene mucha
  // suerte!" with (él) is exclamative, and "Estudia mucho." with (él) is a plain statement.
  // "¿Acaso no lo sabías?" remains a total question in spite of both its adverbs.
  expectClassified({
      {"¡Sal de la piscina!",
       "[O [SO (tú)] [PV:SV [N Sal] [CC:SP [E de] [Térm:SN [Det la] [N piscina]]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, personal"},
      {"¡Apaga la luz!",
       "[O [SO (tú)] [PV:SV [N Apaga] [CD:SN [Det la] [N luz]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, personal"},
      {"¡Tiene mucha suerte!",
       "[O [SO (él)] [PV:SV [N Tiene] [CD:SN [Det mucha] [N suerte]]]]",
       "modalidad=exclamativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, personal"},
      {"Cerrad la puerta.",
       "[O [SO (vosotros)] [PV:SV [N Cerrad] [CD:SN [Det la] [N puerta]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, personal"},
      {"Id a casa.",
       "[O [SO (vosotros)] [PV:SV [N Id] [CC:SP [E a] [Térm:SN [N casa]]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, personal"},
      {"No toques el horno.",
       "[O [SO (tú)] [PV:SV [CC:SAdv [N No]] [N toques] [CD:SN [Det el] [N horno]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, personal"},
      {"Ojalá nieve mañana.",
       "[O [PV:SV [CC:SAdv [N Ojalá]] [N nieve] [CC:SAdv [N mañana]]]]",
       "modalidad=desiderativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "impersonal de fenómeno meteorológico"},
      {"¡Quién pudiera volar!",
       "[O [Suj:SN [N Quién]] [PV:SV [N pudiera volar]]]",
       "modalidad=desiderativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, personal"},
      {"¿Con quién has venido?",
       "[O [SO (tú)] [PV:SV [CC:SP [E Con] [Térm:SN [N quién]]] [N has venido]]]",
       "modalidad=interrogativa directa parcial | estructura=simple | oraciones=principal: predicativa, activa, "
       "intransitiva, personal"},
      {"¿Sabes con quién ha venido?",
       "[O [SO (tú)] [PV:SV [N Sabes] [CD:PSSust [Nexo con quién] [SO (él)] [PV:SV [N ha venido]]]]]",
       "modalidad=interrogativa directa total | estructura=compleja | oraciones=principal: predicativa, activa, "
       "transitiva, personal; subordinada sustantiva de CD: predicativa, activa, intransitiva, personal"},
      {"A lo mejor viene tu primo.",
       "[O [PV:SV [CC:SAdv [N A lo mejor]] [N viene]] [Suj:SN [Det tu] [N primo]]]",
       "modalidad=dubitativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, personal"},
      {"Tu primo debe de estar en casa.",
       "[O [Suj:SN [Det Tu] [N primo]] [PV:SV [N debe de estar] [CC:SP [E en] [Térm:SN [N casa]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "personal"},
      {"¡Nunca he visto nada igual!",
       "[O [SO (yo)] [PV:SV [CC:SAdv [N Nunca]] [N he visto] [CD:SN [N nada] [Ady:SAdj [N igual]]]]]",
       "modalidad=exclamativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, personal"},
      {"Pienso que nadie vendrá.",
       "[O [SO (yo)] [PV:SV [N Pienso] [CD:PSSust [Nexo que] [Suj:SN [N nadie]] [PV:SV [N vendrá]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, transitiva, "
       "personal; subordinada sustantiva de CD: predicativa, activa, intransitiva, personal"},
      {"Así te vaya bien.",
       "[O [SO (yo/él)] [PV:SV [CC:SAdv [N Así]] [CI te] [N vaya] [CC:SAdv [N bien]]]]",
       "modalidad=desiderativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, personal"},
      {"Pasen ustedes.",
       "[O [PV:SV [N Pasen]] [Suj:SN [N ustedes]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, personal"},
      {"Estudia mucho.",
       "[O [SO (él)] [PV:SV [N Estudia] [CC:SAdv [N mucho]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "personal"},
      {"¿A qué hora sale el tren?",
       "[O [PV:SV [CC:SP [E A] [Térm:SN [Det qué] [N hora]]] [N sale]] [Suj:SN [Det el] [N tren]]]",
       "modalidad=interrogativa directa parcial | estructura=simple | oraciones=principal: predicativa, activa, "
       "intransitiva, personal"},
      {"¿Acaso no lo sabías?",
       "[O [SO (yo/él)] [PV:SV [CC:SAdv [N Acaso]] [CC:SAdv [N no]] [CD lo] [N sabías]]]",
       "modalidad=interrogativa directa total | estructura=simple | oraciones=principal: predicativa, activa, "
       "transitiva, personal"},
      {"¡Cómo ha crecido tu sobrino!",
       "[O [PV:SV [CC:SAdv [N Cómo]] [N ha crecido]] [Suj:SN [Det tu] [N sobrino]]]",
       "modalidad=exclamativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, personal"},
      {"Casi nunca sale.",
       "[O [SO (él)] [PV:SV [CC:SAdv [Cuant Casi] [N nunca]] [N sale]]]",
       "modalidad=enunciativa negativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "personal"},
      {"Apenas duerme.",
       "[O [SO (él)] [PV:SV [CC:SAdv [N Apenas]] [N duerme]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "personal"},
      {"El tren salió tarde; no obstante, llegamos a tiempo.",
       "[O [O [Suj:SN [Det El] [N tren]] [PV:SV [N salió] [CC:SAdv [N tarde]]]] [Nexo no obstante] "
       "[O [SO (nosotros)] [PV:SV [N llegamos] [CC:SP [E a] [Térm:SN [N tiempo]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compuesta por coordinación adversativa | oraciones=coordinada: "
       "predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, intransitiva, personal"},
      {"Luis trabaja mucho, pero no gana nada.",
       "[O [O [Suj:SN [N Luis]] [PV:SV [N trabaja] [CC:SAdv [N mucho]]]] [Nexo pero] "
       "[O [SO (él)] [PV:SV [CC:SAdv [N no]] [N gana] [CD:SN [N nada]]]]]",
       "modalidad=enunciativa negativa | estructura=compuesta por coordinación adversativa | oraciones=coordinada: "
       "predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, transitiva, personal"},
  });
}

// Only a main or coordinated clause decides the modality, so these rows mostly vary the joins. The
// structure names them: "compuesta" for clauses joined at the top, "compleja" for a main clause
// with subordinates, and "con" for what is added, as in "Mi madre cocina y mi padre dice que tiene
// hambre.", two coordinated clauses of which the second contains a subordinate. Joins of different
// kinds are all named: "y" and "o" between three object clauses give "copulativa y disyuntiva".
// Two clauses without a link can still be "distributiva", as "Unas veces gana, otras pierde."
// shows.
TEST_F(SentenceClassification, TheStructureAndTheClauseNamesFollowTheBrackets) {
  // Clauses are listed by the first word each has in the sentence, not by depth in the tree. "Los
  // que lleguen tarde esperarán fuera." starts inside the subordinate, so that comes before the
  // main clause. "El libro que me prestaste es muy bueno." starts with "El", a word of the main
  // clause, so the main clause comes first although its verb follows the relative. When
  // subordinates are coordinated, the function stands on the outer node alone: in [CD:PSSust
  // [PSSust ...] [Nexo y] [PSSust ...]] both inner clauses must still be named "de CD".
  expectClassified({
      {"Luis lee, Ana escribe y Pedro dibuja.",
       "[O [O [Suj:SN [N Luis]] [PV:SV [N lee]]] [O [Suj:SN [N Ana]] [PV:SV [N escribe]]] [Nexo y] "
       "[O [Suj:SN [N Pedro]] [PV:SV [N dibuja]]]]",
       "modalidad=enunciativa afirmativa | estructura=compuesta por coordinación copulativa | oraciones=coordinada: "
       "predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, intransitiva, personal; "
       "coordinada: predicativa, activa, intransitiva, personal"},
      {"Ya ríe, ya llora.",
       "[O [Nexo Ya] [O [SO (él)] [PV:SV [N ríe]]] [Nexo ya] [O [SO (él)] [PV:SV [N llora]]]]",
       "modalidad=enunciativa afirmativa | estructura=compuesta por coordinación distributiva | oraciones=coordinada: "
       "predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, intransitiva, personal"},
      {"Unas veces gana, otras pierde.",
       "[O [O [SO (él)] [PV:SV [CC:SN [Det Unas] [N veces]] [N gana]]] [O [SO (él)] [PV:SV [CC:SN [N otras]] [N pierde]]]]",
       "modalidad=enunciativa afirmativa | estructura=compuesta por coordinación distributiva | oraciones=coordinada: "
       "predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, intransitiva, personal"},
      {"Hacía frío; cerramos las ventanas y encendimos la chimenea.",
       "[O [O [PV:SV [N Hacía] [CD:SN [N frío]]]] [O [SO (nosotros)] [PV:SV [N cerramos] [CD:SN [Det las] [N ventanas]]]] "
       "[Nexo y] [O [SO (nosotros)] [PV:SV [N encendimos] [CD:SN [Det la] [N chimenea]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compuesta por yuxtaposición y coordinación copulativa | "
       "oraciones=yuxtapuesta: predicativa, activa, transitiva, impersonal gramaticalizada; coordinada: predicativa, "
       "activa, transitiva, personal; coordinada: predicativa, activa, transitiva, personal"},
      {"Mi madre cocina y mi padre dice que tiene hambre.",
       "[O [O [Suj:SN [Det Mi] [N madre]] [PV:SV [N cocina]]] [Nexo y] [O [Suj:SN [Det mi] [N padre]] "
       "[PV:SV [N dice] [CD:PSSust [Nexo que] [SO (él)] [PV:SV [N tiene] [CD:SN [N hambre]]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compuesta por coordinación copulativa con subordinación | "
       "oraciones=coordinada: predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, "
       "transitiva, personal; subordinada sustantiva de CD: predicativa, activa, transitiva, personal"},
      {"Quiero que limpies tu cuarto y que saques la basura.",
       "[O [SO (yo)] [PV:SV [N Quiero] [CD:PSSust [PSSust [Nexo que] [SO (tú)] [PV:SV [N limpies] [CD:SN [Det tu] "
       "[N cuarto]]]] [Nexo y] [PSSust [Nexo que] [SO (tú)] [PV:SV [N saques] [CD:SN [Det la] [N basura]]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja con coordinación copulativa | oraciones=principal: "
       "predicativa, activa, transitiva, personal; subordinada sustantiva de CD: predicativa, activa, transitiva, "
       "personal; subordinada sustantiva de CD: predicativa, activa, transitiva, personal"},
      {"Estudia, pero no aprueba; trabaja, pero no cobra.",
       "[O [O [SO (él)] [PV:SV [N Estudia]]] [Nexo pero] [O [SO (él)] [PV:SV [CC:SAdv [N no]] [N aprueba]]] "
       "[O [SO (él)] [PV:SV [N trabaja]]] [Nexo pero] [O [SO (él)] [PV:SV [CC:SAdv [N no]] [N cobra]]]]",
       "modalidad=enunciativa negativa | estructura=compuesta por yuxtaposición y coordinación adversativa | "
       "oraciones=coordinada: predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, "
       "intransitiva, personal; coordinada: predicativa, activa, intransitiva, personal; coordinada: predicativa, "
       "activa, intransitiva, personal"},
      {"Quiero que vengas y que traigas el pastel, o que llames.",
       "[O [SO (yo)] [PV:SV [N Quiero] [CD:PSSust [PSSust [Nexo que] [SO (tú)] [PV:SV [N vengas]]] [Nexo y] "
       "[PSSust [Nexo que] [SO (tú)] [PV:SV [N traigas] [CD:SN [Det el] [N pastel]]]] [Nexo o] [PSSust [Nexo que] "
       "[SO (tú)] [PV:SV [N llames]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja con coordinación copulativa y disyuntiva | "
       "oraciones=principal: predicativa, activa, transitiva, personal; subordinada sustantiva de CD: predicativa, "
       "activa, intransitiva, personal; subordinada sustantiva de CD: predicativa, activa, transitiva, personal; "
       "subordinada sustantiva de CD: predicativa, activa, intransitiva, personal"},
      {"Mi abuelo, que tiene noventa años y que vive solo, todavía conduce.",
       "[O [Suj:SN [Det Mi] [N abuelo] [Ady:PSAdj [PSAdj [Nexo que] [PV:SV [N tiene] [CD:SN [Det noventa] "
       "[N años]]]] [Nexo y] [PSAdj [Nexo que] [PV:SV [N vive] [CPvo:SAdj [N solo]]]]]] [PV:SV [CC:SAdv [N todavía]] "
       "[N conduce]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja con coordinación copulativa | oraciones=principal: "
       "predicativa, activa, intransitiva, personal; subordinada adjetiva explicativa: predicativa, activa, "
       "transitiva, personal; subordinada adjetiva explicativa: predicativa, activa, intransitiva, personal"},
      {"Dice que vendrá, que traerá el pastel.",
       "[O [SO (él)] [PV:SV [N Dice] [CD:PSSust [PSSust [Nexo que] [SO (él)] [PV:SV [N vendrá]]] [PSSust [Nexo que] "
       "[SO (él)] [PV:SV [N traerá] [CD:SN [Det el] [N pastel]]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja con yuxtaposición | oraciones=principal: predicativa, "
       "activa, transitiva, personal; subordinada sustantiva de CD: predicativa, activa, intransitiva, personal; "
       "subordinada sustantiva de CD: predicativa, activa, transitiva, personal"},
      {"Cuando sonó el timbre, los alumnos salieron al patio.",
       "[O [CC:PSAdv-tiempo [Nexo Cuando] [PV:SV [N sonó]] [Suj:SN [Det el] [N timbre]]] [Suj:SN [Det los] "
       "[N alumnos]] [PV:SV [N salieron] [CC:SP [E al] [Térm:SN [N patio]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adverbial de tiempo: "
       "predicativa, activa, intransitiva, personal; principal: predicativa, activa, intransitiva, personal"},
      {"El libro que me prestaste es muy bueno.",
       "[O [Suj:SN [Det El] [N libro] [Ady:PSAdj [Nexo que] [PV:SV [CI me] [N prestaste]]]] [PN:SV [N es] "
       "[Atrib:SAdj [Cuant muy] [N bueno]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: copulativa, personal; "
       "subordinada adjetiva especificativa: predicativa, activa, transitiva, personal"},
      {"Mi hermana, que vive en Roma, llega mañana.",
       "[O [Suj:SN [Det Mi] [N hermana] [Ady:PSAdj [Nexo que] [PV:SV [N vive] [CC:SP [E en] [Térm:SN [N Roma]]]]]] "
       "[PV:SV [N llega] [CC:SAdv [N mañana]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, "
       "intransitiva, personal; subordinada adjetiva explicativa: predicativa, activa, intransitiva, personal"},
      {"Mi tío —que es médico— vive en Lugo.",
       "[O [Suj:SN [Det Mi] [N tío] [Ady:PSAdj [Nexo que] [PN:SV [N es] [Atrib:SN [N médico]]]]] [PV:SV [N vive] "
       "[CC:SP [E en] [Térm:SN [N Lugo]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, "
       "intransitiva, personal; subordinada adjetiva explicativa: copulativa, personal"},
      {"Estoy harto de esperar el autobús.",
       "[O [SO (yo)] [PN:SV [N Estoy] [Atrib:SAdj [N harto] [SP [E de] [Térm:PSSust [PV:SV [N esperar] [CD:SN "
       "[Det el] [N autobús]]]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: copulativa, personal; "
       "subordinada sustantiva de CAdj: predicativa, activa, transitiva, personal"},
      {"Los que lleguen tarde esperarán fuera.",
       "[O [Suj:PSAdjSust [Nexo Los que] [PV:SV [N lleguen] [CC:SAdv [N tarde]]]] [PV:SV [N esperarán] "
       "[CC:SAdv [N fuera]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adjetiva sustantivada de Suj: "
       "predicativa, activa, intransitiva, personal; principal: predicativa, activa, intransitiva, personal"},
      {"Mi hermano corre más que yo.",
       "[O [Suj:SN [Det Mi] [N hermano]] [PV:SV [N corre] [CC:SAdv [N más] [PSAdv-comparación [Nexo que] "
       "[Suj:SN [N yo]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, "
       "intransitiva, personal; subordinada adverbial de comparación: sin verbo"},
  });
}

// The brackets alone don't settle these features. "Recogida la mesa" and "Llegado el verano" have
// the same inner outline, a participle followed by its subject, but the first is passive and the
// second active and intransitive, so the verb itself has to count. "Los que terminaron" and "el
// que vendían" also look alike inside, yet only the second is transitive, with the relative as its
// object. Impersonals follow the verb and its complement: "Va a llover" is found through the
// periphrasis, and "Hoy hace sol." is "gramaticalizada" while remaining transitive.
TEST_F(SentenceClassification, EachClauseGetsItsVoiceTransitivityFormAndPerson) {
  // A pronoun is reflexive only when it matches the subject: "Te peinas" with (tú) is, "Te pedí"
  // with (yo) isn't, and "Se lo di a Marta." with (yo) isn't either. Its function gives direct or
  // indirect, and a plural subject can make it reciprocal, as in "Marta y Pablo se quieren mucho."
  // Pronouns attached to the verb have no node, so they must be read from the form: "Dímelo" is
  // transitive through "lo", "Lávate las manos." is indirect because "las manos" is already the
  // CD, and "peinarte" is direct because nothing else is.
  expectClassified({
      {"Se entrevistó a los candidatos.",
       "[O [PV:SV [MI Se] [N entrevistó] [CD:SP [E a] [Térm:SN [Det los] [N candidatos]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "impersonal refleja"},
      {"Se sabe que habrá examen.",
       "[O [PV:SV [MP Se] [N sabe]] [Suj:PSSust [Nexo que] [PV:SV [N habrá] [CD:SN [N examen]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, pasiva refleja, "
       "personal; subordinada sustantiva de Suj: predicativa, activa, transitiva, impersonal gramaticalizada"},
      {"La carretera fue cortada por la nieve.",
       "[O [Suj:SN [Det La] [N carretera]] [PV:SV [N fue cortada] [CAg:SP [E por] [Térm:SN [Det la] [N nieve]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, pasiva perifrástica, "
       "personal"},
      {"Los regalos serán entregados mañana.",
       "[O [Suj:SN [Det Los] [N regalos]] [PV:SV [N serán entregados] [CC:SAdv [N mañana]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, pasiva perifrástica, "
       "personal"},
      {"Recogida la mesa, vimos la película.",
       "[O [SO (nosotros)] [PV:SV [CC:PSAdv-tiempo [PV:SV [N Recogida]] [Suj:SN [Det la] [N mesa]]] [N vimos] "
       "[CD:SN [Det la] [N película]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adverbial de tiempo: "
       "predicativa, pasiva perifrástica, personal; principal: predicativa, activa, transitiva, personal"},
      {"Terminada la clase, salimos al recreo.",
       "[O [SO (nosotros)] [PV:SV [CC:PSAdv-tiempo [PV:SV [N Terminada]] [Suj:SN [Det la] [N clase]]] [N salimos] "
       "[CC:SP [E al] [Térm:SN [N recreo]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adverbial de tiempo: "
       "predicativa, pasiva perifrástica, personal; principal: predicativa, activa, intransitiva, personal"},
      {"Llegado el verano, cerramos la tienda.",
       "[O [SO (nosotros)] [PV:SV [CC:PSAdv-tiempo [PV:SV [N Llegado]] [Suj:SN [Det el] [N verano]]] [N cerramos] "
       "[CD:SN [Det la] [N tienda]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adverbial de tiempo: "
       "predicativa, activa, intransitiva, personal; principal: predicativa, activa, transitiva, personal"},
      {"Lávate las manos.",
       "[O [SO (tú)] [PV:SV [N Lávate] [CD:SN [Det las] [N manos]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, reflexiva "
       "indirecta, personal"},
      {"Lavaos las manos.",
       "[O [SO (vosotros)] [PV:SV [N Lavaos] [CD:SN [Det las] [N manos]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, reflexiva "
       "indirecta, personal"},
      {"Levantémonos temprano.",
       "[O [SO (nosotros)] [PV:SV [N Levantémonos] [CC:SAdv [N temprano]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "pronominal, personal"},
      {"Dímelo ahora.",
       "[O [SO (tú)] [PV:SV [N Dímelo] [CC:SAdv [N ahora]]]]",
       "modalidad=exhortativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, personal"},
      {"Voy a recuperarlo mañana.",
       "[O [SO (yo)] [PV:SV [N Voy a recuperarlo] [CC:SAdv [N mañana]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "personal"},
      {"Necesitas peinarte.",
       "[O [SO (tú)] [PV:SV [N Necesitas] [CD:PSSust [PV:SV [N peinarte]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, transitiva, "
       "personal; subordinada sustantiva de CD: predicativa, activa, transitiva, reflexiva directa, personal"},
      {"Volvimos cuando anochecía.",
       "[O [SO (nosotros)] [PV:SV [N Volvimos] [CC:PSAdv-tiempo [Nexo cuando] [PV:SV [N anochecía]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, "
       "intransitiva, personal; subordinada adverbial de tiempo: predicativa, activa, intransitiva, impersonal de "
       "fenómeno meteorológico"},
      {"Te pedí que me llamara.",
       "[O [SO (yo)] [PV:SV [CI Te] [N pedí] [CD:PSSust [Nexo que] [SO (yo/él)] [PV:SV [CD me] [N llamara]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, transitiva, "
       "personal; subordinada sustantiva de CD: predicativa, activa, transitiva, personal"},
      {"Los que terminaron salieron al patio.",
       "[O [Suj:PSAdjSust [Nexo Los que] [PV:SV [N terminaron]]] [PV:SV [N salieron] [CC:SP [E al] [Térm:SN "
       "[N patio]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adjetiva sustantivada de Suj: "
       "predicativa, activa, intransitiva, personal; principal: predicativa, activa, intransitiva, personal"},
      {"Compré el que vendían.",
       "[O [SO (yo)] [PV:SV [N Compré] [CD:PSAdjSust [Nexo el que] [PV:SV [N vendían]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, transitiva, "
       "personal; subordinada adjetiva sustantivada de CD: predicativa, activa, transitiva, personal"},
      {"Se miraba en el espejo.",
       "[O [SO (yo/él)] [PV:SV [CD Se] [N miraba] [CC:SP [E en] [Térm:SN [Det el] [N espejo]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "reflexiva directa, personal"},
      {"Te peinas con cuidado.",
       "[O [SO (tú)] [PV:SV [CD Te] [N peinas] [CC:SP [E con] [Térm:SN [N cuidado]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "reflexiva directa, personal"},
      {"Marta y Pablo se quieren mucho.",
       "[O [Suj:SN [SN [N Marta]] [Nexo y] [SN [N Pablo]]] [PV:SV [CD se] [N quieren] [CC:SAdv [N mucho]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "recíproca directa, personal"},
      {"Los dos amigos se escriben correos.",
       "[O [Suj:SN [Det Los] [Det dos] [N amigos]] [PV:SV [CI se] [N escriben] [CD:SN [N correos]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "recíproca indirecta, personal"},
      {"Se lo di a Marta.",
       "[O [SO (yo)] [PV:SV [CI Se] [CD lo] [N di] [CI:SP [E a] [Térm:SN [N Marta]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "personal"},
      {"La vela se apagó.",
       "[O [Suj:SN [Det La] [N vela]] [PV:SV [N se apagó]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "pronominal, personal"},
      {"Se miran el uno al otro.",
       "[O [SO (ellos)] [PV:SV [CD Se] [N miran] [CC:SN [Det el] [N uno] [SP [E al] [Térm:SN [N otro]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "recíproca directa, personal"},
      {"Es de noche.",
       "[O [PV:SV [N Es] [CC:SP [E de] [Térm:SN [N noche]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "impersonal gramaticalizada"},
      {"Antes de anochecer, volvimos a casa.",
       "[O [SO (nosotros)] [PV:SV [CC:PSAdv-tiempo [Nexo Antes de] [PV:SV [N anochecer]]] [N volvimos] [CC:SP [E a] "
       "[Térm:SN [N casa]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adverbial de tiempo: "
       "predicativa, activa, intransitiva, impersonal de fenómeno meteorológico; principal: predicativa, activa, "
       "intransitiva, personal"},
      {"Hoy hace sol.",
       "[O [PV:SV [CC:SAdv [N Hoy]] [N hace] [CD:SN [N sol]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "impersonal gramaticalizada"},
      {"Va a llover.",
       "[O [PV:SV [N Va a llover]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "impersonal de fenómeno meteorológico"},
      {"Ya es tarde.",
       "[O [PV:SV [CC:SAdv [N Ya]] [N es] [CC:SAdv [N tarde]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "impersonal gramaticalizada"},
      {"Llaman a la puerta.",
       "[O [SO (ellos)] [PV:SV [N Llaman] [CC:SP [E a] [Térm:SN [Det la] [N puerta]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, intransitiva, "
       "personal"},
      {"El profesor me llevaba al parque.",
       "[O [Suj:SN [Det El] [N profesor]] [PV:SV [CD me] [N llevaba] [CC:SP [E al] [Térm:SN [N parque]]]]]",
       "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
       "personal"},
      {"No sé qué le pasa.",
       "[O [SO (yo)] [PV:SV [CC:SAdv [N No]] [N sé] [CD:PSSust [Nexo qué] [PV:SV [CI le] [N pasa]]]]]",
       "modalidad=enunciativa negativa | estructura=compleja | oraciones=principal: predicativa, activa, transitiva, "
       "personal; subordinada sustantiva de CD: predicativa, activa, intransitiva, personal"},
      {"Lo que dice el profesor es importante.",
       "[O [Suj:PSAdjSust [Nexo Lo que] [PV:SV [N dice]] [Suj:SN [Det el] [N profesor]]] [PN:SV [N es] "
       "[Atrib:SAdj [N importante]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adjetiva sustantivada de Suj: "
       "predicativa, activa, transitiva, personal; principal: copulativa, personal"},
      {"Gastó más de lo que ganaba.",
       "[O [SO (él)] [PV:SV [N Gastó] [CC:SAdv [N más] [PSAdv-comparación [Nexo de lo que] [SO (él)] [PV:SV "
       "[N ganaba]]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, "
       "intransitiva, personal; subordinada adverbial de comparación: predicativa, activa, transitiva, personal"},
      {"Hacer deporte mejora la salud.",
       "[O [Suj:PSSust [PV:SV [N Hacer] [CD:SN [N deporte]]]] [PV:SV [N mejora] [CD:SN [Det la] [N salud]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada sustantiva de Suj: "
       "predicativa, activa, transitiva, personal; principal: predicativa, activa, transitiva, personal"},
      {"De haberlo sabido, habría venido.",
       "[O [SO (yo)] [PV:SV [CC:PSAdv-condición [Nexo De] [PV:SV [N haberlo sabido]]] [N habría venido]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=subordinada adverbial de condición: "
       "predicativa, activa, transitiva, personal; principal: predicativa, activa, intransitiva, personal"},
      {"Salí de casa sin desayunar.",
       "[O [SO (yo)] [PV:SV [N Salí] [CC:SP [E de] [Térm:SN [N casa]]] [CC:PSAdv-modo [Nexo sin] [PV:SV "
       "[N desayunar]]]]]",
       "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: predicativa, activa, "
       "intransitiva, personal; subordinada adverbial de modo: predicativa, activa, intransitiva, personal"},
  });
}
// clang-format on

TEST(SentenceClassificationOfAnalysis, ARefusedSentenceIsClassifiedWithADash) {
  // This test stands outside the fixture, so it loads a local copy of the files, which is
  // destroyed when the test ends and doesn't depend on the order in which the suites run.
  StarterFiles starter;
  loadStarterFiles(starter, QUERVAL_SHARE_DIR);
  // Has to precede both analyses, since each dereferences the knowledge; a failed load ends the
  // test here with its reason.
  ASSERT_TRUE(starter.knowledge) << starter.problem;
  // The sentence is a noun phrase with its complements and has no verb, so there is no clause for
  // a tree to hold.
  const auto refused = analyseSchool(readSentence("Un sábado de invierno en casa de los abuelos.", starter.vocabulary),
                                     starter.vocabulary, *starter.knowledge);
  // Checked apart from the classification: a dash beside an existing tree would be a different
  // failure, and this line tells the two apart. As an expectation it doesn't stop the test, so the
  // remaining checks still report.
  EXPECT_FALSE(refused.tree);
  // The field holds a visible dash and not an empty string, so code that prints it gets a filled
  // column for refused sentences as well.
  EXPECT_EQ(refused.classification, "-");
  // The counterpart goes from the bare text to the classification with no handwritten tree, so it
  // also shows that analyseSchool fills the field itself when it finds a tree.
  const auto analysed = analyseSchool(readSentence("Mi cuñada es fontanera.", starter.vocabulary), starter.vocabulary,
                                      *starter.knowledge);
  // The line has the same format as in the tables above. "es" with "fontanera" makes a copulative
  // clause, so voice and transitivity are absent and "personal" follows directly; a single clause
  // gives "simple", and with no negation, question or exclamation the modality is "enunciativa
  // afirmativa".
  EXPECT_EQ(analysed.classification,
            "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: copulativa, personal");
}

}  // namespace
}  // namespace querval::school
