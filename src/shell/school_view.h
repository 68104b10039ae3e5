// The school analysis in the interactive program: what it knows, as
// "Cargar" read it from analisis.esc, and the view that F2 opens in the
// analysis command over the drawn tree (or over the line that comes back
// after a sentence that was not recognised).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "school/school_knowledge.h"
#include "school/written_line.h"
#include "vocabulary/vocabulary.h"
#include "widgets/cell_canvas.h"

namespace querval {

inline constexpr std::string_view kSchoolKnowledgeFile = "analisis.esc";
// The teacher's terms, read with it when the folder has them.
inline constexpr std::string_view kSchoolTermsFile = "analisis.ter";

// Before the first "Cargar": no knowledge, and the reason.
school::KnowledgeLoad schoolKnowledgeNotLoaded();

// Reads analisis.esc for "Cargar", and analisis.ter when it is there (the
// conventions' terms when it is not); a file that is missing or faulty gives
// its one message, which the view shows when it is opened.
school::KnowledgeLoad loadSchoolKnowledgeFile();

// The view's text (code page 437): a heading, then each sentence with the
// outline of its analysis in the terms given and its classification line,
// broken at blanks to fit the window, or the reason it has none (or that
// there is no sentence at all).
std::string schoolViewText(std::span<const school::WrittenAnalysis> analyses,
                           const school::SchoolTerms& terms = school::conventionsTerms());

// The boxes of each sentence (its words, as written, on top) labelled in the
// terms given, its classification under them, or the reason it has none;
// headed as the text.
CellCanvas schoolBoxesCanvas(std::span<const school::WrittenAnalysis> analyses,
                             const school::SchoolTerms& terms = school::conventionsTerms());

// The view of the line (code page 437, as typed) read as written, or of why
// there is no school analysis; shown in the current window over what stands
// there, as boxes first; F4 switches between the boxes and the outline. The
// cursor keys, PgUp, PgDn, Home and End scroll it; F3 opens the exercise on
// the line's first sentence that has an analysis (exercise_screen.h), with
// a beep when none has; F2 or Esc end the view, and the window then shows
// exactly what it showed before.
void showSchoolAnalysis(Console& console, const Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                        std::string_view line);

// The exercise on the line's first sentence that has an analysis; when none
// has, or there is no knowledge, the view shows why instead.
void exerciseOnLine(Console& console, const Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                    std::string_view line);

// The view of a text in the current window, ended by F2 or Esc, with the
// window put back afterwards.
void showOverWindow(Console& console, std::string_view text);

}  // namespace querval
