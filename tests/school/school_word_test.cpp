// The school analysis's reading of single words, and the sentences whose
// analysis hangs on what the knowledge says about their words.
#include "school/school_word.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "school/school_analysis.h"
#include "school_scoring.h"

namespace querval::school {
namespace {

// Runs single word forms through readSchoolWord and whole sentences through readSentence and
// analyseSchool, and compares the results with a list of forms and a table of bracket lines. The
// starter files are loaded once per test suite into the static starter_, which both helpers
// dereference, so SetUp has to confirm the knowledge before a test body runs. A line of the forms
// list becomes a lemma and an Inflection that hasReading looks for among the verb readings. A row
// of the table supplies a sentence and the exact line that bracketsOf must return for it.
class SchoolWord : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    starter_ = new StarterFiles;
    loadStarterFiles(*starter_, QUERVAL_SHARE_DIR);
  }
  static void TearDownTestSuite() {
    delete starter_;
    // The parameterised suite inherits this same pointer and loads its own copy in turn, so the
    // pointer is cleared between the two suites.
    starter_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(starter_->knowledge) << starter_->problem; }
  static SchoolWordReading read(const std::string& word) {
    return readSchoolWord(word, false, starter_->vocabulary, starter_->knowledge->facts());
  }
  static std::string bracketsOf(const std::string& utf8) {
    const auto analysis =
        analyseSchool(readSentence(utf8, starter_->vocabulary), starter_->vocabulary, *starter_->knowledge);
    // A refusal starts with a dash where the expected lines start with a bracket, so it can't
    // match a row, and the failed comparison prints the reason for the refusal.
    return analysis.tree ? bracketLine(*analysis.tree) : "- " + analysis.refusal;
  }
  static StarterFiles* starter_;
};

StarterFiles* SchoolWord::starter_ = nullptr;

bool hasReading(const SchoolWordReading& word, const std::string& lemma, const Inflection& wanted) {
  // One single reading must match on every point. The persons are compared as a whole mask, so a
  // form shared by the first and third person needs one reading with both bits, not two readings
  // with one bit each.
  for (const auto& reading : word.verbs)
    if (reading.lemma == lemma && reading.inflection.form == wanted.form &&
        reading.inflection.persons == wanted.persons && reading.inflection.plural == wanted.plural)
      return true;
  return false;
}

// form TAB infinitive TAB person TAB number, or form TAB infinitive TAB a non-finite form.
Inflection inflectionOf(std::istringstream& fields) {
  std::string first, second;
  std::getline(fields, first, '\t');
  if (first == "participio") return {VerbForm::participle, 0, false};
  if (first == "gerundio") return {VerbForm::gerund, 0, false};
  if (first == "infinitivo") return {VerbForm::infinitive, 0, false};
  std::getline(fields, second, '\t');
  std::uint8_t persons = 0;
  // Each digit sets the bit of its own number and bit 0 stays clear: "13" gives 2 | 8 = 10. Other
  // characters are skipped.
  for (const char c : first)
    if (c >= '1' && c <= '3') persons |= static_cast<std::uint8_t>(1u << (c - '0'));
  return {VerbForm::finite, persons, second == "pl"};
}

// The regular forms of verbs whose stems the vocabulary lacks were once
// whole forms of the knowledge file: each still reads, from the vocabulary.
TEST_F(SchoolWord, EveryRegularFormReadsFromTheVocabulary) {
  std::ifstream list(std::string(QUERVAL_SCHOOL_TESTS) + "/regular_forms.tsv");
  ASSERT_TRUE(list) << "regular_forms.tsv is missing";
  int forms = 0;
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string form, lemma;
    std::getline(fields, form, '\t');
    // Form and lemma must be taken off the stream in this order before inflectionOf, which goes on
    // from the third field.
    std::getline(fields, lemma, '\t');
    const auto inflection = inflectionOf(fields);
    ++forms;
    EXPECT_TRUE(hasReading(read(form), lemma, inflection)) << line;
  }
  // An empty list would pass the loop without a single check, so more than 800 lines must have
  // been read.
  EXPECT_GT(forms, 800);
}

