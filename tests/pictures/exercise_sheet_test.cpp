// Exercise sheets and their keys for a table of sentences: their PDFs read
// back by pdfinfo (A4 pages, several exercises to a page) and pdftotext (the
// sentences numbered alike, the answers in the key alone), every shape
// inside its page, and their LaTeX compiled by pdflatex and read back the
// same way.
#include "pictures/exercise_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_reading.h"
#include "pictures/classification_lines.h"
#include "pictures/shape_cairo.h"
#include "school/school_terms.h"
#include "starter_school_tree.h"

namespace querval {
namespace {

using namespace querval::test_support;

// Position fixes the number: the entry at index i is exercise i + 1 on the sheet and in the key.
// Some tests also lean on the wording. The sixth sentence, for instance, is the one in the second
// person, and the key test looks for its omitted subject "tú".
const char* const kSentences[] = {
    "Los patos nadan en el estanque.",
    "Ayer comimos la tarta que hizo Ana.",
    "Mi hermana es muy alta.",
    "Me gustan las fresas.",
    "Pablo y Elena leen un cómic de piratas.",
    "¿Vienes a la biblioteca o te vas a casa?",
    "Se ha escapado el gato de la vecina.",
    "Los alumnos de quinto preparan una obra de teatro para las familias del colegio.",
};
// Cast to int because it is compared with the int that pages() returns and with an int loop index.
// It is 8 for the table above.
constexpr int kCount = static_cast<int>(std::size(kSentences));

// The number comes from how many sentences are already in the list, so it stays consecutive even
// when an analysis has no tree and is skipped. If the third had none, the fourth would become
// number 3 and no longer match its place in kSentences. SetUp therefore compares the sizes.
std::vector<SheetSentence> sheetSentences() {
  std::vector<SheetSentence> sentences;
  for (const char* sentence : kSentences) {
    const school::SchoolAnalysis analysis = starterSchoolAnalysis(sentence);
    if (analysis.tree)
      sentences.push_back({static_cast<int>(sentences.size()) + 1, sentence, *analysis.tree, analysis.classification});
  }
  return sentences;
}

class ExerciseSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    // Asked first, so that a failed load reports its own problem instead of a wrong number of
    // sentences. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_TRUE(starterSchoolFiles().knowledge) << starterSchoolFiles().problem;
    sentences = sheetSentences();
    ASSERT_EQ(sentences.size(), std::size(kSentences));
  }

  // Each call runs pdfinfo again and overwrites the file "info". The failure text holds neither
  // "Pages:" nor "(A4)", so a failed run cannot pass for a read PDF.
  std::string info(const std::string& pdf) {
    const int status =
        shellStatus("pdfinfo " + shellQuoted(folder.file(pdf)) + " >" + shellQuoted(folder.file("info")));
    return status == 0 ? folder.read("info") : "pdfinfo failed";
  }
  int pages(const std::string& pdf) {
    const std::string text = info(pdf);
    const auto at = text.find("Pages:");
    // "Pages:" is six characters long, and stoi skips the blanks after it and stops at the line
    // end, so "Pages:   2" gives 2. A result of 0 means that no page count was found.
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + 6));
  }
  // Whether the texts hold every sentence after its number, in order.
  void expectNumberedInOrder(const std::string& text) {
    // The search restarts behind the last match, so a number found out of order fails. A fatal
    // failure here leaves this helper only; the calling test goes on.
    std::size_t from = 0;
    for (int i = 0; i < kCount; ++i) {
      // Only the first word is taken, as in "6. ¿Vienes", so a line break later in the sentence
      // does not matter.
      const std::string numbered = std::to_string(i + 1) + ". " + wordsOf(kSentences[i]).front();
      const auto at = text.find(numbered, from);
      ASSERT_NE(at, std::string::npos) << numbered << " after " << from << " in\n" << text;
      from = at + numbered.size();
    }
  }
  // Running inside the folder puts the PDF and the captured output, "log", where folder.read finds
  // them. In nonstopmode pdflatex does not wait for input at an error, and halt-on-error turns the
  // error into a failing status.
  bool compiles(const std::string& tex) {
    return shellStatus("cd " + shellQuoted(folder.path()) +
                       " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape " + tex + " >log 2>&1") ==
           0;
  }

  std::vector<SheetSentence> sentences;
  TemporaryFolder folder;
};

TEST_F(ExerciseSheetTest, TheSheetHoldsSeveralNumberedSentencesAnA4PageAndNoAnswer) {
  for (const WorksheetForm form : {WorksheetForm::boxes, WorksheetForm::lines}) {
    folder.write("hoja.pdf", shapePdf(exerciseSheetPages(sentences, SheetKind::exercises, form), 1));
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that makes 595.276 x 841.89 points.
    EXPECT_NE(info("hoja.pdf").find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos)
        << info("hoja.pdf");
    EXPECT_GT(pages("hoja.pdf"), 0);
    // Fewer pages than sentences means that at least one page holds two. The check above is needed
    // too, since a count of 0 would pass this one.
    EXPECT_LT(pages("hoja.pdf"), kCount) << "several to a page";
    const std::string text = pdfText(folder, "hoja.pdf");
    expectNumberedInOrder(text);
    // None of the sentences contains these strings, capitals considered, so a hit cannot come from
    // the exercise text itself.
    for (const char* answer : {"Suj:", "PV:", "Modalidad:", "SO"}) EXPECT_EQ(text.find(answer), std::string::npos);
  }
}

