// The box layout as TikZ, compiled by pdflatex and read back by pdftotext:
// the words, every label and the classification in the PDF, the clause's
// two outlines, the worksheet without its labels but with room to classify,
// and a predicate too wide for the page scaled down on a line of its own.
#include "pictures/box_latex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/classification_lines.h"
#include "starter_school_tree.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval {
namespace {

using test_support::shellQuoted;
using test_support::shellStatus;

class BoxLatexTest : public testing::Test {
 protected:
  // The words pdftotext reads in the compiled document, sorted; empty when
  // it does not compile.
  std::vector<std::string> compiledWords(const std::string& document) {
    folder.write("boxes.tex", document);
    const int status = shellStatus("cd " + shellQuoted(folder.path()) +
                                   " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape boxes.tex"
                                   " >pdflatex.out 2>&1 && pdftotext -enc UTF-8 boxes.pdf boxes.txt");
    if (status != 0) {
      ADD_FAILURE() << folder.read("pdflatex.out");
      return {};
    }
    std::istringstream in(folder.read("boxes.txt"));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    std::sort(words.begin(), words.end());
    return words;
  }

  test_support::TemporaryFolder folder;
};

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

TEST_F(BoxLatexTest, CompilesWithEveryWordAndLabel) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  const std::string sentence = "Ayer comimos la tarta que hizo Ana.";
  const school::SchoolAnalysis analysis = test_support::starterSchoolAnalysis(sentence);
  ASSERT_TRUE(analysis.tree);
  const school::SchoolNode& tree = *analysis.tree;
  const std::string document = boxLatexDocument(tree, sentence, analysis.classification, {});
  // Every part but the omitted subject, and the relative clause a second time.
  EXPECT_EQ(occurrences(document, " rectangle "), 14u) << document;
  const std::vector<std::string> words = {"Ayer", "comimos", "la", "tarta", "que", "hizo", "Ana"};
  std::vector<std::string> expected = words;
  // clang-format off
  for (const char* label : {"SO", "(nosotros)", "PV:", "SV",
                              "CC:", "SAdv", "N",  "CD:", "SN",
                                  "N",              "Det", "N", "Ady:", "PSAdj",
                                                                "Nexo", "PV:", "SV", "Suj:", "SN",
                                                                         "N",          "N"})
    // clang-format on
    expected.push_back(label);
  for (const std::string& line : classificationLines(analysis.classification))
    for (std::string& word : wordsOf(line)) expected.push_back(std::move(word));
  EXPECT_EQ(compiledWords(document), sorted(expected));

  PictureStyle worksheet;
  worksheet.worksheet = true;
  std::vector<std::string> kept = compiledWords(boxLatexDocument(tree, "", analysis.classification, worksheet));
  // TeX composes the accent of the heading; only its start is looked for.
  const auto heading =
      std::find_if(kept.begin(), kept.end(), [](const std::string& word) { return word.starts_with("Clasificaci"); });
  ASSERT_NE(heading, kept.end());
  kept.erase(heading);
  EXPECT_EQ(kept, sorted(words)) << "the worksheet keeps the words only";
}

TEST_F(BoxLatexTest, APredicateTooWideForThePageIsScaledDownOnALineOfItsOwn) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  const std::string sentence =
      "Mis primos preparan una obra de teatro muy divertida para las familias de los alumnos del colegio de la "
      "ciudad.";
  const std::string fragment = boxLatex(test_support::starterSchoolTree(sentence), sentence, "", {});
  EXPECT_NE(fragment.find("\\begin{scope}[shift={(0,0)}, scale=1, transform shape]"), std::string::npos) << fragment;
  const auto scaled = fragment.find("\\begin{scope}", fragment.find("\\end{scope}"));
  ASSERT_NE(scaled, std::string::npos) << fragment;
  const std::string scope = fragment.substr(scaled, fragment.find('\n', scaled) - scaled);
  EXPECT_LT(std::stod(scope.substr(scope.find("scale=") + 6)), 1) << scope;
  EXPECT_FALSE(compiledWords("\\documentclass{article}\n\\usepackage[utf8]{inputenc}\n\\usepackage{tikz}\n"
                             "\\begin{document}\n\\noindent\n" +
                             fragment + "\\end{document}\n")
                   .empty());
  EXPECT_EQ(folder.read("pdflatex.out").find("Overfull"), std::string::npos) << "fits the page";
}

}  // namespace
}  // namespace querval
