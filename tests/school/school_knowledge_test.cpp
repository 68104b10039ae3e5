// Reading the school analysis's knowledge file.
#include "school/school_knowledge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "school/knowledge_facts.h"
#include "school/school_analysis.h"

namespace querval::school {
namespace {

// The text also holds lines that are not records, a comment and a blank one, and ends its last
// line with LF where the others have CR LF. None of this may count as a fault.
TEST(SchoolKnowledgeFile, ReadsEachKindOfRecord) {
  const auto load = readSchoolKnowledge(
      "% a comment\r\n"
      "copul(\"ser\")\r\n"
      "\r\n"
      "forma(\"fuimos\",\"ir\",\"1\",\"pl\")\r\n"
      "forma(\"ido\",\"ir\",\"participio\")\r\n"
      "final(\"aba\",\"ar\",\"1/3\",\"sg\")\r\n"
      "raiz(\"tuv\",\"tener\",\"pret\")\r\n"
      "raiz(\"piens\",\"pensar\")\r\n"
      "perif(\"ir\",\"a\",\"infinitivo\")\r\n"
      "regimen(\"hablar\",\"de\")\r\n"
      "contrac(\"al\",\"a\",\"el\")\r\n"
      "clitico(\"me\",\"1\",\"sg\",\"cd/ci\")\r\n"
      "sujeto(\"vosotros\",\"2\",\"pl\")\n");
  ASSERT_TRUE(load.knowledge) << load.problem;
  const auto& facts = load.knowledge->facts();
  EXPECT_TRUE(facts.has(WordList::copulative, "ser"));
  EXPECT_FALSE(facts.has(WordList::copulative, "ir"));
  // Forms are looked up as written, and each key holds a list, since one written form may have
  // several readings.
  ASSERT_EQ(facts.forms.at("fuimos").size(), 1u);
  EXPECT_EQ(facts.forms.at("fuimos")[0].lemma, "ir");
  // Persons are a bit mask in which bit n stands for person n, so "1" gives 1 << 1, which is 2.
  EXPECT_EQ(facts.forms.at("fuimos")[0].inflection.persons, 1u << 1);
  EXPECT_TRUE(facts.forms.at("fuimos")[0].inflection.plural);
  EXPECT_EQ(facts.forms.at("ido")[0].inflection.form, VerbForm::participle);
  ASSERT_EQ(facts.endings.size(), 1u);
  // "1/3" sets two bits, 2 and 8, so the mask is 10: the ending "aba" fits the first and the third
  // person.
  EXPECT_EQ(facts.endings[0].inflection.persons, (1u << 1) | (1u << 3));
  // The third field of a stem is kept as its conjugation. When it is left out, as for "piens", the
  // conjugation is taken from the end of the lemma: "pensar" gives "ar".
  EXPECT_EQ(facts.stems.at("tuv")[0].conjugation, "pret");
  EXPECT_EQ(facts.stems.at("piens")[0].conjugation, "ar");
  ASSERT_EQ(facts.periphrases.size(), 1u);
  EXPECT_EQ(facts.periphrases[0].link, "a");
  EXPECT_TRUE(facts.takesRegime("hablar", "de"));
  EXPECT_FALSE(facts.takesRegime("hablar", "en"));
  EXPECT_EQ(facts.contractions.at("al").article, "el");
  // The field "cd/ci" becomes a single value that allows both functions.
  EXPECT_EQ(facts.clitics.at("me").kind, CliticCase::either);
  EXPECT_EQ(facts.subjectPronouns.at("vosotros").person, 2);
}

// The records the classification of the sentence reads.
TEST(SchoolKnowledgeFile, ReadsTheClassificationRecords) {
  // Accented letters are single bytes in the file and UTF-8 in the facts: the byte A0 in the first
  // deseo record must come out as the "á" of "ojalá", or the lookups below would miss their keys.
  const auto load = readSchoolKnowledge(
      "modofinal(\"e\",\"ar\",\"subjuntivo presente\")\r\n"
      "modoforma(\"ve\",\"imperativo\")\r\n"
      "modoforma(\"ve\",\"presente\")\r\n"
      "deseo(\"ojal\xA0\")\r\n"
      "deseo(\"qui\x82n\",\"subjuntivo imperfecto\")\r\n"
      "deseo(\"as\xA1\",\"subjuntivo\")\r\n"
      "duda(\"tal vez\")\r\n"
      "claselink(\"sin embargo\",\"adversativa\")\r\n"
      "distrib(\"unos\",\"otros\")\r\n"
      "impersonal(\"haber\")\r\n"
      "impersonal(\"hacer\",\"meteonom\")\r\n"
      "pronexo(\"que\")\r\n"
      "pronexo(\"quien\",\"persona\")\r\n");
  ASSERT_TRUE(load.knowledge) << load.problem;
  const auto& facts = load.knowledge->facts();
  ASSERT_EQ(facts.endingTenses.size(), 1u);
  EXPECT_EQ(facts.endingTenses[0].conjugation, "ar");
  EXPECT_EQ(facts.endingTenses[0].tense, Tense::presentSubjunctive);
  // Both records for "ve" are kept; a second tense for the same form does not replace the first.
  EXPECT_EQ(facts.formTenses.count("ve"), 2u);
  // The second field of deseo decides which verbs go with the wish: without it any verb will do, a
  // full tense asks for that tense, and "subjuntivo" alone asks for the mood.
  EXPECT_TRUE(facts.wishes.at("ojalá").anyVerb);
  EXPECT_FALSE(facts.wishes.at("quién").anyVerb);
  EXPECT_EQ(facts.wishes.at("quién").tense, Tense::pastSubjunctive);
  EXPECT_TRUE(facts.wishes.at("así").subjunctiveOnly);
  // A key may contain a space, so expressions of several words are stored whole.
  EXPECT_TRUE(facts.has(WordList::doubt, "tal vez"));
  EXPECT_EQ(facts.linkClasses.at("sin embargo"), "adversativa");
  ASSERT_EQ(facts.distributivePairs.size(), 1u);
  EXPECT_EQ(facts.distributivePairs[0].second, "otros");
  // The value is optional. "haber" has no second field and holds nullopt; for "hacer" the field
  // "meteonom" is turned into the word list it names.
  EXPECT_EQ(facts.impersonals.at("haber"), std::nullopt);
  EXPECT_EQ(facts.impersonals.at("hacer"), WordList::weatherNoun);
  // The stored flag tells whether the record had "persona"; both pronouns are present as keys
  // either way.
  EXPECT_FALSE(facts.linkPronouns.at("que"));
  EXPECT_TRUE(facts.linkPronouns.at("quien"));
}

// The facts about words that the rules of the analysis consult.
TEST(SchoolKnowledgeFile, ReadsTheWordFactRecords) {
  // The third field of genero decides where the record goes: "final" adds an ending, "palabra" a
  // whole word.
  const auto load = readSchoolKnowledge(
      "preverbal(\"nunca\")\r\n"
      "prepfundida(\"conmigo\",\"con\")\r\n"
      "genero(\"a\",\"f\",\"final\")\r\n"
      "genero(\"umbre\",\"f\",\"final\")\r\n"
      "genero(\"o\",\"m\",\"final\")\r\n"
      "genero(\"mi\",\"mf\",\"palabra\")\r\n"
      "femenino(\"a\",\"o\")\r\n"
      "comparativo(\"menos\",\"que\")\r\n"
      "consecutivo(\"tan\",\"que\")\r\n");
  ASSERT_TRUE(load.knowledge) << load.problem;
  const auto& facts = load.knowledge->facts();
  EXPECT_TRUE(facts.has(WordList::preverbal, "nunca"));
  EXPECT_EQ(facts.fusedPrepositions.at("conmigo"), "con");
  // The longest ending first, whatever the file's order.
  ASSERT_EQ(facts.genderEndings.size(), 3u);
  EXPECT_EQ(facts.genderEndings[0].text, "umbre");
  EXPECT_EQ(facts.genderEndings[0].gender, kFeminine);
  // "umbre" moves to the front, and the one-letter endings follow as in the file, "a" and then
  // "o", so the masculine one is last.
  EXPECT_EQ(facts.genderEndings[2].gender, kMasculine);
  // "mf" means the word fits both genders.
  EXPECT_EQ(facts.genderWords.at("mi"), kAnyGender);
  ASSERT_EQ(facts.feminineEndings.size(), 1u);
  EXPECT_EQ(facts.feminineEndings[0].second, "o");
  ASSERT_EQ(facts.correlations.size(), 2u);
  // Comparative and consecutive records share one list, in file order, and the flag tells them
  // apart.
  EXPECT_FALSE(facts.correlations[0].consecutive);
  EXPECT_EQ(facts.correlations[1].link, "que");
  EXPECT_TRUE(facts.correlations[1].consecutive);
}

// One faulty record makes the whole load fail, even after a good line, and the message must match
// to the letter.
TEST(SchoolKnowledgeFile, AFaultyLineIsNamedWithItsNumber) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The first row shows that lines count from 1 and that the quoted line loses its CR LF. The
  // others each break one rule: too many or too few fields, a person outside the range, an
  // unclosed quote, or a word that the field does not admit.
  const Case cases[] = {
      {"copul(\"ser\")\r\nverbo(\"ir\")\r\n",
       "línea 2 del fichero del análisis escolar: no es un registro válido: verbo(\"ir\")"},
      {"copul(\"ser\",\"estar\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: copul(\"ser\",\"estar\")"},
      {"forma(\"fue\",\"ir\",\"4\",\"sg\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: forma(\"fue\",\"ir\",\"4\",\"sg\")"},
      {"copul(\"ser)\r\n", "línea 1 del fichero del análisis escolar: no es un registro válido: copul(\"ser)"},
      {"modofinal(\"e\",\"ar\",\"optativo\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: modofinal(\"e\",\"ar\",\"optativo\")"},
      {"deseo(\"ojala\",\"optativo\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: deseo(\"ojala\",\"optativo\")"},
      {"impersonal(\"ser\",\"horas\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: impersonal(\"ser\",\"horas\")"},
      {"pronexo(\"quien\",\"animal\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: pronexo(\"quien\",\"animal\")"},
      {"genero(\"dad\",\"n\",\"final\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: genero(\"dad\",\"n\",\"final\")"},
      {"genero(\"el\",\"m\",\"raiz\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: genero(\"el\",\"m\",\"raiz\")"},
      {"prepfundida(\"conmigo\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: prepfundida(\"conmigo\")"},
      {"comparativo(\"menos\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: comparativo(\"menos\")"},
  };
  for (const auto& c : cases) {
    const auto load = readSchoolKnowledge(c.text);
    EXPECT_FALSE(load.knowledge) << c.text;
    // The loop goes on after a mismatch, so one run shows all the rows that differ.
    EXPECT_EQ(load.problem, c.problem);
  }
}

TEST(SchoolKnowledgeFile, AFileThatCannotBeReadGivesTheSystemsReason) {
  const auto load = loadSchoolKnowledge("no-such-folder/analisis.esc");
  EXPECT_FALSE(load.knowledge);
  // The reason is asked of strerror at run time instead of being written out, because its wording
  // belongs to the system.
  EXPECT_EQ(load.problem,
            "El análisis escolar no está disponible: no se puede leer "
            "no-such-folder/analisis.esc: " +
                std::string(std::strerror(ENOENT)));
}

// A file that would read as no knowledge at all is one message; a UTF-8
// byte-order mark before the first record is skipped.
TEST(SchoolKnowledgeFile, AnEmptyOrCarriageReturnFileIsAProblemAndAByteOrderMarkIsSkipped) {
  // The name labels a failure, the bytes are the file's whole content, and the problem is the part
  // of the message that follows the folder.
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  // empty when the file reads
  };
  const std::string kNotAvailable = "El análisis escolar no está disponible: ";
  // The literal with the byte-order mark is split before "copul" because a hexadecimal escape
  // takes in every hex digit that follows, and "c" is one.
  const Case cases[] = {
      {"empty", "", "analisis.esc está vacío"},
      {"carriage returns only", "\r\r\r", "analisis.esc está vacío"},
      {"line ends only", "\r\n\r\n", "analisis.esc está vacío"},
      {"a byte-order mark only", "\xEF\xBB\xBF", "analisis.esc está vacío"},
      {"lines ended by CR alone", "copul(\"ser\")\rcopul(\"estar\")\r",
       "analisis.esc: las líneas acaban en CR solo; conviértelo con tr '\\r' '\\n'"},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "copul(\"ser\")\r\ncopul(\"estar\")\r\n",
       ""},
  };
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto folder = std::filesystem::temp_directory_path() / ("school_knowledge_" + std::to_string(::getpid()));
  std::filesystem::create_directory(folder);
  const std::string fileName = (folder / "analisis.esc").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stream is a temporary that closes at the end of the statement, so the bytes are on file
    // before the load. Binary mode keeps CR and LF as given, and opening truncates what the
    // previous case wrote.
    std::ofstream(fileName, std::ios::binary) << c.bytes;
    const auto load = loadSchoolKnowledge(fileName);
    if (*c.problem == '\0') {
      ASSERT_TRUE(load.knowledge) << load.problem;
      // The first record is the one to look for: a mark left in place would stick to its name.
      EXPECT_TRUE(load.knowledge->facts().has(WordList::copulative, "ser"));
      continue;
    }
    EXPECT_FALSE(load.knowledge);
    // The message names the file by its full path, so the expected text joins the fixed opening,
    // the folder and the row's problem.
    EXPECT_EQ(load.problem, kNotAvailable + folder.string() + "/" + c.problem);
  }
  std::filesystem::remove_all(folder);
}

