// The analysis a pupil builds in the exercise: boxes over spans of the
// sentence's words, nested as an analysis nests (the whole sentence, "O",
// holding them all), the words chosen for the next box, and the steps taken,
// to undo them. Every text is UTF-8, the labels the conventions' ("CD:SN").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checker/analysis_tree.h"
#include "school/school_tree.h"

namespace querval {

struct PupilBox {
  std::string label;               // "Suj:SN", "N", "SO"
  std::size_t begin = 0, end = 0;  // its words [begin, end); an omitted subject has none, begin == end
  std::string omitted;             // an omitted subject's person, "(nosotros)"
  std::vector<PupilBox> children;  // in sentence order
};

// A word-level part, which holds words and no boxes: "N", "Det", "E",
// "Nexo", "Cuant", "MP", "MI", "SO", and a clitic's function alone ("CD").
bool isWordLevelLabel(std::string_view label);

// Why a box could not be placed.
enum class Placing {
  placed,
  crossesABox,      // the words take part of a box and leave the rest
  insideAWordPart,  // inside a word-level part, which holds no boxes
  aroundBoxes,      // a word-level part over words already in boxes
  sameWordPart,     // a word-level part over exactly another one's words
};

class PupilAnalysis {
 public:
  explicit PupilAnalysis(std::vector<std::string> words);

  const std::vector<std::string>& words() const { return words_; }
  const PupilBox& sentence() const { return root_; }

  // The words chosen: the cursor's alone, or from the mark to the cursor.
  std::size_t cursor() const { return cursor_; }
  bool marking() const { return marking_; }
  std::size_t selectionBegin() const;
  std::size_t selectionEnd() const;
  void moveCursor(int words);  // kept on the sentence's words
  void moveCursorTo(std::size_t word);
  // Sets the mark at the cursor, or drops it.
  void switchMark();

  // A box over the chosen words, nested where its words put it: inside the
  // boxes that hold them and around those they hold. A box of a phrase over
  // exactly the words of a word-level part goes around it; over any other
  // box's words exactly, inside it. The mark is dropped.
  Placing addBox(std::string_view label);
  // An omitted subject ("(nosotros)") beside the box over the chosen words,
  // or before them in the box that holds them.
  Placing addOmittedSubject(std::string_view person);
  // Removes the innermost box over exactly the chosen words, or else an
  // omitted subject before them; its boxes go to the box that held it.
  bool removeBox();
  // Takes back the last box added or removed.
  bool undo();

  // The words (by index) that are in no word-level part.
  std::vector<std::size_t> wordsWithoutPart() const;
  // As a bracket line would give it to the checker; a word in no box of
  // the box that holds it stands alone in a part with no label.
  checker::AnalysisTree tree() const;
  // As the box layout takes it: the same parts, words not yet in a box
  // each in a part with no label, which is drawn as no box.
  school::SchoolNode schoolTree() const;

 private:
  std::vector<std::string> words_;
  PupilBox root_;
  std::vector<PupilBox> undo_;  // the sentence before each step
  std::size_t cursor_ = 0, mark_ = 0;
  bool marking_ = false;
};

}  // namespace querval
