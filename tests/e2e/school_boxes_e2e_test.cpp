// --cajas on a real terminal: every box-drawing character and every letter
// of the boxes takes one cell, so each box's corners stand in the columns
// of its edges and the labels inside them; the classification follows
// under the boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace querval::e2e {
namespace {

TEST(SchoolBoxesOnATerminal, EveryBoxStandsInTheCellsOfItsEdges) {
  TmuxSession::Options options;
  options.height = 40;
  TmuxSession session("'" QUERVAL_BINARY "' -C '" SOURCE_FOLDER "/share' --cajas 'Ayer comimos la tarta que hizo Ana.'",
                      options);
  ASSERT_TRUE(session.waitForExit());
  ASSERT_TRUE(session.waitForText("[O [SO (nosotros)]"));
  const std::vector<std::string> boxes = {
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
  };
  const std::vector<std::string> lines = session.lines();
  std::size_t top = 0;
  while (top < lines.size() && lines[top] != boxes[0]) ++top;
  ASSERT_LT(top + boxes.size(), lines.size()) << session.text();
  for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(lines[top + i], boxes[i]);
  const PaneCells cells = session.cells();
  // The predicate's box and the relative clause's, corner by corner.
  EXPECT_EQ(cells[top + 1][16].ch, U'┌');
  EXPECT_EQ(cells[top + 1][71].ch, U'┐');
  EXPECT_EQ(cells[top + 2][16].ch, U'│');
  EXPECT_EQ(cells[top + 2][71].ch, U'│');
  EXPECT_EQ(cells[top + 3][71].ch, U'┘');
  EXPECT_EQ(cells[top + 7][47].ch, U'╔');
  EXPECT_EQ(cells[top + 9][71].ch, U'╝');
  EXPECT_EQ(cells[top][19].ch, U'A') << "Ayer in its column";
  // The classification under the last row of boxes, after an empty line.
  const std::size_t under = top + 1 + 5 * 3 + 1;
  ASSERT_LT(under + 1, lines.size()) << session.text();
  EXPECT_EQ(lines[under - 1], "");
  EXPECT_EQ(lines[under], "Modalidad: enunciativa afirmativa");
  EXPECT_EQ(lines[under + 1], "Estructura: compleja");
}

// A profile's longer labels widen the columns under them; the bracket line
// keeps the conventions' labels.
TEST(SchoolBoxesOnATerminal, AProfilesLabelsWidenTheirBoxesAndLeaveTheBracketLine) {
  TmuxSession::Options options;
  options.height = 40;
  TmuxSession session("'" QUERVAL_BINARY "' -C '" SOURCE_FOLDER
                      "/share' --cajas --terminos=rae 'Ayer comimos la tarta que hizo Ana.'",
                      options);
  ASSERT_TRUE(session.waitForExit());
  ASSERT_TRUE(session.waitForText("[O [SO (nosotros)] [PV:SV [CC:SAdv [N Ayer]]"));
  const std::vector<std::string> boxes = {
      "                    Ayer     comimos  la   tarta  que      hizo       Ana",
      "                ┌──────────────────────────────────────────────────────────┐",
      " ST (nosotros)  │                         Pred: GV                         │",
      "                └──────────────────────────────────────────────────────────┘",
      "                ┌──────────┐ ┌─────┐ ┌─────────────────────────────────────┐",
      "                │Adjt: GAdv│ │  N  │ │               CD: GN                │",
  };
  const std::vector<std::string> lines = session.lines();
  std::size_t top = 0;
  while (top < lines.size() && lines[top] != boxes[0]) ++top;
  ASSERT_LT(top + boxes.size(), lines.size()) << session.text();
  for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(lines[top + i], boxes[i]);
  const PaneCells cells = session.cells();
  EXPECT_EQ(cells[top + 4][16].ch, U'┌');
  EXPECT_EQ(cells[top + 5][27].ch, U'│') << "the adjunct's box ends after its label";
  EXPECT_EQ(cells[top + 1][75].ch, U'┐');
}

}  // namespace
}  // namespace querval::e2e
