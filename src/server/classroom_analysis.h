// What the classroom server is given to answer with: the school analysis of
// each sentence of a text, as the command line's --escolar reads it, and the
// program's own tree where its grammar draws one. The command line's reading
// (its bounds and problems) is made above this folder and handed in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "school/written_line.h"

namespace querval {

struct ClassroomSentence {
  school::WrittenAnalysis school;
  std::vector<std::string> readForms;         // UTF-8: each word as the reading found it ("el" for "El")
  std::optional<std::string> programTreeSvg;  // the program's own tree, when its grammar draws the sentence
};

struct ClassroomReading {
  std::vector<ClassroomSentence> sentences;
  std::string problem;  // UTF-8: why the text cannot be analysed (too long, no word...), or empty
};

// Thread-safe: the server calls it from several threads at once.
using ClassroomAnalyser = std::function<ClassroomReading(std::string_view utf8Text)>;

}  // namespace querval