struct Case {
  const char* fact;
  const char* sentence;
  const char* brackets;
};

class SchoolWordFact : public SchoolWord, public testing::WithParamInterface<Case> {};

TEST_P(SchoolWordFact, DecidesTheAnalysis) {
  EXPECT_EQ(bracketsOf(GetParam().sentence), GetParam().brackets) << GetParam().fact;
}

// Several rows work as contrasts: "atiende a sus clientes" gives a CD but "espera a la salida" a
// CC, "te busca" a CD but "nos escribió" a CI, and "es frío" an SAdj where "es médica" gives an
// SN.
const Case kFacts[] = {
    {"a + a person no list names, after a verb that takes a person as object", "La doctora atiende a sus clientes.",
     "[O [Suj:SN [Det La] [N doctora]] [PV:SV [N atiende] [CD:SP [E a] [Térm:SN [Det sus] [N clientes]]]]]"},
    {"the same with a predicative between", "El perro esperaba tranquilo a su dueño.",
     "[O [Suj:SN [Det El] [N perro]] [PV:SV [N esperaba] [CPvo:SAdj [N tranquilo]] [CD:SP [E a] [Térm:SN [Det su] "
     "[N dueño]]]]]"},
    {"a + a noun of no person stays a circumstance", "Mi padre espera a la salida.",
     "[O [Suj:SN [Det Mi] [N padre]] [PV:SV [N espera] [CC:SP [E a] [Térm:SN [Det la] [N salida]]]]]"},
    {"me, te, nos, os of a verb that takes a person", "Tu hermana te busca.",
     "[O [Suj:SN [Det Tu] [N hermana]] [PV:SV [CD te] [N busca]]]"},
    {"me, te, nos, os of any other verb", "Mi tío nos escribió.",
     "[O [Suj:SN [Det Mi] [N tío]] [PV:SV [CI nos] [N escribió]]]"},
    {"a noun common in gender takes the determiner's", "Los pianistas tocaron tranquilos.",
     "[O [Suj:SN [Det Los] [N pianistas]] [PV:SV [N tocaron] [CPvo:SAdj [N tranquilos]]]]"},
    {"a masculine noun in -a", "Los mapas antiguos son bonitos.",
     "[O [Suj:SN [Det Los] [N mapas] [Ady:SAdj [N antiguos]]] [PN:SV [N son] [Atrib:SAdj [N bonitos]]]]"},
    {"a feminine noun with el keeps its gender", "El agua del río está fría.",
     "[O [Suj:SN [Det El] [N agua] [CN:SP [E del] [Térm:SN [N río]]]] [PN:SV [N está] [Atrib:SAdj [N fría]]]]"},
    {"a feminine noun in -o", "La mano está fría.",
     "[O [Suj:SN [Det La] [N mano]] [PN:SV [N está] [Atrib:SAdj [N fría]]]]"},
    {"noun and adjective after ser: the attribute, not the subject", "Este mes es frío.",
     "[O [Suj:SN [Det Este] [N mes]] [PN:SV [N es] [Atrib:SAdj [N frío]]]]"},
    {"noun and adjective after ser with a subject", "El té es rico.",
     "[O [Suj:SN [Det El] [N té]] [PN:SV [N es] [Atrib:SAdj [N rico]]]]"},
    {"a noun of a person after ser stays a noun", "Mi tía es médica.",
     "[O [Suj:SN [Det Mi] [N tía]] [PN:SV [N es] [Atrib:SN [N médica]]]]"},
    {"an adjective agreeing with coordinated subjects", "Clara y yo llegamos juntas.",
     "[O [Suj:SN [SN [N Clara]] [Nexo y] [SN [N yo]]] [PV:SV [N llegamos] [CPvo:SAdj [N juntas]]]]"},
};

INSTANTIATE_TEST_SUITE_P(Table, SchoolWordFact, testing::ValuesIn(kFacts));

}  // namespace
}  // namespace querval::school