TEST_F(ExerciseSheetTest, TheKeyGivesEveryAnalysisAndClassificationUnderTheSameNumbers) {
  folder.write("clave.pdf", shapePdf(exerciseSheetPages(sentences, SheetKind::key, WorksheetForm::boxes), 1));
  EXPECT_NE(info("clave.pdf").find("(A4)"), std::string::npos);
  const std::string text = pdfText(folder, "clave.pdf");
  expectNumberedInOrder(text);
  // A classification line must come out of pdftotext unbroken: one wrapped in the layout would not
  // be found.
  for (const SheetSentence& sentence : sentences)
    for (const std::string& line : classificationLines(sentence.classification))
      EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_NE(text.find("SO (tú)"), std::string::npos);
}

TEST_F(ExerciseSheetTest, TheKeyLabelsTheBoxesInTheTermsGiven) {
  const school::TermsLoad terms =
      school::readSchoolTerms("termino(\"CD\",\"OD\",\"objeto directo\")\n", "analisis.ter");
  ASSERT_TRUE(terms.terms) << terms.problem;
  // The LaTeX source is searched directly, so nothing is compiled here. The later call without
  // terms must still say "CD", which shows that the terms apply to the call they are given to.
  const std::string key = exerciseSheetLatex(sentences, SheetKind::key, WorksheetForm::boxes, *terms.terms);
  EXPECT_NE(key.find("OD: SN"), std::string::npos) << key;
  EXPECT_EQ(key.find("CD: SN"), std::string::npos) << key;
  EXPECT_NE(exerciseSheetLatex(sentences, SheetKind::key, WorksheetForm::boxes).find("CD: SN"), std::string::npos)
      << "the conventions' terms by default";
}

TEST_F(ExerciseSheetTest, EveryShapeStandsInsideItsPage) {
  for (const SheetKind kind : {SheetKind::exercises, SheetKind::key}) {
    const ShapeDocument document = exerciseSheetPages(sentences, kind, WorksheetForm::boxes);
    for (const ShapePage& page : document.pages) {
      for (const ShapeGroup& group : page.groups) {
        for (const ShapeRect& rect : group.outlines) {
          // A shape's coordinates are in its group's units: scale first, then add the group's
          // origin. With the group at 100 and scale 0.5, a rectangle at x 10 and 40 wide runs from
          // 105 to 125 on the page.
          EXPECT_GE(group.x + rect.x * group.scale, 0);
          EXPECT_LE(group.x + (rect.x + rect.width) * group.scale, page.width);
          EXPECT_GE(group.y + rect.y * group.scale, 0);
          EXPECT_LE(group.y + (rect.y + rect.height) * group.scale, page.height);
        }
        for (const ShapeLine& line : group.lines) {
          // A line's ends may come in either order, so the larger coordinate is the one held
          // against the edge.
          EXPECT_LE(group.x + std::max(line.x1, line.x2) * group.scale, page.width);
          EXPECT_LE(group.y + std::max(line.y1, line.y2) * group.scale, page.height);
        }
      }
    }
  }
}

TEST_F(ExerciseSheetTest, TheLatexSheetAndKeyCompileOnA4PagesNumberedAlike) {
  for (const WorksheetForm form : {WorksheetForm::boxes, WorksheetForm::lines}) {
    folder.write("hoja.tex", exerciseSheetLatex(sentences, SheetKind::exercises, form));
    // Both rounds use the same file names. Stopping here keeps a failed second compile from being
    // judged by the PDF of the first.
    ASSERT_TRUE(compiles("hoja.tex")) << folder.read("log");
    // TeX reports material wider than its line as "Overfull" in its output and still succeeds, so
    // the exit status alone would not show it.
    EXPECT_EQ(folder.read("log").find("Overfull"), std::string::npos) << "fits the page";
    EXPECT_NE(info("hoja.pdf").find("(A4)"), std::string::npos);
    EXPECT_LT(pages("hoja.pdf"), kCount);
    expectNumberedInOrder(pdfText(folder, "hoja.pdf"));
  }
  folder.write("clave.tex", exerciseSheetLatex(sentences, SheetKind::key, WorksheetForm::boxes));
  ASSERT_TRUE(compiles("clave.tex")) << folder.read("log");
  const std::string key = pdfText(folder, "clave.pdf");
  expectNumberedInOrder(key);
  EXPECT_NE(key.find("Suj: SN"), std::string::npos) << key;
  EXPECT_NE(key.find("Estructura: compleja"), std::string::npos) << key;
}

}  // namespace
}  // namespace querval
