// The box layout of the school analysis, checked on the layout itself for
// sentences analysed on the starter files, at several page widths: one box
// per part of the analysis, spanning exactly its words; each box inside the
// box of the part it belongs to; no two boxes of a row overlapping; every
// label inside its box; lines broken only between parts of the first row,
// and a line too wide only when one such part is. A worksheet's layout keeps
// them all, its columns sized by the words alone.
#include "pictures/box_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "starter_school_tree.h"

namespace querval {
namespace {

// What the tree says every box must be, in the tree's order.
struct ExpectedBox {
  std::string label;  // as in the bracket line: "CD:SN"
  std::size_t firstWord, endWord;
  int row;
  std::size_t parent;  // the index of the box it lies in; npos on the first row
};

void collectExpected(const school::SchoolNode& node, int row, std::size_t parent, std::size_t& words,
                     std::vector<ExpectedBox>& boxes, std::vector<std::string>& sentence) {
  const std::size_t at = boxes.size();
  boxes.push_back({node.label, words, 0, row, parent});
  if (node.label != "SO") {
    for (const std::string& word : node.words) sentence.push_back(word);
    words += node.words.size();
  }
  for (const school::SchoolNode& child : node.children) collectExpected(child, row + 1, at, words, boxes, sentence);
  boxes[at].endWord = words;
}

std::string bracketLabel(const LaidOutBox& box) {
  return box.function.empty() ? box.phrase : box.function + ":" + box.phrase;
}

// Whether box `inner` is `outer` or lies in it.
bool within(const std::vector<ExpectedBox>& boxes, std::size_t inner, std::size_t outer) {
  for (std::size_t at = inner; at != std::string::npos; at = boxes[at].parent)
    if (at == outer) return true;
  return false;
}

struct Placed {
  const LaidOutBox* box;
  std::size_t line;
};

void checkLayout(const school::SchoolNode& tree, const BoxLayout& layout, int pageWidth,
                 BoxSizing sizing = BoxSizing::labels) {
  std::vector<ExpectedBox> expected;
  std::vector<std::string> sentence;
  std::size_t words = 0;
  for (const school::SchoolNode& part : tree.children)
    collectExpected(part, 0, std::string::npos, words, expected, sentence);

  std::vector<Placed> placed;
  std::vector<std::string> shownWords;
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    const BoxLine& line = layout.lines[l];
    for (const LaidOutBox& box : line.boxes) placed.push_back({&box, l});
    int end = 0;
    for (const LaidOutWord& word : line.words) {
      EXPECT_EQ(word.index, shownWords.size()) << "the words in sentence order";
      shownWords.push_back(word.text);
      EXPECT_GE(word.x, end) << word.text << ": columns do not overlap";
      EXPECT_GE(word.textX, word.x) << word.text;
      EXPECT_LE(word.textX + cellsOf(word.text), word.x + word.width) << word.text << " fits its column";
      end = word.x + word.width + kBoxColumnGap;
    }
  }
  EXPECT_EQ(shownWords, sentence) << "every word once, in order";
  ASSERT_EQ(placed.size(), expected.size()) << "one box per part";

