// What the classroom server is given to answer with: the school analysis of
// each sentence of a text, as the command line's --escolar reads it, and the
// program's own tree where its grammar draws one; the boxes as --cajas draws
// them; the checker with its files; the teacher's words saved to the
// vocabulary; the terms profiles the page offers. The command line's reading (its bounds and problems) and the
// files are made above this folder and handed in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "checker/analysis_check.h"
#include "pictures/tree_pictures.h"
#include "school/school_terms.h"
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

// The pictures of the boxes of an analysed sentence that the request asks
// for, as the command line's --cajas draws them, labelled in the terms;
// those it cannot draw stay empty.
using BoxPictures = std::function<TreePictures(const school::WrittenAnalysis& sentence, const TreePictureRequest&,
                                               const school::SchoolTerms& terms)>;

// A profile of the teacher's terms the page may choose ("rae").
struct NamedTerms {
  std::string name;
  school::SchoolTerms terms;
};

// The pupil's analysis against the key, or why its words are not the key's.
using ClassroomChecker = std::function<std::variant<checker::CheckedAnalysis, std::string>(
    const checker::AnalysisTree& pupil, const checker::AnalysisKey& key)>;

// A word the teacher adds (UTF-8), with its category's record name ("sust").
struct TeacherWord {
  std::string word;
  std::string category;
};
// Adds the word to the vocabulary the server analyses with and saves it as
// "Grabar" does; empty when saved, otherwise why not (UTF-8).
using TeacherWordSaver = std::function<std::string(const TeacherWord& word)>;

struct ClassroomProgram {
  ClassroomAnalyser analyse;
  BoxPictures drawBoxes;
  ClassroomChecker check;
  TeacherWordSaver addWord;
  // The profiles, the first the one a request that names none is shown in.
  std::vector<NamedTerms> terms;
};

}  // namespace querval
