// The school analysis in the analysis command on a real terminal: F2 after
// the drawn tree shows it in window 1 and F2 or Esc bring the tree back, the
// wait going on; other keys go on as before; F2 on the line after a sentence
// that was not recognised; and the message when analisis.esc is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "querval_program_test.h"

namespace querval::e2e {
namespace {

const std::vector<std::string> kRecords = {
    R"(art("mi"))",     R"(art("el"))",   R"(sust("abuelo"))", R"(sust("abrigo"))",
    R"(verb("coger"))", R"(verb("cog"))", R"(verb("no_cog"))",
};

// Some cells of the drawn tree of "mi abuelo coge el abrigo".
const std::vector<Span> kTreeCells = {
    {0, 7, " mi abuelo coge el abrigo ", 0x70},
    {4, 8, " SN ", 0x4F},
    {8, 2, " MODIF ", 0x21},
    {14, 31, "el", 0x70},
};

const std::vector<Span> kPrompt = {{4, 5, "ESCRIBE UNA FRASE:", 0x02}, {6, 5, "?", 0x02}};

class SchoolViewE2e : public QuervalProgramTest {
 protected:
  // Loads the records (and the knowledge file, unless told not to) with
  // "  Cargar " and starts "  ANALIZAR  ".
  void startAnalysis(bool withKnowledge = true, const std::string& knowledge = "% nada que saber\r\n") {
    std::string file;
    for (const std::string& record : kRecords) file += record + "\r\n";
    folder.writeFile("analisis.len", file);
    if (withKnowledge) folder.writeFile("analisis.esc", knowledge);
    start();
    session->sendKeys({"c", "a"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, kPrompt));
  }
  void analyse(std::string_view sentence) {
    session->typeText(sentence);
    session->sendKeys({"Enter"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{1, 32, "...ANALIZANDO...", 0x0E}}));
  }
  void drawTheTree() {
    analyse("mi abuelo coge el abrigo");
    session->sendKeys({"x"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells));
  }
  // The view as it opens, with the boxes.
  ::testing::AssertionResult showsTheView(std::string_view sentence) {
    return eventuallyShows(kAnalysisWindow, {{0, 0, " ANáLISIS ESCOLAR", 0x07},
                                             {2, 0, " Frase: " + std::string(sentence), 0x07},
                                             {22, 0, " F2/Esc: salir ", 0x70}});
  }
};

TEST_F(SchoolViewE2e, F2AfterTheTreeShowsTheSchoolAnalysisAndF2OrEscBringTheTreeBack) {
  startAnalysis();
  drawTheTree();
  for (const char* closing : {"F2", "Escape"}) {
    session->sendKeys({"F2"});
    ASSERT_TRUE(showsTheView("mi abuelo coge el abrigo")) << closing;
    session->sendKeys({closing});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells)) << closing;
  }
  // The wait went on: another key asks for the next sentence.
  session->sendKeys({"y"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, kPrompt));
}

TEST_F(SchoolViewE2e, WithTheShippedKnowledgeTheViewShowsTheOutlineAndTheClassification) {
  std::ifstream shipped(SOURCE_FOLDER "/share/analisis.esc", std::ios::binary);
  const std::string knowledge((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(knowledge.empty());
  startAnalysis(true, knowledge);
  drawTheTree();
  session->sendKeys({"F2"});
  ASSERT_TRUE(showsTheView("mi abuelo coge el abrigo"));
  session->sendKeys({"F4"});
  const std::vector<std::string> outline = {
      " oración                  O       mi abuelo coge el abrigo",
      "   sujeto                 Suj:SN  mi abuelo",
      "     determinante         Det     mi",
      "     núcleo               N       abuelo",
      "   predicado verbal       PV:SV   coge el abrigo",
      "     núcleo               N       coge",
      "     complemento directo  CD:SN   el abrigo",
      "       determinante       Det     el",
      "       núcleo             N       abrigo",
  };
  std::vector<Span> rows = {{0, 0, " ANáLISIS ESCOLAR", 0x1F}, {2, 0, " Frase: mi abuelo coge el abrigo", 0x1F}};
  for (std::size_t i = 0; i < outline.size(); ++i) rows.push_back({4 + static_cast<int>(i), 0, outline[i], 0x1F});
  // The classification below it, broken at a blank to fit the window.
  rows.push_back({14, 0, " Clasificación: modalidad=enunciativa afirmativa | estructura=simple |", 0x1F});
  rows.push_back({15, 0, " oraciones=principal: predicativa, activa, transitiva, personal", 0x1F});
  rows.push_back({22, 0, " F2/Esc: salir   F4: cajas ", 0x70});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, rows));
  session->sendKeys({"F2"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells));
}

