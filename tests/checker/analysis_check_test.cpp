/*
 * Checks that a pupil's bracketed analysis is compared with a key, that the mistakes are named and
 * that the mark is worked out. The helpers turn bracket lines into trees, build a key from them
 * and pass both to checkAnalysis with the inflected forms and marking criteria from the starter
 * files. The result holds either a problem in words or a checked analysis with its mistakes and
 * mark. Later tests call the steps directly: the mark from bare mistakes, the criteria reader, the
 * hints, and the classification line both compared with a key's and derived from a tree.
 */
#include "checker/analysis_check.h"

#include <gtest/gtest.h>

#include "analysis/written_text.h"
#include "checker/classification_check.h"
#include "checker/hints.h"
#include "checker/inflected_forms.h"
#include "school/school_analysis.h"
#include "starter_files.h"
#include "vocabulary/written_word_lookup.h"

namespace querval::checker {
namespace {

using test_support::shareFile;
using test_support::starterFiles;

// A line that does not parse first records a failure naming the line and the error; std::get then
// throws, since the variant holds the error, and the throw ends the test. So callers get a real
// tree or do not go on.
AnalysisTree read(const std::string& line) {
  auto tree = readBracketLine(line);
  if (auto* error = std::get_if<BracketError>(&tree)) ADD_FAILURE() << line << ": " << describe(*error);
  return std::get<AnalysisTree>(tree);
}

// Read from the shared file on the first call and kept for the rest of the run, so the returned
// reference stays valid. If the file has a fault, std::get throws here and the calling test fails.
const MarkCriteria& criteria() {
  static const MarkCriteria read = std::get<MarkCriteria>(readMarkCriteria(shareFile("analisis.nota")));
  return read;
}

// For tests that expect the comparison to succeed: a problem in words is recorded as a failure and
// the std::get after it throws. Tests that expect a problem must call checkAnalysis themselves.
CheckedAnalysis checked(const std::string& pupil, const AnalysisKey& key) {
  auto result = checkAnalysis(read(pupil), key, *starterFiles().forms, criteria());
  if (auto* problem = std::get_if<std::string>(&result)) ADD_FAILURE() << *problem;
  return std::get<CheckedAnalysis>(result);
}

// The accepted analyses keep the order of the lines, which matters because keyUsed is a position
// in that list. Everything else in the key stays at its default; a test that needs classifications
// adds them afterwards.
AnalysisKey teacherKey(std::vector<std::string> lines) {
  AnalysisKey key;
  for (const std::string& line : lines) key.accepted.push_back(read(line));
  return key;
}

constexpr const char* kLibro = "[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [N lee] [CD:SN [Det un] [N libro]]]]";

// The pupil's tree differs from the key in one label, CC:SN for CD:SN. The phrase kind SN agrees,
// so the mistake is one of function, and it costs 1 point: 10 becomes 9.
TEST(AnalysisCheck, NamesTheMistakeWithItsTestAndTheMarkDrops) {
  const auto result =
      checked("[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [N lee] [CC:SN [Det un] [N libro]]]]", teacherKey({kLibro}));
  ASSERT_EQ(result.mistakes.size(), 1u);
  const Mistake& mistake = result.mistakes[0];
  EXPECT_EQ(mistake.kind, MistakeKind::function);
  EXPECT_EQ(mistake.words, "un libro");
  EXPECT_EQ(mistake.pupil, "CC:SN");
  EXPECT_EQ(mistake.key, "CD:SN");
  EXPECT_EQ(mistake.test,
            "se cambia por *lo*: *Mi hermana lo lee*, y en pasiva es el sujeto: *Un libro es leído por mi hermana*");
  EXPECT_FALSE(mistake.toCheck);
  EXPECT_EQ(pointsText(result.mark.points), "9");
  EXPECT_EQ(pointsText(result.mark.outOf), "10");
}

// The first accepted analysis has CC:SN where the pupil has CD:SN, so it alone would give a
// mistake. The second matches exactly and must be the one chosen; keyUsed counts from zero, hence
// 1.
TEST(AnalysisCheck, TheKeyItselfAndEveryAcceptedAnalysisAreRight) {
  const std::string other = "[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [N lee] [CD:SN [Det un] [N libro]]]]";
  const AnalysisKey key =
      teacherKey({"[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [N lee] [CC:SN [Det un] [N libro]]]]", other});
  for (const std::string& pupil : {other, std::string(kLibro)}) {
    const auto result = checked(pupil, key);
    EXPECT_TRUE(result.right()) << pupil;
    EXPECT_EQ(result.keyUsed, 1u);
    EXPECT_EQ(result.mark.points, result.mark.outOf);
  }
}

// Three labels are changed: SN to SP on the subject, N to Det on the verb, CD to CI on the object.
// The mistakes do not come in sentence order: the nucleus «lee» stands before «Mi hermana». The
// function mistake costs 1 point, as in the first test, and the other two 1 point together, so 10
// becomes 8.
TEST(AnalysisCheck, FindsEachOfSeveralMistakesAndInventsNone) {
  const auto result =
      checked("[O [Suj:SP [Det Mi] [N hermana]] [PV:SV [Det lee] [CI:SN [Det un] [N libro]]]]", teacherKey({kLibro}));
  ASSERT_EQ(result.mistakes.size(), 3u);
  EXPECT_EQ(result.mistakes[0].kind, MistakeKind::nucleus);
  EXPECT_EQ(result.mistakes[0].words, "lee");
  EXPECT_EQ(result.mistakes[1].kind, MistakeKind::phraseKind);
  EXPECT_EQ(result.mistakes[1].words, "Mi hermana");
  EXPECT_EQ(result.mistakes[2].kind, MistakeKind::function);
  EXPECT_EQ(result.mistakes[2].words, "un libro");
  EXPECT_EQ(pointsText(result.mark.points), "8");
}

// Words are compared before labels can mean anything, so a different word gives a problem and no
// mark. The pupil's line is also shorter than the key, but the message names the first word that
// differs, counting from 1.
TEST(AnalysisCheck, WordsThatAreNotTheSentencesAreAProblem) {
  const auto result = checkAnalysis(read("[O [Suj:SN [Det Mi] [N hermano]] [PV:SV [N lee]]]"), teacherKey({kLibro}),
                                    *starterFiles().forms, criteria());
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_EQ(std::get<std::string>(result), "la palabra 2 de la frase es «hermana» y el análisis pone «hermano»");
}

// Without a teacher's key the program's own analysis is the key: on a word
// whose category it guessed, a difference is one to ask the teacher about,
// and the mark leaves it out.
TEST(AnalysisCheck, ADifferenceOnAGuessedWordIsToCheckAndCostsNothing) {
  // Each node gives its label, its own words, its children and a flag for each of its words. Only
  // «flosamente» has the flag set, which marks its category as guessed; inner nodes have no words
  // and so no flags.
  school::SchoolNode tree{
      "O",
      {},
      {{"Suj:SN", {}, {{"Det", {"el"}, {}, {false}}, {"N", {"perro"}, {}, {false}}}, {}},
       {"PV:SV", {}, {{"N", {"ladra"}, {}, {false}}, {"CC:SAdv", {}, {{"N", {"flosamente"}, {}, {true}}}, {}}}, {}}},
      {}};
  // A key made from the program's own tree is not vouched for. The pupil's CPvo:SAdj differs from
  // CC:SAdv in both function and phrase kind, yet it counts as one mistake, and the guessed word
  // under it makes it one to check, so the mark stays full.
  const AnalysisKey key = keyOfSchoolAnalysis(tree);
  EXPECT_FALSE(key.vouched);
  const auto result = checked("[O [Suj:SN [Det el] [N perro]] [PV:SV [N ladra] [CPvo:SAdj [N flosamente]]]]", key);
  ASSERT_EQ(result.mistakes.size(), 1u);
  EXPECT_TRUE(result.mistakes[0].toCheck);
  EXPECT_EQ(result.mark.points, result.mark.outOf);
}

// Four clause-boundary mistakes would take the first part below zero if it were not stopped there,
// and the excess must not eat into the other parts. The total is 0 + 3.5 + 4 = 7.5, written with a
// decimal comma.
TEST(Mark, EachPartLosesItsOwnPointsDownToNothing) {
  std::vector<Mistake> mistakes(5);
  for (Mistake& mistake : mistakes) mistake.kind = MistakeKind::clauseBoundary;
  mistakes[4].kind = MistakeKind::phraseKind;
  const Mark mark = markOf(mistakes, criteria());
  ASSERT_EQ(mark.parts.size(), 3u);
  EXPECT_EQ(mark.parts[0].name, "proposiciones");
  EXPECT_EQ(mark.parts[0].points, 0);
  EXPECT_EQ(mark.parts[1].points, 3.5);
  EXPECT_EQ(mark.parts[2].points, 4);
  EXPECT_EQ(pointsText(mark.points), "7,5");
}

TEST(Mark, CriteriaFileFaultsAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"parte(\"a\",\"x\")\n", "línea 1: unos puntos que no son un número"},
      {"parte(\"a\",\"2\")\nfalta(\"función\",\"b\",\"1\")\n", "línea 2: una parte de la nota que no está antes: «b»"},
      {"parte(\"a\",\"2\")\nfalta(\"nada\",\"a\",\"1\")\n", "línea 2: una falta que no se conoce: «nada»"},
      {"parte(\"a\",\"2\")\n", "falta el registro falta(\"límite de proposición\",...)"},
      {"parte(\"a\",\"2\"\n", "línea 1: no es un registro"}};
  // Only the input is converted: without that the accented «función» would not be recognised, and
  // the second case would report an unknown mistake instead of the undeclared part. The expected
  // messages are compared as spelled here.
  for (const auto& [text, problem] : cases) {
    const auto read = readMarkCriteria(vocabularyForm(text));  // the file is code page 437
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << text;
    EXPECT_EQ(std::get<std::string>(read), problem);
  }
}