  for (std::size_t i = 0; i < placed.size(); ++i) {
    const LaidOutBox& box = *placed[i].box;
    const BoxLine& line = layout.lines[placed[i].line];
    const ExpectedBox& part = expected[i];
    SCOPED_TRACE(part.label + " at box " + std::to_string(i));
    EXPECT_EQ(bracketLabel(box), part.label);
    EXPECT_EQ(box.row, part.row);
    EXPECT_EQ(box.firstWord, part.firstWord);
    EXPECT_EQ(box.endWord, part.endWord);
    if (sizing == BoxSizing::labels) {
      EXPECT_GE(box.width, cellsOf(box.label()) + 2 * kBoxBorder) << "the label fits";
    }
    EXPECT_LT(box.row, line.rows);
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, line.width);
    // Its edges are those of the columns under it: its words', and those of
    // the omitted subjects inside it.
    int left = std::numeric_limits<int>::max(), right = 0;
    for (const LaidOutWord& word : line.words) {
      if (word.index < box.firstWord || word.index >= box.endWord) continue;
      left = std::min(left, word.x);
      right = std::max(right, word.x + word.width);
    }
    for (std::size_t j = i; j < placed.size(); ++j) {
      if (placed[j].box->kind != BoxKind::omittedSubject || !within(expected, j, i)) continue;
      left = std::min(left, placed[j].box->x);
      right = std::max(right, placed[j].box->x + placed[j].box->width);
    }
    if (box.kind != BoxKind::omittedSubject) {
      EXPECT_EQ(box.x, left);
      EXPECT_EQ(box.x + box.width, right);
    }
    for (const LaidOutWord& word : line.words) {
      const bool inside = word.index >= box.firstWord && word.index < box.endWord;
      const bool underBox = word.x < box.x + box.width && box.x < word.x + word.width;
      EXPECT_EQ(inside, underBox) << word.text << " is under the box exactly when it is one of its words";
    }
    if (box.firstWord == box.endWord) {
      for (const LaidOutWord& word : line.words)
        EXPECT_TRUE(word.x >= box.x + box.width || word.x + word.width <= box.x) << "no word under " << box.label();
    }
    if (part.parent != std::string::npos) {
      const LaidOutBox& parent = *placed[part.parent].box;
      EXPECT_EQ(placed[i].line, placed[part.parent].line);
      EXPECT_LE(parent.x, box.x) << "inside " << bracketLabel(parent);
      EXPECT_GE(parent.x + parent.width, box.x + box.width) << "inside " << bracketLabel(parent);
    }
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const LaidOutBox& other = *placed[j].box;
      if (placed[j].line != placed[i].line || other.row != box.row) continue;
      const bool apart = box.x + box.width + kBoxColumnGap <= other.x || other.x + other.width + kBoxColumnGap <= box.x;
      EXPECT_TRUE(apart) << "does not overlap " << bracketLabel(other);
    }
  }

  for (const BoxLine& line : layout.lines) {
    const auto firstRow = std::count_if(line.boxes.begin(), line.boxes.end(), [](const LaidOutBox& box) {
      return box.row == 0 && box.kind != BoxKind::omittedSubject && box.phrase != "Nexo";
    });
    if (line.width > pageWidth) {
      EXPECT_EQ(firstRow, 1) << "only a single part makes a line too wide";
      EXPECT_DOUBLE_EQ(line.scale, static_cast<double>(pageWidth) / line.width);
    } else {
      EXPECT_EQ(line.scale, 1);
    }
    ASSERT_FALSE(line.boxes.empty());
    EXPECT_EQ(line.boxes.front().row, 0) << "a line starts with a part of the first row";
    EXPECT_EQ(line.boxes.front().x, 0);
  }
}

const char* const kSentences[] = {
    "Los patos nadan en el estanque.",
    "Ayer comimos paella con los abuelos.",
    "El gato que maúlla no araña.",
    "¿Vienes a la biblioteca o te vas a casa?",
    "Pablo y Elena leen un cómic de piratas.",
    "Mi hermana es muy alta.",
    "Me gustan las fresas.",
    "Yo leo y tú escribes.",
    "Hemos comprado un regalo para la maestra.",
    "Ayer, Pablo y yo fuimos al museo.",
    "Se ha escapado el gato de la vecina.",
    "Los alumnos de quinto preparan una obra de teatro para las familias del colegio.",
};

class BoxLayoutOfSentence : public testing::TestWithParam<const char*> {};

