// The pupil's exercise on a real terminal: opened with F3 from the F2 view,
// a right analysis built with the keyboard and checked, one with a mistake
// and the mistake named, the hints, Esc bringing the view and then the tree
// back; and the exercise from the empty prompt.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "querval_program_test.h"

namespace querval::e2e {
namespace {

// Drives the sentence exercise by keyboard and judges it by the text and attributes shown at fixed
// places. The fixture fills a folder, starts the program and stops at the sentence prompt;
// openExercise() then goes through the tree and the boxed view into the exercise, and analyse()
// builds an answer by a run of label() calls. The order of those calls matters, as the cursor
// stays where the last one left it.
std::string shipped(const std::string& name) {
  std::ifstream in(SOURCE_FOLDER "/share/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Spans are row, column, text and attribute, counted from the window's corner. The same cells are
// checked again after the last Esc.
const std::vector<Span> kTreeCells = {{0, 7, " mi abuelo coge el abrigo ", 0x70}, {4, 8, " SN ", 0x4F}};
const std::vector<Span> kPrompt = {{4, 5, "ESCRIBE UNA FRASE:", 0x02}, {6, 5, "?", 0x02}};
const Span kExerciseHeading{0, 0, " EJERCICIO: analiza la frase en cajas", 0x07};

class ExerciseE2e : public QuervalProgramTest {
 protected:
  // The vocabulary must be in the folder before c loads it; a then opens the analysis. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    folder.writeFile("analisis.len",
                     vocabularyFile({R"(art("mi"))", R"(art("el"))", R"(sust("abuelo"))", R"(sust("abrigo"))",
                                     R"(verb("coger"))", R"(verb("cog"))", R"(verb("no_cog"))"}));
    for (const char* name : {"analisis.esc", "analisis.pru", "analisis.nota"}) folder.writeFile(name, shipped(name));
    start();
    session->sendKeys({"c", "a"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, kPrompt));
  }
  void openExercise() {
    session->typeText("mi abuelo coge el abrigo");
    session->sendKeys({"Enter"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{1, 32, "...ANALIZANDO...", 0x0E}}));
    session->sendKeys({"x"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells));
    session->sendKeys({"F2"});
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{0, 0, " ANáLISIS ESCOLAR", 0x07}}));
    session->sendKeys({"F3"});
    // The 0x1E marks the cursor: the exercise opens on "mi", where the first moves of analyse()
    // begin.
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {kExerciseHeading, {2, 1, "mi", 0x1E}}));
  }
  // The words chosen with `moves`, labelled with the menu keys; then the
  // label shows in the row of its boxes (its column moves as boxes are added).
  void label(std::initializer_list<std::string_view> moves, std::initializer_list<std::string_view> menuKeys, int row,
             std::string_view shown) {
    const std::size_t at = static_cast<std::size_t>(kAnalysisWindow.row + row);
    const auto count = [&] {
      const std::vector<std::string> lines = session->lines();
      std::size_t found = 0;
      if (at < lines.size())
        for (auto pos = lines[at].find(shown); pos != std::string::npos; pos = lines[at].find(shown, pos + 1)) ++found;
      return found;
    };
    // Counted before any key, since the label may be there already: the second N in row 7 must
    // take the count from 1 to 2, where a plain search would stop at the first.
    const std::size_t before = count();
    session->sendKeys(moves);
    session->sendKeys({"Enter"});
    // The menu must be open before its keys go out, or the exercise could take them.
    ASSERT_TRUE(eventuallyShows(kScreen, {{2, 40, "┌", 0x5E}}));  // the function menu
    session->sendKeys(menuKeys);
    // One more label in the row, and no menu over the window's empty second row.
    const auto labelled = [&] { return count() > before && session->lines()[2].find("┌") == std::string::npos; };
    ASSERT_TRUE(session->waitUntil(labelled, shown));
  }
  // "mi abuelo coge el abrigo" from its parts down; `object` labels "el abrigo".
  void analyse(std::initializer_list<std::string_view> object, std::string_view objectLabel) {
    // Space fixes one end of the choice and the move stretches it: from "mi", Right takes in
    // "abuelo". The cursor stays on "abuelo", so the next call's Right lands on "coge".
    label({"Space", "Right"}, {"Enter", "Enter"}, 4, "Suj: SN");
    label({"Right", "Space", "End"}, {"P", "Down", "Enter"}, 4, "PV: SV");
    // A single word needs no Space. Labels go three rows lower for each level of boxes: 4, then 7,
    // then 10.
    label({"Home"}, {"End", "Up", "Enter", "D"}, 7, "Det");
    label({"Right"}, {"End", "Up", "Enter", "N"}, 7, "N");
    label({"Right"}, {"End", "Up", "Enter", "N"}, 7, "N");
    // From "coge", Right reaches "el" and the second Right takes in "abrigo". This phrase lies
    // inside the predicate, so its label shares row 7 and its own words go to row 10; Left then
    // steps back to "el".
    label({"Right", "Space", "Right"}, object, 7, objectLabel);
    label({"Left"}, {"End", "Up", "Enter", "D"}, 10, "Det");
    label({"Right"}, {"End", "Up", "Enter", "N"}, 10, "N");
    // The boxes as the F2 view draws the program's own analysis.
    ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{2, 2, "mi", 0x70},
                                                  {2, 7, "abuelo", 0x70},
                                                  {3, 1, "┌──────────┐ ┌───────────────┐", 0x07},
                                                  {4, 3, "Suj: SN", 0x4F},
                                                  {4, 19, "PV: SV", 0x4F},
                                                  {7, 2, "Det", 0x21},
                                                  {7, 9, "N", 0x21},
                                                  {7, 15, "N", 0x21},
                                                  {7, 22, std::string(objectLabel), 0x4F},
                                                  {10, 20, "Det", 0x21},
                                                  {10, 27, "N", 0x21}}));
  }
};