// The hints follow the key's tree. With a written subject the pupil is told to change the verb's
// number; with an omitted one, SO, to look at the verb's ending. The question about «lo» or «la»
// comes with a CD, and the one about «allí» with a CC.
TEST(Hints, GoStepByStepNamingTheSentencesWords) {
  EXPECT_EQ(hintsFor(read(kLibro)),
            (std::vector<std::string>{"busca los verbos: *lee*", "un solo verbo: es una oración simple",
                                      "cambia el número de *lee*: ¿qué palabras cambian con el verbo?",
                                      "¿qué palabras se cambian por *lo*, *la*, *los* o *las* con *lee*?"}));
  // Two verbs, so the hint about a simple sentence gives way to one that marks the limits of the
  // subordinate clause, from its nexus to its last word.
  const auto complex =
      hintsFor(read("[O [Suj:SN [Det El] [N gato] [Ady:PSAdj [Nexo que] [PV:SV [N maúlla]]]] "
                    "[PV:SV [CC:SAdv [N no]] [N araña]]]"));
  ASSERT_GE(complex.size(), 3u);
  EXPECT_EQ(complex[0], "busca los verbos: *maúlla* y *araña*");
  EXPECT_EQ(complex[1], "*que maúlla* es una proposición: empieza en el nexo *que* y acaba en *maúlla*");
  EXPECT_EQ(hintsFor(read("[O [SO (nosotros)] [PV:SV [N comimos] [CD:SN [N paella]] [CC:SP [E con] "
                          "[Térm:SN [Det los] [N abuelos]]]]]")),
            (std::vector<std::string>{"busca los verbos: *comimos*", "un solo verbo: es una oración simple",
                                      "el sujeto no está escrito: la terminación de *comimos* dice quién es",
                                      "¿qué palabras se cambian por *lo*, *la*, *los* o *las* con *comimos*?",
                                      "¿qué palabras se cambian por *allí*, *entonces* o *así* con *comimos*?"}));
}

