// --corregir and --clave from the command line: the output a pupil reads,
// and the exit statuses, in the C locale and in es_ES.UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::TemporaryFolder;

// The two analyses differ in one label, CD or CC before the last SN, so a key that holds both
// accepts two functions for the same words.
constexpr const char* kLibro = "[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [N lee] [CD:SN [Det un] [N libro]]]]";
constexpr const char* kLibroAsCC = "[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [N lee] [CC:SN [Det un] [N libro]]]]";

// The parameter is an environment setting, written NAME=value. Each test runs once per setting
// with the same expected text, so accents, quotation marks and the decimal comma must not depend
// on the locale.
class CorrectionCommandLine : public testing::TestWithParam<const char*> {
 protected:
  // The runs name no vocabulary with -l, so the data files are copied into the folder where the
  // program is started.
  CorrectionCommandLine() {
    for (const char* name : {"analisis.len", "analisis.esc", "analisis.pru", "analisis.nota"})
      folder.write(name, test_support::fileText(std::string(SOURCE_FOLDER "/share/") + name));
    // The key has one analysis per line, after a tab. The same sentence is on two lines, the CC
    // reading first, so a lookup that stopped at the first line would refuse kLibro. The
    // std::string comes first because a literal and a char pointer cannot be added.
    folder.write("clave.tsv", std::string("Mi hermana lee un libro.\t") + kLibroAsCC + "\nMi hermana lee un libro.\t" +
                                  kLibro + "\nEl perro ladra.\t[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]\n");
  }
  // GetParam() has a value only while a parameterised test is running, so it is read here at each
  // call. Files a test writes to the folder beforehand can be named in the arguments without a
  // path.
  test_support::ProgramRun run(const std::vector<std::string>& arguments) {
    test_support::RunSetup setup;
    setup.folder = folder.path();
    setup.environment = {GetParam()};
    return test_support::runProgram(QUERVAL_BINARY, arguments, folder.path(), setup);
  }
  // Members are built before the constructor's body, which already writes here. Each test has its
  // own fixture object, so its files do not reach the next test.
  TemporaryFolder folder;
};

TEST_P(CorrectionCommandLine, AMistakeWithItsTestAndTheMarkStatusOne) {
  // The first sentence is right and the second has CD:SP where CC:SP is expected, so one faulty
  // sentence is enough for status 1.
  folder.write("alumno.tsv",
               "El perro ladra.\t[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]\n"
               "Los patos nadan en el estanque.\t[O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] "
               "[CD:SP [E en] [Térm:SN [Det el] [N estanque]]]]]\n");
  const auto result = run({"--corregir", "-f", "alumno.tsv"});
  EXPECT_EQ(result.status, 1) << result.err;
  // The whole output is compared, including the blank line between sentences and none after the
  // last. The single wrong function takes one point of four: 2 + 4 + 3 = 9.
  EXPECT_EQ(result.out,
            "Frase: El perro ladra.\n"
            "Análisis: [O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]\n"
            "Sin errores.\n"
            "Nota: 10 de 10 (proposiciones 2 de 2; estructura y clasificación 4 de 4; funciones 4 de 4)\n"
            "\n"
            "Frase: Los patos nadan en el estanque.\n"
            "Análisis: [O [Suj:SN [Det Los] [N patos]] [PV:SV [N nadan] [CD:SP [E en] [Térm:SN [Det el] "
            "[N estanque]]]]]\n"
            "Diferencias con el análisis de QUERVAL, que puede equivocarse:\n"
            "  1. función de «en el estanque»: has puesto CD:SP y QUERVAL pone CC:SP\n"
            "     prueba: responde a la pregunta *¿dónde?* y se cambia por *allí*: *Los patos nadan allí*\n"
            "Nota: 9 de 10 (proposiciones 2 de 2; estructura y clasificación 4 de 4; funciones 3 de 4)\n");
}

TEST_P(CorrectionCommandLine, EveryAnalysisTheTeachersKeyAcceptsIsRightStatusZero) {
  // The pupil's two answers match the key's second and first line in turn, and both must count as
  // right for the status to be 0.
  const auto result = run({"--corregir", "--clave=clave.tsv", std::string("Mi hermana lee un libro.\t") + kLibro,
                           std::string("Mi hermana lee un libro.\t") + kLibroAsCC});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // The search minds capitals, so the "Sin errores." of a right answer does not match.
  EXPECT_EQ(result.out.find("Error"), std::string::npos) << result.out;
}

TEST_P(CorrectionCommandLine, BadInputStatusTwo) {
  // The last argument must be the sentence, because it labels a failure of the status check.
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Columns are counted from the start of the whole line, not of the analysis. In the first case
  // the sentence and the tab take 16 columns and the analysis 48, so the missing bracket is
  // reported at column 65, just past the end.
  const Case cases[] = {
      {{"--corregir", "El perro ladra.\t[O [Suj:SN [Det El] [N perro] [PV:SV [N ladra]]]"},
       "querval: frase 1: el análisis no se puede leer: columna 65: falta ']'\n"},
      {{"--corregir", "El perro ladra. [O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]"},
       "querval: frase 1: falta el tabulador entre la frase y el análisis\n"},
      {{"--corregir", "El perro ladra.\t[O [Suj:SN [Det El] [N perros]] [PV:SV [N ladra]]]"},
       "querval: frase 1: la palabra 2 de la frase es «perro» y el análisis pone «perros»\n"},
      {{"--corregir", "--clave=clave.tsv", "El gato maúlla.\t[O [Suj:SN [Det El] [N gato]] [PV:SV [N maúlla]]]"},
       "querval: frase 1: la clave no tiene la frase «El gato maúlla.»\n"},
  };
  for (const Case& c : cases) {
    const auto result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments.back();
    EXPECT_EQ(result.err, c.error);
  }
  folder.write("mala.tsv", "El perro ladra.\t[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]\n");
  // The pupil's "[O]" does not fit the sentence either, yet the error expected is the key's, given
  // with file and line instead of a sentence number. The key's line is one bracket shorter than
  // the first case above, hence column 64.
  const auto badKey = run({"--corregir", "--clave=mala.tsv", "El perro ladra.\t[O]"});
  EXPECT_EQ(badKey.status, 2);
  EXPECT_EQ(badKey.err, "querval: mala.tsv:1: columna 64: falta ']'\n");
  // A key without --corregir is refused, even though the file itself can be read.
  EXPECT_EQ(run({"--clave=clave.tsv", "El perro ladra."}).status, 2);
}

