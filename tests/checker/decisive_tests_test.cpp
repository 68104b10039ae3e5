/*
 * Checks, word for word, the Spanish text that DecisiveTests gives for one part of an analysed
 * sentence. A case holds the key in brackets, the label and word range of a part, and the text
 * expected for it. The key is read into a tree, DecisiveTests is built from that tree and the
 * shared starter forms, and testFor is asked through a Mistake that carries just the label and the
 * range. The forms come from the starter vocabulary and knowledge files, so an edit to those files
 * can change a result here with no change in the code.
 */
#include "checker/decisive_tests.h"

#include <gtest/gtest.h>

#include "checker/tree_comparison.h"
#include "starter_files.h"

namespace querval::checker {
namespace {

using test_support::starterFiles;

// Turns a key written in brackets into the tree the tests work on. A line that does not parse
// fails the test twice over: first with the line and the reader's description of the error, then
// by the exception that std::get throws, so no test goes on with half a tree.
AnalysisTree read(const std::string& line) {
  auto tree = readBracketLine(line);
  // ADD_FAILURE records the failure and goes on, which is what a function with a return value
  // needs: FAIL would return without one and not compile here. It has to come before std::get,
  // whose exception says nothing of the line that was wrong.
  if (auto* error = std::get_if<BracketError>(&tree)) ADD_FAILURE() << line << ": " << describe(*error);
  // Throws std::bad_variant_access if the variant holds the BracketError. Otherwise the tree is
  // copied out of the local variant, so the caller owns it.
  return std::get<AnalysisTree>(tree);
}

// The test of the part the key labels so over those words.
struct PartTest {
  // The whole sentence as a bracketed tree. A subject in parentheses, such as (él), is one the
  // sentence leaves out: it stands in the tree but takes no place in the word count. The cases
  // fill this struct by position, so a change in the order of the fields breaks them all.
  const char* key;
  // Must be the label exactly as the key writes it, function and phrase together. The range alone
  // would not settle the part: in [CD:SN [N paella]] both the phrase and its nucleus cover the
  // same single word, and the label tells them apart.
  const char* label;
  // Word positions from 0, with end one past the last word. In "Bebe el agua" the verb is word 0,
  // so the CD "el agua" is 1 to 3. A nucleus of several words counts each of them: in "El mural
  // fue pintado por los alumnos" the verb takes 2 and 3, and the agent runs from 4 to 7.
  std::size_t begin, end;
  // The complete text, with asterisks around the words set in italics. It also fixes how far the
  // rewrite goes: "Bebe leche" expects the open list of four pronouns, while "Bebe leche fría",
  // where the adjective shows the gender, expects *la* and the rewritten sentence *La bebe*.
  const char* test;
};

// Has no state of its own and exists to give the cases their parameter. The name ties TEST_P to
// INSTANTIATE_TEST_SUITE_P, so it must be the same in both. GoogleTest numbers the cases by their
// position in the list, so a case put in the middle shifts the numbers of those after it.
class TestOnTheSentence : public testing::TestWithParam<PartTest> {};

TEST_P(TestOnTheSentence, IsCarriedOutOnTheSentence) {
  const PartTest& part = GetParam();
  // The tree is a temporary that ends with this statement, while tests is used further down, so
  // this relies on the constructor taking what it needs from it. The forms are different: they
  // belong to the starter files, which live until the program ends. The optional is filled by the
  // time starterFiles returns.
  const DecisiveTests tests(read(part.key), *starterFiles().forms);
  // Filled by hand, not by comparing two trees, so no pupil's answer is involved. Fields not set
  // below keep what default construction gives them, and the expected texts therefore rest on the
  // key, the label and the range alone.
  Mistake mistake;
  mistake.keyLabel = part.label;
  // The range has to match the words of the key. In "Los niños no pintaban las paredes" the words
  // are numbered 0 to 5, *no* being 2 and the verb 3, so the CD "las paredes" is given as 4 and 6.
  mistake.begin = part.begin;
  mistake.end = part.end;
  // Compares the characters, not the pointers, since testFor returns a std::string. A capital, a
  // comma or an asterisk out of place is enough to fail: "El gato" as the subject keeps its
  // capital in the rewrite, and "el perro" its small letter.
  EXPECT_EQ(tests.testFor(mistake), part.test);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TestOnTheSentence, testing::Values(
    PartTest{"[O [SO (él)] [PV:SV [N Bebe] [CD:SN [Det el] [N agua]]]]", "CD:SN", 1, 3,
             "se cambia por *lo*, *la*, *los* o *las*"},
    PartTest{"[O [SO (nosotros)] [PV:SV [N comimos] [CD:SN [N paella]]]]", "CD:SN", 1, 2,
             "se cambia por *la*: *la comimos*"},
    PartTest{"[O [SO (él)] [PV:SV [N Dice] [CD:PSSust [Nexo que] [PV:SV [N vendrá]]]]]", "CD:PSSust", 1, 3,
             "es una proposición sustantiva: se cambia por *eso*: *Dice eso*"},
    PartTest{"[O [SO (nosotros)] [PV:SV [N jugamos] [CC:PSAdv-tiempo [Nexo cuando] [PV:SV [N llueve]]]]]",
             "CC:PSAdv-tiempo", 1, 3,
             "es una proposición adverbial: responde a la pregunta *¿cuándo?* y se cambia por *entonces*: "
             "*jugamos entonces*"},
    PartTest{"[O [Suj:SN [Det El] [N gato] [Ady:PSAdj [Nexo que] [PV:SV [N maúlla]]]] [PV:SV [N araña]]]",
             "Ady:PSAdj", 2, 4, "es una proposición adjetiva: se cambia por un adjetivo que va con *gato*"},
    PartTest{"[O [Suj:SN [Det El] [N gato] [Ady:PSAdj [Nexo que] [PV:SV [N maúlla]]]] [PV:SV [N araña]]]",
             "Suj:SN", 0, 4,
             "el sujeto concuerda con el verbo en número y persona: si cambias el número de *El gato que maúlla*, "
             "el verbo cambia con él; el sujeto es *El gato que maúlla*"},
    PartTest{"[O [SO (él)] [PV:SV [N Bebe] [CD:SN [N leche] [Ady:SAdj [N fría]]]]]", "CD:SN", 1, 3,
             "se cambia por *la*: *La bebe*"},
    // A bare noun by the gender of its ending, or of the noun itself where
    // the ending misleads; none where neither tells it.
    PartTest{"[O [SO (nosotros)] [PV:SV [N compramos] [CD:SN [N manzanas]]]]", "CD:SN", 1, 2,
             "se cambia por *las*: *las compramos*"},
    PartTest{"[O [Suj:SN [Det Mi] [N hermano]] [PV:SV [N dibuja] [CD:SN [N mapas]]]]", "CD:SN", 3, 4,
             "se cambia por *los*: *Mi hermano los dibuja*"},
    PartTest{"[O [SO (él)] [PV:SV [N Bebe] [CD:SN [N leche]]]]", "CD:SN", 1, 2,
             "se cambia por *lo*, *la*, *los* o *las*"},
    PartTest{"[O [Suj:SN [Det El] [N niño]] [PV:SV [N coge] [CD:SN [Det el] [N abrigo]]]]", "CD:SN", 3, 5,
             "se cambia por *lo*: *El niño lo coge*, y en pasiva es el sujeto: *El abrigo es cogido por el niño*"},
    // The passive of a CD, the active of a CAg: ser in the verb's tense,
    // the participle agreeing, the verb in the tense of ser.
    PartTest{"[O [Suj:SN [Det Los] [N niños]] [PV:SV [CC:SAdv [N no]] [N pintaban] [CD:SN [Det las] [N paredes]]]]",
             "CD:SN", 4, 6,
             "se cambia por *las*: *Los niños no las pintaban*, y en pasiva es el sujeto: *Las paredes no eran pintadas "
             "por los niños*"},
    PartTest{"[O [Suj:SN [Det El] [N mural]] [PV:SV [N fue pintado] [CAg:SP [E por] [Térm:SN [Det los] [N alumnos]]]]]",
             "CAg:SP", 4, 7,
             "en la oración activa, *los alumnos* es el sujeto: *Los alumnos pintaron el mural*; es el complemento "
             "agente"},
    PartTest{"[O [Suj:SN [Det La] [N carta]] [PV:SV [N será escrita] [CAg:SP [E por] [Térm:SN [N Ana]]]]]",
             "CAg:SP", 4, 6,
             "en la oración activa, *Ana* es el sujeto: *Ana escribirá la carta*; es el complemento agente"},
    // After an infinitive that ends the verb group, the pronoun joins it.
    PartTest{"[O [SO (nosotros)] [PV:SV [N Vamos a preparar] [CD:SN [Det la] [N cena]]]]", "CD:SN", 3, 5,
             "se cambia por *la*: *Vamos a prepararla*"},
    // The subject in every person: the verb's form of the other number in
    // the same person and tense.
    PartTest{"[O [Suj:SN [N Yo]] [PV:SV [N canto]]]", "Suj:SN", 0, 1,
             "si dices *Nosotros*, el verbo cambia: *Nosotros cantamos*; el sujeto es *Yo*"},
    PartTest{"[O [Suj:SN [N tú]] [PV:SV [N comías] [CD:SN [N pan]]]]", "Suj:SN", 0, 1,
             "si dices *vosotros*, el verbo cambia: *vosotros comíais pan*; el sujeto es *tú*"},
    PartTest{"[O [Suj:SN [N Yo]] [PN:SV [N estoy] [Atrib:SAdj [N contento]]]]", "Suj:SN", 0, 1,
             "si dices *Nosotros*, el verbo cambia: *Nosotros estamos contentos*; el sujeto es *Yo*"},
    PartTest{"[O [Suj:SN [Det Los] [N premios]] [PV:SV [N serán entregados] [CC:SN [Det el] [N viernes]]]]",
             "Suj:SN", 0, 2,
             "si dices *El premio*, el verbo cambia: *El premio será entregado el viernes*; el sujeto es *Los premios*"},
    PartTest{"[O [PV:SV [CI Me] [N gusta]] [Suj:PSSust [PV:SV [N leer] [CD:SN [N novelas]]]]]", "Suj:PSSust", 2, 4,
             "la proposición se cambia por *eso*, que concuerda con el verbo: *Me gusta eso*; el sujeto es *leer novelas*"},
    PartTest{"[O [Suj:SN [Det Mi] [N abuela]] [PV:SV [N hace] [CD:SN [Det sus] [N galletas] [Ady:SAdj [N ricas]]]]]",
             "CD:SN", 3, 6,
             "se cambia por *las*: *Mi abuela las hace*, y en pasiva es el sujeto: *Sus galletas ricas son hechas por "
             "mi abuela*"},
    PartTest{"[O [SO (tú)] [PV:SV [N Tienes que lavarte] [CD:SN [Det las] [N manos]]]]", "CD:SN", 3, 5,
             "se cambia por *lo*, *la*, *los* o *las*"},
    PartTest{"[O [PV:SV [CC:SAdv [N No]] [N tengo] [CD:SN [N nada]]]]", "CC:SAdv", 0, 1,
             "*No* niega lo que dice el verbo: es un circunstancial de negación"},
    PartTest{"[O [Suj:SN [Det El] [N gato]] [PV:SV [CC:SAdv [N no]] [N araña]]]", "CC:SAdv", 2, 3,
             "*no* niega lo que dice el verbo: sin él, la oración dice lo contrario: *El gato araña*"},
    PartTest{"[O [Suj:SN [N Luis]] [PV:SV [N estudia]]]", "Suj:SN", 0, 1,
             "si dices *ellos*, el verbo cambia: *Ellos estudian*; el sujeto es *Luis*"},
    PartTest{"[O [Suj:SN [Det El] [N ratón]] [PV:SV [N corre]]]", "Suj:SN", 0, 2,
             "si dices *Los ratones*, el verbo cambia: *Los ratones corren*; el sujeto es *El ratón*"},
    PartTest{"[O [Suj:SN [Det El] [N agua]] [PV:SV [N corre]]]", "Suj:SN", 0, 2,
             "si dices *ellos*, el verbo cambia: *Ellos corren*; el sujeto es *El agua*"},
    PartTest{"[O [Suj:SN [Det el] [N perro]] [PV:SV [N ladra]]]", "Suj:SN", 0, 2, "si dices *los perros*, el verbo cambia: *los perros ladran*; el sujeto es *el perro*"},
    PartTest{"[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [N lee] [CD:SN [Det un] [N libro]]]]", "CD:SN", 3, 5, "se cambia por *lo*: *Mi hermana lo lee*, y en pasiva es el sujeto: *Un libro es leído por mi hermana*"},
    PartTest{"[O [Suj:SN [Det Mi] [N hermana]] [PN:SV [N es] [Atrib:SAdj [Cuant muy] [N alta]]]]", "Suj:SN", 0, 2, "si dices *Mis hermanas*, el verbo cambia: *Mis hermanas son muy altas*; el sujeto es *Mi hermana*"},
    PartTest{"[O [Suj:SN [Det Mi] [N hermana]] [PN:SV [N es] [Atrib:SAdj [Cuant muy] [N alta]]]]", "Atrib:SAdj", 3, 5, "con *ser*, *estar* o *parecer*, el atributo se cambia por *lo*: *Mi hermana lo es*"},
    PartTest{"[O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] [CC:SP [E en] [Térm:SN [Det el] [N estanque]]]]]", "CC:SP", 3, 6, "responde a la pregunta *¿dónde?* y se cambia por *allí*: *Los patos nadan allí*"},
    PartTest{"[O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] [CC:SP [E en] [Térm:SN [Det el] [N estanque]]]]]", "Suj:SN", 0, 2, "si dices *El pato*, el verbo cambia: *El pato nada en el estanque*; el sujeto es *Los patos*"},
    PartTest{"[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CD:SN [N paella]] [CC:SP [E con] [Térm:SN [Det los] [N abuelos]]]]]", "CC:SAdv", 0, 1, "responde a la pregunta *¿cuándo?* y se cambia por *entonces*: *Entonces comimos paella con los abuelos*"},
    PartTest{"[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]] [N comimos] [CD:SN [N paella]] [CC:SP [E con] [Térm:SN [Det los] [N abuelos]]]]]", "CC:SP", 3, 6, "responde a la pregunta *¿con quién?*: *¿Con quién ayer comimos paella?*, *con los abuelos*"},
    // The question asked on the sentence, its subject after the verb.
    PartTest{"[O [Suj:SN [Det Los] [N niños]] [PV:SV [N pintan] [CD:SN [Det el] [N mural]] [CC:SP [E con] [Térm:SN [N témperas]]]]]",
             "CC:SP", 5, 7, "responde a la pregunta *¿con qué?*: *¿Con qué pintan los niños el mural?*, *con témperas*"},
    PartTest{"[O [Suj:SN [N Ana]] [PV:SV [N estudia] [CC:SP [E para] [Térm:SN [Det el] [N examen]]]]]",
             "CC:SP", 2, 5, "responde a la pregunta *¿para qué?*: *¿Para qué estudia Ana?*, *para el examen*"},
    PartTest{"[O [Suj:SN [Det El] [N lobo]] [PV:SV [N persigue] [CD:SP [E al] [Térm:SN [N conejo]]]]]", "CD:SP", 3, 5, "se cambia por *lo*: *El lobo lo persigue*"},
    PartTest{"[O [Suj:SN [Det El] [N niño]] [PV:SV [N habla] [CRég:SP [E de] [Térm:SN [Det su] [N viaje]]]]]", "CRég:SP", 3, 6, "el verbo pide la preposición *de*, que se queda con el pronombre: *El niño habla de ello*"},
    PartTest{"[O [PV:SV [CI:SP [E A] [Térm:SN [Det mi] [N hermano]]] [CI le] [N encantan]] [Suj:SN [Det los] [N dinosaurios]]]", "CI:SP", 0, 3, "se cambia por *le*: *Le encantan los dinosaurios*"},
    PartTest{"[O [Suj:SN [Det La] [N niña]] [PV:SV [N canta] [CPvo:SAdj [N contenta]]]]", "CPvo:SAdj", 3, 4, "concuerda con el sujeto *La niña* y se cambia por *así*: *La niña canta así*"},
    PartTest{"[O [Suj:SN [Det La] [N niña]] [PV:SV [N canta] [CPvo:SAdj [N contenta]]]]", "Suj:SN", 0, 2, "si dices *Las niñas*, el verbo cambia: *Las niñas cantan contentas*; el sujeto es *La niña*"}));
// clang-format on

}  // namespace
}  // namespace querval::checker