// The pupil's classification line against the key's: one mistake a wrong
// field, named, with the reason read off the key's analysis.
struct ClassificationCase {
  // The bracket line serves both as the accepted analysis and as the pupil's, so the trees cannot
  // differ.
  const char* key;
  const char* keyLine;
  // Spaces round the bars do not count: one case leaves some out and adds one at the start, and
  // only its wrong values are reported.
  const char* pupilLine;
  std::vector<std::string> fields;   // the wrong fields, in order
  // One text for each entry of fields. Several wrong clauses in «oraciones» share one text, joined
  // with a semicolon, while a wrong number of clauses is explained by the count alone.
  std::vector<std::string> reasons;  // the reason of each
};

class ClassificationField : public testing::TestWithParam<ClassificationCase> {};

// Every mistake must come from the classification line, as the pupil's tree is the key's own. For
// these mistakes, words holds the name of the field and test the reason.
TEST_P(ClassificationField, EachWrongFieldIsAMistakeWithItsReason) {
  const ClassificationCase& c = GetParam();
  AnalysisKey key = teacherKey({c.key});
  key.classifications.push_back(c.keyLine);
  auto result = checkAnalysis(read(c.key), c.pupilLine, key, *starterFiles().forms, criteria());
  // The message is evaluated only when the assertion fails, and then the variant does hold the
  // string. Stopping here keeps the std::get below from throwing.
  ASSERT_TRUE(std::holds_alternative<CheckedAnalysis>(result)) << std::get<std::string>(result);
  const CheckedAnalysis& checked = std::get<CheckedAnalysis>(result);
  std::vector<std::string> fields, reasons;
  for (const Mistake& mistake : checked.mistakes) {
    EXPECT_EQ(mistake.kind, MistakeKind::classification);
    fields.push_back(mistake.words);
    reasons.push_back(mistake.test);
  }
  EXPECT_EQ(fields, c.fields);
  EXPECT_EQ(reasons, c.reasons);
  // The cost is half a point for a field, however much is wrong inside it: «estructura» and
  // «oraciones» both wrong cost 1 point, even when two clauses of «oraciones» are at fault.
  EXPECT_DOUBLE_EQ(checked.mark.points, checked.mark.outOf - 0.5 * static_cast<double>(c.fields.size()));
}

