// The sentence analysis of the program on a real terminal: the word report,
// the drawn tree cell by cell, the unknown-word dialog, a sentence that is
// not recognised with F8 bringing it back, and a vocabulary of 100,000
// records.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "querval_program_test.h"

namespace querval::e2e {
namespace {

constexpr int kAnalysisRows = 23, kAnalysisCols = 78;

// The records of the example sentence's words, the verb as "  Actualizar "
// stores it.
const std::vector<std::string> kExampleRecords = {
    R"(art("mi"))",     R"(art("el"))",     R"(sust("abuelo"))", R"(sust("abrigo"))",
    R"(sust("perro"))", R"(verb("coger"))", R"(verb("cog"))",    R"(verb("no_cog"))",
};

// "mi abuelo coge el abrigo" drawn in window 1, every cell. Legend: '.' the
// cleared window and the lines (0x07), 'w' words (0x70), 'l' word labels
// (0x21), 'n' " SN " and " SV " (0x4F), 'c' " COMPL " (0x4E).
const Picture kExampleTree = {
    {
        "        mi abuelo coge el abrigo ",
        "                   |",
        "         +---------+----------+",
        "         |                    |",
        "         SN                   SV ",
        "         |                    |",
        "     +---+----+         +-----+-----+",
        "     |        |         |           |",
        "   MODIF     NúCL     VERBO       COMPL ",
        "  -------   ------   -------        |",
        "    mi      abuelo    coge      +---+----+",
        "                                |        |",
        "                              MODIF     SUST ",
        "                             -------   ------",
        "                               el      abrigo",
    },
    {
        ".......wwwwwwwwwwwwwwwwwwwwwwwwww",
        "",
        "",
        "",
        "........nnnn.................nnnn",
        "",
        "",
        "",
        "..lllllll...llllll...lllllll.....ccccccc",
        "",
        "....ww......wwwwww....wwww",
        "",
        ".............................lllllll...llllll",
        "",
        "...............................ww......wwwwww",
    },
    {{'.', 0x07}, {'w', 0x70}, {'l', 0x21}, {'n', 0x4F}, {'c', 0x4E}},
};

// The whole word report for these words and names, with its key prompt.
// The window was last cleared in `cleared`, the attribute in force when the
// splitting wrote its line: 0x0E, or what an unknown-word dialog left.
Picture wordReport(const std::vector<std::pair<std::string, std::string>>& wordsAndNames, Attr cleared = 0x0E) {
  Picture report{{"", std::string(32, ' ') + "...ANALIZANDO..."},
                 {"", ""},
                 {{'.', cleared}, {'y', 0x0E}, {'r', 0x70}, {'g', 0x02}, {'p', 0x07}}};
  for (const auto& [word, name] : wordsAndNames) {
    report.text.push_back("    " + word + "  : " + name);
    report.attrs.push_back("yyy" + std::string(cellWidth(word) + 2, 'r') + "yyy" + std::string(cellWidth(name), 'g'));
    report.text.emplace_back();
    report.attrs.emplace_back();
  }
  const std::string prompt = "  Pulsa una tecla para análisis sintáctico..";
  report.text.push_back(prompt);
  report.attrs.push_back(std::string(cellWidth(prompt), 'p'));
  return report;
}

const Picture kExampleReport = wordReport(
    {{"mi", "artículo"}, {"abuelo", "sustantivo "}, {"coge", "verbo"}, {"el", "artículo"}, {"abrigo", "sustantivo "}});

class AnalysisTest : public QuervalProgramTest {
 protected:
  // Loads the records with "  Cargar " and starts "  ANALIZAR  ".
  void startAnalysis(const std::vector<std::string>& records) {
    std::string file;
    for (const std::string& record : records) file += record + "\r\n";
    folder.writeFile("analisis.len", file);
    start();
    session->sendKeys({"c", "a"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{1, 20, " * EJEMPLO: mi abuelo coge el abrigo *", 0x1E},
                                                  {4, 5, "ESCRIBE UNA FRASE:", 0x02},
                                                  {6, 5, "?", 0x02}}));
  }
  void analyse(std::string_view sentence) {
    session->typeText(sentence);
    session->sendKeys({"Enter"});
  }
  ::testing::AssertionResult shows(const Picture& picture, std::string_view what) {
    return eventuallyShows(kAnalysisWindow, kAnalysisRows, kAnalysisCols, picture, what);
  }
};

TEST_F(AnalysisTest, TheExampleSentenceGetsItsWordReportAndThenItsTree) {
  startAnalysis(kExampleRecords);
  analyse("mi abuelo coge el abrigo");
  ASSERT_TRUE(shows(kExampleReport, "the word report"));
  session->sendKeys({"x"});
  EXPECT_TRUE(shows(kExampleTree, "the tree"));
}

TEST_F(AnalysisTest, OnlyTheUnknownWordOpensTheDialogAndIsStoredAsTheCategoryChosen) {
  startAnalysis(kExampleRecords);
  analyse("el gato coge perros");  // a plural of a stored noun, a verb form and an unknown word
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{1, 0, " >> Palabra no reconocida : ", 0x07},
                                                {1, 28, " gato ", 0x1E},
                                                {1, 34, " <<", 0x07},
                                                {3, 0, " ¿ La actualizo (s/n) ?:", 0x0F}}));
  session->sendKeys({"s"});
  ASSERT_TRUE(eventuallyShows(kScreen, {{3, 3, " ¿ Es un verbo ? ", 0x47}, {4, 3, " ¿ Es un sustantivo ? ", 0x74}}));
  session->sendKeys({"Down", "Enter"});
  EXPECT_TRUE(shows(
      wordReport({{"el", "artículo"}, {"gato", "sustantivo "}, {"coge", "verbo"}, {"perros", "sustantivo "}}, 0x0F),
      "the word report after the dialog"));
}

