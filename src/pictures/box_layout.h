// The school analysis laid out as boxes, as textbooks draw it under a
// sentence: the words on top, and under them one row for every level of the
// analysis, each part a box spanning exactly its words and labelled with its
// function and phrase ("CD: SN"). The first row holds the parts of the
// sentence (subject and predicate, or its clauses), the next one their
// parts, and so on down to the word-level parts ("N", "Det", "E", "Nexo"),
// which are the smallest boxes, at the row of their level.
//
// Units are character cells: every word has a column as wide as its text's
// display width, widened where a box over it needs room for its label, and
// one cell of gap separates two columns, so two boxes of one row never touch.
// The omitted subject ("SO (nosotros)") is no word of the sentence: it takes
// a column of its own, empty on the words' line, beside the predicate on the
// predicate's row.
//
// A sentence wider than the page wraps only between parts of the first row:
// each line of the layout holds whole first-row parts (an omitted subject or
// a "Nexo" stays with the part after it). A line that a single first-row part
// makes too wide is kept whole, with the scale that would fit it to the page.
//
// A worksheet sizes the columns by the words alone, each at least
// kWorksheetColumnCells wide so that a pupil can write a label under any of
// them, and gives the omitted subject a column of its own of
// kWorksheetOmittedCells: the width of a box then tells nothing of its
// label.
//
// Every text is UTF-8.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

enum class BoxKind {
  clause,          // a sentence or clause: "O", "CD: PSSust", "Ady: PSAdj"
  phrase,          // "Suj: SN", "CC: SP", a bare "SN" of a coordination
  word,            // a word-level part: "N", "Det", "E", "Nexo", a clitic "CD"
  omittedSubject,  // "SO (nosotros)", spanning no word
};

struct LaidOutWord {
  std::string text;
  std::size_t index;  // in the sentence
  int x, width;       // the word's column
  int textX;          // where its text starts, centred in the column
};

struct LaidOutBox {
  std::size_t firstWord, endWord;  // the words it spans, [firstWord, endWord) of the sentence
  int row;                         // 0: the parts of the sentence
  std::string function;            // "CD" (in the teacher's terms); empty when the label has none
  std::string phrase;              // "SN", "N", "PSSust"; for the omitted subject, "SO" (in those terms)
  std::string text;                // the omitted subject's "(nosotros)"; empty for every other box
  BoxKind kind;
  int x, width;

  // "CD: SN", "N", "SO (nosotros)".
  std::string label() const;
};

struct BoxLine {
  std::vector<LaidOutWord> words;
  std::vector<LaidOutBox> boxes;  // in the tree's order: each box, then the boxes inside it
  int width = 0;
  int rows = 0;
  double scale = 1;  // below 1 when a single first-row part is wider than the page
};

struct BoxLayout {
  std::vector<BoxLine> lines;
};

inline constexpr int kBoxColumnGap = 1;
inline constexpr int kBoxBorder = 1;  // the cells of a box's edge on either side of its label
inline constexpr int kUnlimitedWidth = std::numeric_limits<int>::max();
inline constexpr int kWorksheetColumnCells = 6;
inline constexpr int kWorksheetOmittedCells = 14;

// What sets the width of a column: its word and the labels of the boxes
// over it, or its word alone (a worksheet).
enum class BoxSizing { labels, words };

// The layout of a school tree whose texts are UTF-8, its lines at most
// `pageWidth` cells wide where a line of whole first-row parts can be, its
// boxes labelled in the teacher's terms.
BoxLayout layOutBoxes(const school::SchoolNode& root, int pageWidth = kUnlimitedWidth,
                      BoxSizing sizing = BoxSizing::labels,
                      const school::SchoolTerms& terms = school::conventionsTerms());

// The cells a UTF-8 text takes on a terminal, as the layout counts them.
int cellsOf(std::string_view utf8);

}  // namespace querval