TEST_F(SchoolViewE2e, WithTheShippedKnowledgeF2ShowsTheBoxesAndF4SwitchesToTheOutlineAndBack) {
  std::ifstream shipped(SOURCE_FOLDER "/share/analisis.esc", std::ios::binary);
  startAnalysis(true, std::string((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>()));
  drawTheTree();
  session->sendKeys({"F2"});
  const std::vector<Span> boxes = {
      {0, 0, " ANáLISIS ESCOLAR", 0x07},
      {4, 2, "mi", 0x70},
      {4, 7, "abuelo", 0x70},
      {4, 14, "coge", 0x70},
      {5, 1, "┌──────────┐ ┌───────────────┐", 0x07},
      {6, 1, "│ ", 0x07},
      {6, 3, "Suj: SN", 0x4F},
      {6, 10, "  │ │    ", 0x07},
      {6, 19, "PV: SV", 0x4F},
      {7, 1, "└──────────┘ └───────────────┘", 0x07},
      {9, 15, "N", 0x21},
      {22, 0, " F2/Esc: salir   F4: esquema ", 0x70},
  };
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, boxes));
  session->sendKeys({"F4"});
  ASSERT_TRUE(
      eventuallyShows(kAnalysisWindow, {{4, 0, " oración ", 0x1F}, {22, 0, " F2/Esc: salir   F4: cajas ", 0x70}}));
  session->sendKeys({"F4"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, boxes));
  session->sendKeys({"Escape"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells));
}

// "Cargar" reads analisis.ter when the folder has one: the view then names
// the parts in its terms, in the boxes and in the outline.
TEST_F(SchoolViewE2e, TheViewShowsTheBoxesAndTheOutlineInTheTermsOfAnalisisTer) {
  const auto shipped = [](const char* name) {
    std::ifstream in(std::string(SOURCE_FOLDER "/share/") + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  folder.writeFile("analisis.ter", shipped("terminos-tradicional.ter"));
  startAnalysis(true, shipped("analisis.esc"));
  drawTheTree();
  session->sendKeys({"F2"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{6, 3, "Suj: SN", 0x4F}, {9, 22, "OD: SN", 0x4F}}));
  session->sendKeys({"F4"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, {{4, 0, " oración             O       mi abuelo coge el abrigo", 0x1F},
                                                {10, 0, "     objeto directo  OD:SN   el abrigo", 0x1F}}));
  session->sendKeys({"F2"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells));
}

TEST_F(SchoolViewE2e, OtherKeysAfterTheTreeGoOnAsBefore) {
  startAnalysis();
  for (const char* key : {"y", "Enter", "F3", "Escape"}) {
    drawTheTree();
    session->sendKeys({key});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, kPrompt)) << key;
  }
}

TEST_F(SchoolViewE2e, F2OnTheUntouchedLineAfterANotRecognisedSentence) {
  startAnalysis();
  analyse("coge el");
  session->sendKeys({"x"});
  const std::vector<Span> rejected = {{1, 0, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << ", 0x07}, {6, 5, "?", 0x02}};
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, rejected));
  session->sendKeys({"F2"});
  ASSERT_TRUE(showsTheView("coge el"));
  session->sendKeys({"Escape"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, rejected));
  // Once something is typed, F2 does nothing on the line.
  session->typeText("mi");
  session->sendKeys({"F2"});
  session->typeText(" abuelo");
  EXPECT_TRUE(eventuallyShows(
      kAnalysisWindow, {{1, 0, "  >> FRASE SINTáCTICAMENTE NO RECONOCIDA  << ", 0x07}, {6, 5, "mi abuelo", 0x0E}}));
}

TEST_F(SchoolViewE2e, WithoutTheKnowledgeFileTheViewSaysSo) {
  startAnalysis(false);
  drawTheTree();
  session->sendKeys({"F2"});
  ASSERT_TRUE(eventuallyShows(
      kAnalysisWindow, {{0, 0, " ANáLISIS ESCOLAR", 0x1F},
                        {2, 0, " El análisis escolar no está disponible: no se puede leer analisis.esc", 0x1F}}));
  session->sendKeys({"Escape"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells));
}

}  // namespace
}  // namespace querval::e2e
