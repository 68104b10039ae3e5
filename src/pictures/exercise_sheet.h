// Exercise sheets of school analysis and their keys, for a class: every
// sentence numbered, on A4 pages that hold as many as fit. The sheet gives
// each sentence with room to analyse it (the worksheet of box_picture.h:
// blank boxes of one height, or ruled lines) and to classify it; the key
// gives the same numbers with each analysis in boxes and its
// classification. An analysis too tall for a page is drawn smaller to fit.
//
// The PDF's pages are shapes (shape_page.h) for cairo; the LaTeX is an
// article on A4 paper whose exercises, each kept whole on its page, TeX
// lays out itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_style.h"
#include "pictures/shape_page.h"
#include "pictures/tree_pictures.h"
#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

struct SheetSentence {
  int number;            // counted from 1 on the sheet and its key alike
  std::string sentence;  // UTF-8, as written
  school::SchoolNode tree;
  std::string classification;  // the analysis' classification line
};

enum class SheetKind { exercises, key };

// The headings on top of the first page.
inline constexpr std::string_view kExercisesHeading = "Analiza sintácticamente y clasifica estas oraciones.";
inline constexpr std::string_view kKeyHeading = "Clave de los ejercicios de análisis sintáctico.";

// The pages of the sheet or its key, the key labelled in the terms given;
// `form` is the room the sheet leaves.
ShapeDocument exerciseSheetPages(std::span<const SheetSentence> sentences, SheetKind kind, WorksheetForm form,
                                 const school::SchoolTerms& terms = school::conventionsTerms());

// The same as a LaTeX document that pdflatex compiles as it is.
std::string exerciseSheetLatex(std::span<const SheetSentence> sentences, SheetKind kind, WorksheetForm form,
                               const school::SchoolTerms& terms = school::conventionsTerms());

// The sheet or its key as the bytes of its file: LaTeX, or a PDF drawn by
// the cairo module (loaded_tree_drawing.h). When the module cannot draw,
// the bytes are empty and `drawingProblem` says why.
struct SheetFile {
  std::string bytes;
  std::string drawingProblem;
};
SheetFile exerciseSheetFile(std::span<const SheetSentence> sentences, SheetKind kind, WorksheetForm form,
                            SheetFormat format, const school::SchoolTerms& terms = school::conventionsTerms());

}  // namespace querval
