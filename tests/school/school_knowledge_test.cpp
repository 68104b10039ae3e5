// Reading the school analysis's knowledge file.
#include "school/school_knowledge.h"

#include <gtest/gtest.h>

#include "school/knowledge_facts.h"
#include "school/school_analysis.h"

namespace querval::school {
namespace {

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
  ASSERT_EQ(facts.forms.at("fuimos").size(), 1u);
  EXPECT_EQ(facts.forms.at("fuimos")[0].lemma, "ir");
  EXPECT_EQ(facts.forms.at("fuimos")[0].inflection.persons, 1u << 1);
  EXPECT_TRUE(facts.forms.at("fuimos")[0].inflection.plural);
  EXPECT_EQ(facts.forms.at("ido")[0].inflection.form, VerbForm::participle);
  ASSERT_EQ(facts.endings.size(), 1u);
  EXPECT_EQ(facts.endings[0].inflection.persons, (1u << 1) | (1u << 3));
  EXPECT_EQ(facts.stems.at("tuv")[0].conjugation, "pret");
  EXPECT_EQ(facts.stems.at("piens")[0].conjugation, "ar");
  ASSERT_EQ(facts.periphrases.size(), 1u);
  EXPECT_EQ(facts.periphrases[0].link, "a");
  EXPECT_TRUE(facts.takesRegime("hablar", "de"));
  EXPECT_FALSE(facts.takesRegime("hablar", "en"));
  EXPECT_EQ(facts.contractions.at("al").article, "el");
  EXPECT_EQ(facts.clitics.at("me").kind, CliticCase::either);
  EXPECT_EQ(facts.subjectPronouns.at("vosotros").person, 2);
}

TEST(SchoolKnowledgeFile, AFaultyLineIsNamedWithItsNumber) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"copul(\"ser\")\r\nverbo(\"ir\")\r\n",
       "línea 2 del fichero del análisis escolar: no es un registro válido: verbo(\"ir\")"},
      {"copul(\"ser\",\"estar\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: copul(\"ser\",\"estar\")"},
      {"forma(\"fue\",\"ir\",\"4\",\"sg\")\r\n",
       "línea 1 del fichero del análisis escolar: no es un registro válido: forma(\"fue\",\"ir\",\"4\",\"sg\")"},
      {"copul(\"ser)\r\n", "línea 1 del fichero del análisis escolar: no es un registro válido: copul(\"ser)"},
  };
  for (const auto& c : cases) {
    const auto load = readSchoolKnowledge(c.text);
    EXPECT_FALSE(load.knowledge) << c.text;
    EXPECT_EQ(load.problem, c.problem);
  }
}

TEST(SchoolKnowledgeFile, AMissingFileIsOneMessage) {
  const auto load = loadSchoolKnowledge("no-such-folder/analisis.esc");
  EXPECT_FALSE(load.knowledge);
  EXPECT_EQ(load.problem, "El análisis escolar no está disponible: no se puede leer no-such-folder/analisis.esc");
}

TEST(SchoolKnowledgeFile, TheShippedFileReads) {
  const auto load = loadSchoolKnowledge(std::string(QUERVAL_SHARE_DIR) + "/analisis.esc");
  ASSERT_TRUE(load.knowledge) << load.problem;
  const auto& facts = load.knowledge->facts();
  EXPECT_TRUE(facts.has(WordList::pronominal, "quejarse"));
  EXPECT_TRUE(facts.has(WordList::anticausative, "romperse"));
  EXPECT_FALSE(facts.forms.at("fuimos").empty());
}

TEST(SchoolBrackets, ABracketLineHoldsLabelsAndWordsInOrder) {
  SchoolNode tree{"O", {}, {}, {}};
  tree.children.push_back({"SO", {"(yo)"}, {}, {false}});
  SchoolNode predicate{"PV:SV", {}, {}, {}};
  predicate.children.push_back({"N", {"he", "comido"}, {}, {false, false}});
  tree.children.push_back(predicate);
  EXPECT_EQ(bracketLine(tree), "[O [SO (yo)] [PV:SV [N he comido]]]");
}

}  // namespace
}  // namespace querval::school
