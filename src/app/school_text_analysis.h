// The school analysis from the command line (--escolar): each sentence of a
// line, read as written, analysed by the school analysis instead of the
// program's grammar.
//
// For each sentence the output is the header line "Frase: " with the
// sentence as written, the word report ("   pastan : verbo (supuesto)" for
// a guessed category), an empty line, the outline of the analysis
// (school_outline.h), an empty line, the conventions' bracket line
// beginning with "[O" and the classification line beginning with
// "Clasificación: " (sentence_classification.h). A sentence the school analysis cannot analyse has the
// reason it gives instead of the outline and the bracket line, and counts as
// not recognised. The pictures asked for are those of the school tree.
#pragma once

#include <string_view>
#include <vector>

#include "app/text_analysis.h"
#include "school/school_analysis.h"
#include "school/school_terms.h"
#include "school/written_line.h"

namespace querval {

// One analysis for every sentence of the UTF-8 line, in order; a line that
// cannot be analysed (too long, no word, a character with no code page 437
// form near it) gives one with its problem, as the program's reading does.
// The output and pictures of one sentence already analysed.
// The outline, the boxes and the pictures show the labels in `terms`; the
// bracket line keeps the conventions' labels, which tools read.
TextAnalysis schoolTextAnalysis(const school::WrittenAnalysis& written, const TreePictureRequest& pictures,
                                const school::SchoolTerms& terms = school::conventionsTerms());

std::vector<TextAnalysis> analyseSchoolText(const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                                            std::string_view utf8Line, const TreePictureRequest& pictures = {},
                                            const school::SchoolTerms& terms = school::conventionsTerms());

}  // namespace querval