constexpr const char* kNegated =
    "[O [Suj:SN [Det Mi] [N hermana]] [PV:SV [CC:SAdv [N no]] [N lee] [CD:SN [Det un] [N libro]]]]";
constexpr const char* kNegatedLine =
    "modalidad=enunciativa negativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
    "personal";
constexpr const char* kCompound =
    "[O [O [Suj:SN [Det Mi] [N padre]] [PV:SV [N cocina]]] [Nexo e] [O [Suj:SN [N Inés]] [PV:SV [N pone] "
    "[CD:SN [Det la] [N mesa]]]]]";
// The clauses of «oraciones» are separated by semicolons. «cocina» has no CD and is intransitive;
// «pone» has «la mesa» and is transitive.
constexpr const char* kCompoundLine =
    "modalidad=enunciativa afirmativa | estructura=compuesta por coordinación copulativa | oraciones=coordinada: "
    "predicativa, activa, intransitiva, personal; coordinada: predicativa, activa, transitiva, personal";
constexpr const char* kRelative =
    "[O [Suj:SN [Det El] [N gato] [Ady:PSAdj [Nexo que] [PV:SV [N maúlla]]]] [PN:SV [N está] "
    "[Atrib:SAdj [N contento]]]]";
// The main clause is listed first although «maúlla» comes before «está» in the sentence. The PN
// with its Atrib makes the main clause copulative, and the PSAdj makes the other an adjective
// clause.
constexpr const char* kRelativeLine =
    "modalidad=enunciativa afirmativa | estructura=compleja | oraciones=principal: copulativa, personal; "
    "subordinada adjetiva especificativa: predicativa, activa, intransitiva, personal";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ClassificationField, testing::Values(
    ClassificationCase{kNegated, kNegatedLine, kNegatedLine, {}, {}},
    ClassificationCase{kNegated, kNegatedLine,
        "modalidad=enunciativa afirmativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
        "personal",
        {"modalidad"}, {"informa de algo y lo niega con *no*"}},
    ClassificationCase{kNegated, kNegatedLine,
        " modalidad=enunciativa negativa |estructura=compleja| oraciones=principal: predicativa, activa, intransitiva, "
        "personal",
        {"estructura", "oraciones"},
        {"tiene un solo verbo, *lee*: una sola proposición",
         "la proposición de *lee*: es transitiva: tiene el complemento directo *un libro*"}},
    ClassificationCase{kCompound, kCompoundLine,
        "modalidad=enunciativa afirmativa | estructura=compuesta por yuxtaposición | oraciones=yuxtapuesta: "
        "predicativa, activa, intransitiva, personal; yuxtapuesta: predicativa, activa, transitiva, impersonal "
        "gramaticalizada",
        {"estructura", "oraciones"},
        {"tiene 2 verbos (*cocina* y *pone*): las proposiciones de la oración se unen con *e*",
         "la proposición de *cocina*: es coordinada: un nexo la une a otra; la proposición de *pone*: es coordinada: "
         "un nexo la une a otra y es personal: tiene el sujeto *Inés*"}},
    ClassificationCase{kCompound, kCompoundLine,
        "modalidad=enunciativa afirmativa | estructura=compuesta por coordinación copulativa | oraciones=coordinada: "
        "predicativa, activa, intransitiva, personal",
        {"oraciones"}, {"cada verbo es una proposición: *cocina* y *pone*; son 2"}},
    ClassificationCase{kRelative, kRelativeLine,
        "modalidad=exclamativa | estructura=compleja | oraciones=principal: predicativa, activa, intransitiva, "
        "pronominal, personal; subordinada adjetiva especificativa: predicativa, activa, intransitiva, personal",
        {"modalidad", "oraciones"},
        {"informa de algo sin pregunta, orden, deseo ni duda, y ninguna palabra lo niega",
         "la proposición de *está*: es copulativa: *está* lleva el atributo *contento*"}},
    ClassificationCase{kNegated, kNegatedLine,
        "modalidad=enunciativa negativa | estructura=simple | oraciones=principal: predicativa, activa, transitiva, "
        "pronominal, personal",
        {"oraciones"}, {"la proposición de *lee*: no es pronominal"}}));
