// The vocabulary commands of the program on a real terminal: loading,
// listing, adding and saving with a backup, the report of a faulty file, and
// the page shown for a missing tutorial or help file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "querval_program_test.h"

namespace querval::e2e {
namespace {

class VocabularyTest : public QuervalProgramTest {
 protected:
  // From the main menu: "  Mostrar ", the category `downs` entries below
  // " Verbos", and its list in the work window.
  void openListing(int downs) {
    session->sendKeys({"m"});
    ASSERT_TRUE(atCategoryMenu(" MOSTRAR "));
    for (int i = 0; i < downs; ++i) session->sendKeys({"Down"});
    session->sendKeys({"Enter"});
    ASSERT_TRUE(eventuallyShows(kWorkWindow, {{6, 0, "  >> Pulsa cualquier tecla... ", 0x0E}}));
  }
  // A key ends the list and Esc the listing menu.
  void closeListing() {
    session->sendKeys({"x"});
    ASSERT_TRUE(eventually(
        [](const PaneCells& cells) {
          if (rowText(cells, kWorkWindow.row + 6).find("Pulsa cualquier tecla") != std::string::npos)
            return ::testing::AssertionFailure() << "the list is still shown";
          return ::testing::AssertionSuccess();
        },
        "the list to go"));
    ASSERT_TRUE(atCategoryMenu(" MOSTRAR "));
    session->sendKeys({"Escape"});
    ASSERT_TRUE(atMainMenu());
  }
  // From the main menu: "  Actualizar ", reached with the arrows as no hot
  // letter selects it; each word goes to the category `downs` entries below
  // " Verbos", whose prompt name is given; Esc leaves the adding menu.
  struct NewWord {
    int downs;
    std::string promptName, utf8Word;
  };
  void addWords(const std::vector<NewWord>& words) {
    session->sendKeys({"Down", "Down", "Down", "Enter"});
    for (const NewWord& word : words) {
      ASSERT_TRUE(atCategoryMenu(" AÑADIR "));
      for (int i = 0; i < word.downs; ++i) session->sendKeys({"Down"});
      session->sendKeys({"Enter"});
      const std::string prompt = "   Nuevo " + word.promptName + " ?: ";
      ASSERT_TRUE(eventuallyShows(kWorkWindow, {{1, 0, prompt, 0x02}}));
      session->typeText(word.utf8Word);
      ASSERT_TRUE(eventuallyShows(kWorkWindow, {{1, static_cast<int>(prompt.size()), word.utf8Word, 0x0E}}));
      session->sendKeys({"Enter"});
      ASSERT_TRUE(eventually(
          [](const PaneCells& cells) {
            if (rowText(cells, kWorkWindow.row + 1).find("Nuevo") != std::string::npos)
              return ::testing::AssertionFailure() << "the prompt is still shown";
            return ::testing::AssertionSuccess();
          },
          "the prompt to go"));
    }
    ASSERT_TRUE(atCategoryMenu(" AÑADIR "));
    session->sendKeys({"Escape"});
    ASSERT_TRUE(atMainMenu());
  }
};

TEST_F(VocabularyTest, LoadedAndAddedWordsAreListedAndSavedByCategoryWithTheOldFileAsBackup) {
  const std::string original = vocabularyFile({R"(sust("casa"))", R"(verb("comer"))", R"(verb("com"))",
                                               R"(verb("no_com"))", R"(art("el"))", R"(sust("niño"))"_cp437});
  folder.writeFile("analisis.len", original);
  start();
  session->sendKeys({"c"});
  addWords({{1, "sustantivo", "perro"}, {0, "verbo", "cantar"}});

  openListing(1);
  EXPECT_TRUE(showsSpans(session->cells(), kWorkWindow,
                         {{1, 0, "   SUSTANTIVOS:", 0x0E},
                          {2, 0, "   **********", 0x0E},
                          {3, 0, "  casa    niño    perro  ", 0x02},
                          {3, 25, "   ", 0x0E}}));
  closeListing();

  session->sendKeys({"g"});
  const std::string saved = vocabularyFile({R"(sust("casa"))", R"(sust("niño"))"_cp437, R"(sust("perro"))",
                                            R"(art("el"))", R"(verb("comer"))", R"(verb("com"))", R"(verb("no_com"))",
                                            R"(verb("cantar"))", R"(verb("cant"))", R"(verb("no_cant"))"});
  EXPECT_TRUE(session->waitUntil([&] { return folder.readFile("analisis.len") == saved; }, "the saved vocabulary"))
      << "analisis.len holds:\n"
      << folder.readFile("analisis.len").value_or("(nothing)");
  EXPECT_EQ(folder.readFile("analisis.bak"), original);
}

TEST_F(VocabularyTest, AFaultyLineIsReportedWithItsPositionsAndTheLinesBeforeItStayLoaded) {
  // clang-format off
  // Lines of 12 and 13 bytes before the faulty one: it starts at 13 + 14.
  folder.writeFile("analisis.len",
                   vocabularyFile({R"(sust("casa"))", R"(verb("comer"))", R"( sust("mesa"))", R"(sust("gato"))"}));
  start();
  session->sendKeys({"c"});
  const std::vector<std::string> report = {"      VOCABULARIO NO CARGADO",
                                           "      Error/es al comprobarlo ",
                                           R"( En :   sust("mesa"))",
                                           " Línea : 5",
                                           " Posición en archivo : 27",
                                           " Pulse cualquier tecla"};
  Picture picture{report, {}, {{'.', 0x1E}, {'t', 0x1F}}};  // cleared in the wait message's colours
  for (const std::string& row : report) picture.attrs.push_back(std::string(cellWidth(row), 't'));
  ASSERT_TRUE(eventuallyShows(kMessageWindow, 8, 38, picture, "the load-error report"));
  session->sendKeys({"x"});
  ASSERT_TRUE(atMainMenu());

  openListing(1);
  EXPECT_TRUE(showsSpans(session->cells(), kWorkWindow, {{3, 0, "  casa  ", 0x02}, {3, 8, "      ", 0x0E}}));
  // clang-format on
}

TEST_F(VocabularyTest, AMissingTutorialOrHelpFileIsNamedOnTheNotFoundPage) {
  start();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"t"}, "analisis.tut"}, {{"End", "Up", "Enter"}, "analisis.hlp"},  // "  Ayuda  " has no hot letter of its own
  };
  for (const auto& [keys, file] : cases) {
    SCOPED_TRACE(file);
    for (const std::string& key : keys) session->sendKeys({key});
    const Picture page = {
        {"", "", "            NO   PUEDO   AYUDARTE ", "", "         Porque no encuentro el archivo:", "",
         std::string(16, ' ').append(file), "", "", "", "      Pulsa una tecla para continuar... "},
        {"", "", "", "", std::string(40, 'g'), "", std::string("g").append(15 + file.size() + 5, 'n'), "",
         std::string(9, 'g')},
        {{'.', 0x1F}, {'g', 0x07}, {'n', 0x02}},
    };
    EXPECT_TRUE(eventuallyShows(kWorkWindow, 21, 76, page, "the not-found page"));
    session->sendKeys({"x"});
    ASSERT_TRUE(atMainMenu());
  }
}

}  // namespace
}  // namespace querval::e2e
