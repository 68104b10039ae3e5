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
    R"(art("mi"))",     R"(art("el"))",    R"(sust("abuelo"))", R"(sust("abrigo"))",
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

// The report's rows for these words and names, and its key prompt, under
// the splitting's line in the attribute last set (the unknown-word dialog
// leaves its question's).
std::vector<Span> wordReport(const std::vector<std::pair<std::string, std::string>>& wordsAndNames,
                             Attr analysingAttr = 0x0E) {
  std::vector<Span> spans = {{1, 32, "...ANALIZANDO...", analysingAttr}};
  int row = 2;
  for (const auto& [word, name] : wordsAndNames) {
    const int colon = 3 + static_cast<int>(word.size()) + 2;
    spans.push_back({row, 0, "   ", 0x0E});
    spans.push_back({row, 3, " " + word + " ", 0x70});
    spans.push_back({row, colon, " : ", 0x0E});
    spans.push_back({row, colon + 3, name, 0x02});
    row += 2;
  }
  spans.push_back({row, 0, "  Pulsa una tecla para análisis sintáctico..", 0x07});
  return spans;
}

class AnalysisTest : public QuervalProgramTest {
 protected:
  // Loads the records with "  Cargar " and starts "  ANALIZAR  ".
  void startAnalysis(const std::vector<std::string>& records) {
    std::string file;
    for (const std::string& record : records) file += record + "\r\n";
    folder.writeFile("analisis.len", file);
    start();
    session->sendKeys({"c"});
    session->sendKeys({"a"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{1, 20, " * EJEMPLO: mi abuelo coge el abrigo *", 0x1E},
                                                  {4, 5, "ESCRIBE UNA FRASE:", 0x02},
                                                  {6, 5, "?", 0x02}}));
  }
  void analyse(std::string_view sentence) {
    session->typeText(sentence);
    session->sendKeys({"Enter"});
  }
  ::testing::AssertionResult showsExampleTree() {
    return eventually(
        [](const PaneCells& cells) { return showsPicture(cells, kAnalysisWindow, kAnalysisRows, kAnalysisCols, kExampleTree); },
        "the tree of the example sentence");
  }
};

TEST_F(AnalysisTest, TheExampleSentenceGetsItsWordReportAndThenItsTree) {
  startAnalysis(kExampleRecords);
  analyse("mi abuelo coge el abrigo");
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, wordReport({{"mi", "artículo"},
                                                           {"abuelo", "sustantivo "},
                                                           {"coge", "verbo"},
                                                           {"el", "artículo"},
                                                           {"abrigo", "sustantivo "}})));
  session->sendKeys({"x"});
  EXPECT_TRUE(showsExampleTree());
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
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, wordReport({{"el", "artículo"},
                                                           {"gato", "sustantivo "},
                                                           {"coge", "verbo"},
                                                           {"perros", "sustantivo "}},
                                                          0x0F)));
}

TEST_F(AnalysisTest, ASentenceThatCannotBeDrawnIsReportedAboveThePromptAndF8BringsItBack) {
  startAnalysis(kExampleRecords);
  // Its one parse has an article as the object's nucleus, which has no drawing.
  analyse("coge el");
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, wordReport({{"coge", "verbo"}, {"el", "artículo"}})));
  session->sendKeys({"x"});
  const Picture rejected = {
      {"", "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << ", "      (F8 para editar la antigua frase) <<", "",
       "     ESCRIBE UNA FRASE:", "", "     ?"},
      {"", "", "", "", ".....gggggggggggggggggg", "", ".....g"},
      {{'.', 0x07}, {'g', 0x02}},
  };
  ASSERT_TRUE(eventually(
      [&](const PaneCells& cells) { return showsPicture(cells, kAnalysisWindow, kAnalysisRows, kAnalysisCols, rejected); },
      "the message under nothing drawn, and the prompt"));
  session->sendKeys({"F8"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{6, 5, "coge el", 0x0E}}));
  session->sendKeys({"Enter"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, wordReport({{"coge", "verbo"}, {"el", "artículo"}})));
}

// Generated words start with "zq", so no stem or plural of theirs is a word
// of the sentence.
std::vector<std::string> largeVocabulary(int records) {
  static const char* const kOtherCategories[] = {"sust", "propio", "pronom", "rel",    "art",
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
  ASSERT_TRUE(session->waitForText("Pulsa una tecla para análisis sintáctico.."));
  session->sendKeys({"x"});
  EXPECT_TRUE(showsExampleTree());
}

}  // namespace
}  // namespace querval::e2e
