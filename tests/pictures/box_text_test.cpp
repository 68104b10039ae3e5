// The box layout as terminal text: the exact lines for two sentences, one
// with an omitted subject and a clause, and a long sentence wrapped between
// its subject and its predicate.
#include "pictures/box_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "starter_school_tree.h"

namespace querval {
namespace {

// Runs the chain the test checks: the sentence becomes an analysis tree, the tree a layout of
// boxes for a page of pageWidth cells, and the layout one string for each terminal row. The sizing
// is left at the layout's default, which widens a word's column when a label above it needs more
// room.
std::vector<std::string> boxTextOf(const std::string& utf8, int pageWidth) {
  const school::SchoolNode tree = test_support::starterSchoolTree(utf8);
  // An empty label on the root counts as no analysis. The empty result cannot equal any case's
  // lines, so such a sentence fails the comparison instead of being drawn as nothing.
  if (tree.label.empty()) return {};
  return boxText(layOutBoxes(tree, pageWidth));
}

// Ends every line with a newline, the last one too, so that a failure message shows the drawing as
// a picture, with its columns aligned, beside the list of strings that the comparison prints.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The name serves twice, as the printed form of the parameter and as the suffix of the test's
// name. GoogleTest therefore needs it to be unique and made of ASCII letters, digits and
// underscores only.
struct Case {
  const char* name;
  const char* sentence;
  // In cells, and a limit for wrapping rather than a bound on what is drawn: a single part of the
  // first row is never broken, so it may run past it.
  int pageWidth;
  // Compared exactly, blanks included: leading blanks place a row, no row is padded at its end,
  // and an empty string separates two wrapped lines of boxes.
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class BoxTextOfSentence : public testing::TestWithParam<Case> {};

TEST_P(BoxTextOfSentence, IsDrawnCellByCell) {
  // Stops before anything is drawn when the starter files did not load, so the failure gives the
  // loading problem and not a mismatch of drawings.
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  const std::vector<std::string> text = boxTextOf(GetParam().sentence, GetParam().pageWidth);
  EXPECT_EQ(text, GetParam().lines) << joined(text);
}

// A column is the wider of its word and what its labels need: "Los" has 3 cells, but "Det" with
// two borders takes 5, so the word starts one cell in. When centring leaves an odd cell, it goes
// to the right, as with "N" over "estanque": 2 blanks before, 3 after. In the last case the
// subject takes 28 cells and the predicate 69, with a gap of one 98, more than 60, so the line
// breaks between them; the predicate alone is still too wide and is drawn at its full 69.
const Case kCases[] = {
    {"SubjectAndPredicate",
     "Los patos nadan en el estanque.",
     80,
     {
         " Los  patos nadan en   el   estanque",
         "┌─────────┐ ┌──────────────────────┐",
         "│ Suj: SN │ │        PV: SV        │",
         "└─────────┘ └──────────────────────┘",
         "┌───┐ ┌───┐ ┌───┐ ┌────────────────┐",
         "│Det│ │ N │ │ N │ │     CC: SP     │",
         "└───┘ └───┘ └───┘ └────────────────┘",
         "                  ┌─┐ ┌────────────┐",
         "                  │E│ │  Térm: SN  │",
         "                  └─┘ └────────────┘",
         "                      ┌───┐ ┌──────┐",
         "                      │Det│ │  N   │",
         "                      └───┘ └──────┘",
     }},
    {"OmittedSubjectAndRelativeClause",
     "Ayer comimos la tarta que hizo Ana.",
     80,
     {
         "                   Ayer    comimos  la   tarta  que     hizo      Ana",
         "                ┌──────────────────────────────────────────────────────┐",
         " SO (nosotros)  │                        PV: SV                        │",
         "                └──────────────────────────────────────────────────────┘",
         "                ┌────────┐ ┌─────┐ ┌───────────────────────────────────┐",
         "                │CC: SAdv│ │  N  │ │              CD: SN               │",
         "                └────────┘ └─────┘ └───────────────────────────────────┘",
         "                ┌────────┐         ┌───┐ ┌───┐ ╔═══════════════════════╗",
         "                │   N    │         │Det│ │ N │ ║      Ady: PSAdj       ║",
         "                └────────┘         └───┘ └───┘ ╚═══════════════════════╝",
         "                                               ┌────┐ ┌──────┐ ┌───────┐",
         "                                               │Nexo│ │PV: SV│ │Suj: SN│",
         "                                               └────┘ └──────┘ └───────┘",
         "                                                      ┌──────┐ ┌───────┐",
         "                                                      │  N   │ │   N   │",
         "                                                      └──────┘ └───────┘",
     }},
    {"WrappedBetweenSubjectAndPredicate",
     "Los alumnos de quinto preparan una obra de teatro para las familias del colegio.",
     60,
     {
         " Los  alumnos de    quinto",
         "┌──────────────────────────┐",
         "│         Suj: SN          │",
         "└──────────────────────────┘",
         "┌───┐ ┌─────┐ ┌────────────┐",
         "│Det│ │  N  │ │   CN: SP   │",
         "└───┘ └─────┘ └────────────┘",
         "              ┌─┐ ┌────────┐",
         "              │E│ │Térm: SN│",
         "              └─┘ └────────┘",
         "                  ┌────────┐",
         "                  │   N    │",
         "                  └────────┘",
         "",
         "preparan  una  obra de    teatro   para  las  familias del  colegio",
         "┌───────────────────────────────────────────────────────────────────┐",
         "│                              PV: SV                               │",
         "└───────────────────────────────────────────────────────────────────┘",
         "┌──────┐ ┌───────────────────────┐ ┌────────────────────────────────┐",
         "│  N   │ │        CD: SN         │ │             CI: SP             │",
         "└──────┘ └───────────────────────┘ └────────────────────────────────┘",
         "         ┌───┐ ┌──┐ ┌────────────┐ ┌──┐ ┌───────────────────────────┐",
         "         │Det│ │N │ │   CN: SP   │ │E │ │         Térm: SN          │",
         "         └───┘ └──┘ └────────────┘ └──┘ └───────────────────────────┘",
         "                    ┌─┐ ┌────────┐      ┌───┐ ┌──────┐ ┌────────────┐",
         "                    │E│ │Térm: SN│      │Det│ │  N   │ │   CN: SP   │",
         "                    └─┘ └────────┘      └───┘ └──────┘ └────────────┘",
         "                        ┌────────┐                     ┌─┐ ┌────────┐",
         "                        │   N    │                     │E│ │Térm: SN│",
         "                        └────────┘                     └─┘ └────────┘",
         "                                                           ┌────────┐",
         "                                                           │   N    │",
         "                                                           └────────┘",
     }},
};

// The last argument names each test after its case instead of its index, so reordering the cases
// leaves the test names, and filters that use them, unchanged.
INSTANTIATE_TEST_SUITE_P(Sentences, BoxTextOfSentence, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
}  // namespace querval