// Reads the real file from the folder that the build gives in QUERVAL_SHARE_DIR. A line the reader
// rejects fails the first assertion with its number; the rest are spot checks.
TEST(SchoolKnowledgeFile, TheShippedFileReads) {
  const auto load = loadSchoolKnowledge(std::string(QUERVAL_SHARE_DIR) + "/analisis.esc");
  ASSERT_TRUE(load.knowledge) << load.problem;
  const auto& facts = load.knowledge->facts();
  EXPECT_TRUE(facts.has(WordList::pronominal, "quejarse"));
  EXPECT_TRUE(facts.has(WordList::anticausative, "romperse"));
  // at() throws for a missing key, so an absent "fuimos" fails the test as well.
  EXPECT_FALSE(facts.forms.at("fuimos").empty());
}

TEST(SchoolBrackets, ABracketLineHoldsLabelsAndWordsInOrder) {
  // The fields are the label, the words, the children and the guessed flags, in that order.
  SchoolNode tree{"O", {}, {}, {}};
  tree.children.push_back({"SO", {"(yo)"}, {}, {false}});
  SchoolNode predicate{"PV:SV", {}, {}, {}};
  // A compound tense is one node with two words, printed with a space between them.
  predicate.children.push_back({"N", {"he", "comido"}, {}, {false, false}});
  // push_back copies the predicate, so its child has to be added before this line to appear in the
  // tree.
  tree.children.push_back(predicate);
  EXPECT_EQ(bracketLine(tree), "[O [SO (yo)] [PV:SV [N he comido]]]");
}

}  // namespace
}  // namespace querval::school
