// The school analysis as an outline a pupil reads: one line for every phrase
// and every word-level part, the parts inside a phrase indented two blanks
// more than the phrase, in sentence order. Each line gives what the part is
// in words, its label, and its words, in three columns:
//
//   oración                         O        Los patos nadan en el estanque
//     sujeto                        Suj:SN   Los patos
//       determinante                Det      Los
//       núcleo                      N        patos
//     predicado verbal              PV:SV    nadan en el estanque
//       núcleo                      N        nadan
//       complemento circunstancial  CC:SP    en el estanque
//         enlace                    E        en
//         ...
//
// A phrase with a function is named by its function ("sujeto"), a phrase
// without one by its kind ("sintagma nominal", a member of a coordination);
// the names and the labels are the teacher's terms (school/school_terms.h).
// A word whose category was guessed is followed by "(supuesto)" on the
// line of its word-level part. The omitted subject's "(yo)" stands on its
// own line only, since it is no word of the sentence. The columns are
// counted in the columns a terminal gives the characters. Below the outline
// stands the line of the sentence's classification, "Clasificación: "
// followed by it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "school/school_analysis.h"
#include "school/school_terms.h"

namespace querval {

// The lines of the outline, without line ends.
std::vector<std::string> schoolOutline(const school::SchoolNode& root,
                                       const school::SchoolTerms& terms = school::conventionsTerms());

// The line that states a sentence's classification, "Clasificación: modalidad=...".
std::string classificationLine(std::string_view classification);

// The word report's mark of a guessed category: "verbo (supuesto)".
inline constexpr std::string_view kGuessedMark = "(supuesto)";

}  // namespace querval