TEST_F(AnalysisTest, ASentenceThatCannotBeDrawnIsReportedAboveThePromptAndF8BringsItBack) {
  startAnalysis(kExampleRecords);
  // Its one parse has an article as the object's nucleus, which has no drawing.
  analyse("coge el");
  const Picture report = wordReport({{"coge", "verbo"}, {"el", "artículo"}});
  ASSERT_TRUE(shows(report, "the word report"));
  session->sendKeys({"x"});
  const Picture rejected = {
      {"", "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << ", "      (F8 para editar la antigua frase) <<", "",
       "     ESCRIBE UNA FRASE:", "", "     ?"},
      {"", "", "", "", ".....gggggggggggggggggg", "", ".....g"},
      {{'.', 0x07}, {'g', 0x02}},
  };
  ASSERT_TRUE(shows(rejected, "the message over nothing drawn, and the prompt"));
  session->sendKeys({"F8"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{6, 5, "coge el", 0x0E}}));
  session->sendKeys({"Enter"});
  EXPECT_TRUE(shows(report, "the word report of the sentence brought back"));
}

// Generated words start with "zq", so no stem or plural of theirs is a word
// of the sentence.
std::vector<std::string> largeVocabulary(int records) {
  static const char* const kOtherCategories[] = {"sust", "propio", "pronom",  "rel",   "art",
                                                 "adj",  "adv",    "conjunc", "prepos"};
  const int generated = records - static_cast<int>(kExampleRecords.size());
  std::vector<std::string> file;
  int others = 0;
  for (int i = 0; static_cast<int>(file.size()) < generated; ++i) {
    std::string word = "zq";
    for (int n = i; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
    if (i % 7 == 0 && static_cast<int>(file.size()) + 3 <= generated) {  // 3 of every 9 records
      for (const std::string& verb : {word + "ar", word, "no_" + word}) file.push_back("verb(\"" + verb + "\")");
    } else {
      file.push_back(std::string(kOtherCategories[others++ % 9]) + "(\"" + word + "\")");
    }
  }
  file.insert(file.end(), kExampleRecords.begin(), kExampleRecords.end());  // last, where scans reach them last
  return file;
}

TEST_F(AnalysisTest, WithAHundredThousandRecordsTheExampleSentenceIsStillDrawn) {
  const std::vector<std::string> records = largeVocabulary(100000);
  ASSERT_EQ(records.size(), 100000u);
  startAnalysis(records);
  analyse("mi abuelo coge el abrigo");
  ASSERT_TRUE(shows(kExampleReport, "the word report"));
  session->sendKeys({"x"});
  EXPECT_TRUE(shows(kExampleTree, "the tree"));
}

}  // namespace
}  // namespace querval::e2e