TEST_F(ExerciseE2e, ARightAnalysisBuiltWithTheKeyboardIsCheckedAndMarked) {
  openExercise();
  analyse({"C", "Enter"}, "CD: SN");
  session->sendKeys({"F10"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{0, 0, " CORRECCIóN", 0x1F},
                                                {2, 0, " Sin errores.", 0x1F},
                                                {3, 0, " Nota: 10 de 10 (proposiciones 2 de 2;", 0x1F},
                                                {22, 0, " F10/Esc: salir", 0x70}}));
  // The correction closes onto the exercise as it was.
  session->sendKeys({"F10"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, {kExerciseHeading, {10, 27, "N", 0x21}}));
}

TEST_F(ExerciseE2e, AMistakeIsNamedWithItsTest) {
  openExercise();
  // Five Downs lead to CC instead of CD. All else matches the right analysis, so one numbered
  // difference is expected and the mark falls from 10 to 9.
  analyse({"Down", "Down", "Down", "Down", "Down", "Enter", "Enter"}, "CC: SN");
  session->sendKeys({"F10"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow,
                              {{2, 0, " Diferencias con el análisis de QUERVAL, que puede equivocarse:", 0x1F},
                               {3, 0, "   1. función de «el abrigo»: has puesto CC:SN y QUERVAL pone CD:SN", 0x1F},
                               {4, 0, "      prueba: se cambia por *lo*: *mi abuelo lo coge*, y en pasiva es el", 0x1F},
                               {5, 0, "         sujeto: *El abrigo es cogido por mi abuelo*", 0x1F},
                               {6, 0, " Nota: 9 de 10", 0x1F}}));
}

TEST_F(ExerciseE2e, HintsComeOneAtATimeAndEscBringsTheViewAndTheTreeBack) {
  openExercise();
  session->sendKeys({"F3"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{18, 0, " Pista 1 de 4: busca los verbos: *coge*", 0x0E}}));
  // Both hints use row 18, so the second takes the place of the first, which must be seen before
  // F3 is pressed again.
  session->sendKeys({"F3"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{18, 0, " Pista 2 de 4: un solo verbo: es una oración simple", 0x0E}}));
  label({"Space", "Right"}, {"Enter", "Enter"}, 4, "Suj: SN");
  session->sendKeys({"Escape"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{0, 0, " ANáLISIS ESCOLAR", 0x07}, {4, 2, "mi", 0x70}}));
  session->sendKeys({"Escape"});
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, kTreeCells));
}

TEST_F(ExerciseE2e, F3OnTheEmptyPromptAsksForTheSentence) {
  session->sendKeys({"F3"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {{8, 5, "EJERCICIO: ESCRIBE LA FRASE", 0x03}}));
  session->typeText("Mi abuelo coge el abrigo.");
  session->sendKeys({"Enter"});
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, {kExerciseHeading, {2, 1, "Mi", 0x1E}, {2, 4, "abuelo", 0x70}}));
  session->sendKeys({"Escape"});
  // This path opened no tree or view, so Esc goes straight back to the prompt.
  ASSERT_TRUE(eventuallyShows(kAnalysisWindow, kPrompt));
  session->typeText("mi abuelo coge el abrigo");
  session->sendKeys({"Enter"});
  // The prompt now leads to the ordinary analysis: had the exercise request outlived Esc, Enter
  // would open the exercise again.
  EXPECT_TRUE(eventuallyShows(kAnalysisWindow, {{1, 32, "...ANALIZANDO...", 0x0E}}));
}

}  // namespace
}  // namespace querval::e2e