TEST_P(CorrectionCommandLine, TheClassificationColumnIsCheckedFieldByField) {
  // The two classifications differ only in "transitiva" and "intransitiva", so exactly one field
  // can be at fault.
  const std::string right =
      "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
      "personal";
  const std::string wrong =
      "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, "
      "intransitiva, personal";
  // Against the program's own analysis, and against a teacher's key that
  // leaves the classification out or writes it.
  folder.write("clasificada.tsv", std::string("Mi hermana lee un libro.\t") + kLibro + "\t" + right + "\n");
  // All three ways of giving the reference must lead to the same mistake, reason and mark.
  for (const std::vector<std::string>& key : {std::vector<std::string>{}, std::vector<std::string>{"--clave=clave.tsv"},
                                              std::vector<std::string>{"--clave=clasificada.tsv"}}) {
    // With a key the arguments end up as --corregir, --clave=..., sentence. The sentence has to
    // stay last, since it is replaced through back() for the second run.
    std::vector<std::string> arguments = key;
    arguments.insert(arguments.begin(), "--corregir");
    arguments.push_back(std::string("Mi hermana lee un libro.\t") + kLibro + "\t" + wrong);
    const auto result = run(arguments);
    EXPECT_EQ(result.status, 1) << result.err;
    // The expected text stops after "y ", which leaves open how the reference is named in each of
    // the three rounds.
    EXPECT_NE(result.out.find("  1. clasificación, oraciones: has puesto «principal: predicativa, activa, "
                              "intransitiva, personal» y "),
              std::string::npos)
        << result.out;
    // One wrong classification field costs half a point: 2 + 3,5 + 4 = 9,5.
    EXPECT_NE(result.out.find("     razón: la proposición de *lee*: es transitiva: tiene el complemento directo *un "
                              "libro*\n"
                              "Nota: 9,5 de 10 (proposiciones 2 de 2; estructura y clasificación 3,5 de 4; "
                              "funciones 4 de 4)\n"),
              std::string::npos)
        << result.out;
    arguments.back() = std::string("Mi hermana lee un libro.\t") + kLibro + "\t" + right;
    EXPECT_EQ(run(arguments).status, 0);
  }
  // The third column must be made of named fields; a bare "simple" is bad input with status 2, not
  // a mistake that lowers the mark.
  const auto unread = run({"--corregir", std::string("Mi hermana lee un libro.\t") + kLibro + "\tsimple"});
  EXPECT_EQ(unread.status, 2);
  EXPECT_EQ(unread.err, "querval: frase 1: la clasificación no se puede leer: falta «modalidad=»\n");
  folder.write("mal-clasificada.tsv", std::string("Mi hermana lee un libro.\t") + kLibro + "\tsimple\n");
  const auto badKey = run({"--corregir", "--clave=mal-clasificada.tsv", "Mi hermana lee un libro.\t[O]"});
  EXPECT_EQ(badKey.status, 2);
  EXPECT_EQ(badKey.err, "querval: mal-clasificada.tsv:1: la clasificación no se puede leer: falta «modalidad=»\n");
}

TEST_P(CorrectionCommandLine, HintsFollowTheMarkStepByStep) {
  // The answer is right, so this also shows that hints are printed when there is nothing to
  // correct and that they leave status 0 as it is.
  const auto result = run({"--corregir", "--pistas", "--clave=clave.tsv",
                           std::string("El perro ladra.\t") + "[O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Frase: El perro ladra.\n"
            "Análisis: [O [Suj:SN [Det El] [N perro]] [PV:SV [N ladra]]]\n"
            "Sin errores.\n"
            "Nota: 10 de 10 (proposiciones 2 de 2; estructura y clasificación 4 de 4; funciones 4 de 4)\n"
            "Pistas, paso a paso:\n"
            "  1. busca los verbos: *ladra*\n"
            "  2. un solo verbo: es una oración simple\n"
            "  3. cambia el número de *ladra*: ¿qué palabras cambian con el verbo?\n");
  const auto alone = run({"--pistas", "El perro ladra."});
  EXPECT_EQ(alone.status, 2);
  // Only this part of the message is looked for, so text around it may change without breaking the
  // test.
  EXPECT_NE(alone.err.find("la opción '--pistas' solo sirve con '--corregir'"), std::string::npos) << alone.err;
}

// Each string becomes the GetParam() of one full round of the tests above.
INSTANTIATE_TEST_SUITE_P(Locales, CorrectionCommandLine, testing::Values("LC_ALL=C", "LC_ALL=es_ES.UTF-8"));

}  // namespace
}  // namespace querval