TEST_P(BoxLayoutOfSentence, KeepsEveryPropertyAtEveryPageWidth) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  const school::SchoolNode tree = test_support::starterSchoolTree(GetParam());
  for (const int pageWidth : {kUnlimitedWidth, 60, 30, 12}) {
    SCOPED_TRACE("page of " + std::to_string(pageWidth));
    checkLayout(tree, layOutBoxes(tree, pageWidth), pageWidth);
    checkLayout(tree, layOutBoxes(tree, pageWidth, BoxSizing::words), pageWidth, BoxSizing::words);
  }
}

// A worksheet's column is as wide as its word, and wide enough to write
// in; the omitted subject's as wide as every other omitted subject's.
TEST_P(BoxLayoutOfSentence, AWorksheetsColumnsAreSetByTheirWordsAlone) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  const BoxLayout layout = layOutBoxes(test_support::starterSchoolTree(GetParam()), kUnlimitedWidth, BoxSizing::words);
  for (const BoxLine& line : layout.lines) {
    for (const LaidOutWord& word : line.words)
      EXPECT_EQ(word.width, std::max(cellsOf(word.text), kWorksheetColumnCells)) << word.text;
    for (const LaidOutBox& box : line.boxes)
      if (box.kind == BoxKind::omittedSubject) {
        EXPECT_EQ(box.width, kWorksheetOmittedCells);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Sentences, BoxLayoutOfSentence, testing::ValuesIn(kSentences));

std::vector<std::string> firstRowLabels(const BoxLine& line) {
  std::vector<std::string> labels;
  for (const LaidOutBox& box : line.boxes)
    if (box.row == 0) labels.push_back(box.label());
  return labels;
}

TEST(BoxLayout, WrapsBetweenPartsOfTheFirstRowKeepingLeavesWithTheNextPart) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  struct Case {
    const char* sentence;
    int pageWidth;
    std::vector<std::vector<std::string>> lines;  // the first-row labels of each line
  };
  const Case cases[] = {
      {"Los patos nadan en el estanque.", kUnlimitedWidth, {{"Suj: SN", "PV: SV"}}},
      {"Los patos nadan en el estanque.", 20, {{"Suj: SN"}, {"PV: SV"}}},
      {"Ayer comimos paella con los abuelos.", 20, {{"SO (nosotros)", "PV: SV"}}},
      {"¿Vienes a la biblioteca o te vas a casa?", 40, {{"O"}, {"Nexo", "O"}}},
      {"Ayer, Pablo y yo fuimos al museo.", 30, {{"CC: SAdv", "Suj: SN"}, {"PV: SV"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sentence) + " on a page of " + std::to_string(c.pageWidth));
    const BoxLayout layout = layOutBoxes(test_support::starterSchoolTree(c.sentence), c.pageWidth);
    std::vector<std::vector<std::string>> lines;
    for (const BoxLine& line : layout.lines) lines.push_back(firstRowLabels(line));
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(BoxLayout, WidensTheColumnsOfAShortWordForItsLabelAndCentresTheWord) {
  ASSERT_TRUE(test_support::starterSchoolFiles().knowledge) << test_support::starterSchoolFiles().problem;
  const BoxLayout layout = layOutBoxes(test_support::starterSchoolTree("Marta cuida a su hermano."));
  ASSERT_EQ(layout.lines.size(), 1u);
  const BoxLine& line = layout.lines[0];
  std::vector<std::tuple<std::string, int, int, int>> columns;  // text, x, width, textX
  for (const LaidOutWord& word : line.words) columns.emplace_back(word.text, word.x, word.width, word.textX);
  // "a" is as wide as "E" in its box, "su" as "Det"; "Marta", "Suj: SN".
  const std::vector<std::tuple<std::string, int, int, int>> expected = {
      {"Marta", 0, 9, 2}, {"cuida", 10, 5, 10}, {"a", 16, 3, 17}, {"su", 20, 5, 21}, {"hermano", 26, 7, 26}};
  EXPECT_EQ(columns, expected);
  EXPECT_EQ(line.width, 33);
  EXPECT_EQ(line.rows, 4);
}

}  // namespace
}  // namespace querval