// clang-format on

TEST(ClassificationLine, ALineWithoutItsFieldsCannotBeRead) {
  // Fields are looked for in a fixed order and the first one absent is named: the third line has
  // «oraciones», but the missing «estructura» is what it reports.
  const std::pair<const char*, const char*> cases[] = {
      {"", "falta «modalidad=»"},
      {"modalidad=exclamativa", "falta «estructura=»"},
      {"modalidad=exclamativa | oraciones=principal: copulativa, personal", "falta «estructura=»"},
      {"modalidad=exclamativa | estructura=simple | oraciones=principal: sin verbo | otra",
       "sobra texto tras el "
       "campo «oraciones=»"}};
  for (const auto& [line, problem] : cases) {
    const auto read = readClassificationLine(line);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << line;
    EXPECT_EQ(std::get<std::string>(read), problem);
  }
  // An unreadable classification stops the whole check, even with a tree equal to the key: the
  // answer is the reader's problem behind a prefix, not a lower mark.
  const auto result = checkAnalysis(
      read(kNegated), "modalidad=enunciativa negativa",
      [] {
        AnalysisKey key = teacherKey({kNegated});
        key.classifications.push_back(kNegatedLine);
        return key;
      }(),
      *starterFiles().forms, criteria());
  ASSERT_TRUE(std::holds_alternative<std::string>(result));
  EXPECT_EQ(std::get<std::string>(result), "la clasificación no se puede leer: falta «estructura=»");
}

// A teacher's key without its classification is classified as the program
// classifies its own trees.
TEST(ClassificationLine, ATeachersAnalysisIsClassifiedFromItsTree) {
  // The text must come out as exactly one sentence before its first element is used. The result is
  // compared as a whole string, so the order of the fields, the separators and the spacing must
  // match the line a teacher would write.
  const auto written = readWrittenText("Mi hermana no lee un libro.", starterFiles().vocabulary);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(classificationOf(read(kNegated), school::schoolSentenceOf(written[0]), starterFiles().vocabulary,
                             starterFiles().knowledge),
            kNegatedLine);
}

}  // namespace
}  // namespace querval::checker
