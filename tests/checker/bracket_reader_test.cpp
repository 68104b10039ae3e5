/*
 * Feeds bracketed lines to readBracketLine and checks which alternative of the returned variant
 * comes back. A well-formed line must give a tree, which is then compared at chosen nodes; a
 * faulty one must give an error whose column and reason match a row of the table. The last test
 * only asks that a very deep line is refused.
 */
#include <gtest/gtest.h>

#include "checker/analysis_tree.h"

namespace querval::checker {
namespace {

TEST(BracketReader, ReadsLabelsWordsAndEscapes) {
  const auto read = readBracketLine(R"([O [SO (yo)] [PV:SV [N he comido] [CD:SN [N a\ b\]\[\\]]]])");
  ASSERT_TRUE(std::holds_alternative<AnalysisTree>(read)) << describe(std::get<BracketError>(read));
  const AnalysisTree& tree = std::get<AnalysisTree>(read);
  EXPECT_EQ(tree.label, "O");
  ASSERT_EQ(tree.children.size(), 2u);
  EXPECT_EQ(tree.children[0].words, std::vector<std::string>{"(yo)"});
  const AnalysisTree& predicate = tree.children[1];
  EXPECT_EQ(predicate.label, "PV:SV");
  EXPECT_EQ(predicate.children[0].words, (std::vector<std::string>{"he", "comido"}));
  EXPECT_EQ(predicate.children[1].children[0].words, std::vector<std::string>{"a b][\\"});
}

struct Unreadable {
  const char* line;
  // For "[O [N niño] árbol]" the á is character 13 but byte 14 in UTF-8, since ñ takes two bytes.
  // A line that ends too soon gives the column after its last character: 13 for the 12 of "[O [N
  // perro]".
  std::size_t column;  // in characters, from 1
  const char* reason;
};

class UnreadableBracketLine : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableBracketLine, NamesTheColumnWhereReadingStopped) {
  const auto read = readBracketLine(GetParam().line);
  ASSERT_TRUE(std::holds_alternative<BracketError>(read));
  const BracketError& error = std::get<BracketError>(read);
  EXPECT_EQ(error.column, GetParam().column);
  EXPECT_EQ(error.reason, GetParam().reason);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableBracketLine, testing::Values(
    Unreadable{"", 1, "no hay análisis"},
    Unreadable{"O [N x]", 1, "el análisis empieza por '['"},
    Unreadable{"[O [N perro]", 13, "falta ']'"},
    Unreadable{"[O [N perro]]]", 14, "sobra texto tras el último ']'"},
    Unreadable{"[O [ perro]]", 5, "falta la etiqueta tras '['"},
    Unreadable{"[O [N niño] árbol]", 13, "una palabra fuera de corchete entre los corchetes"},
    Unreadable{"[N niño [N x]]", 9, "un corchete tras las palabras de una etiqueta de palabra"},
    Unreadable{"[O [N a\\b]]", 9, "tras '\\' solo caben '[', ']', '\\' o un blanco"},
    Unreadable{"[O [N a\\", 9, "una '\\' al final de la línea"}));
// clang-format on

TEST(BracketReader, RefusesBracketsNestedPastAnyAnalysis) {
  std::string line;
  // Five thousand brackets opened and none closed: the reader has to return an error here, not use
  // up the stack.
  for (int i = 0; i < 5000; ++i) line += "[O ";
  EXPECT_TRUE(std::holds_alternative<BracketError>(readBracketLine(line)));
}

}  // namespace
}  // namespace querval::checker
