// A sentence's classification as the lines a reader finds under its
// picture: the classification line of the analysis ("modalidad=... |
// estructura=... | oraciones=principal: ...; coordinada: ...") as one line
// for each field and one for each clause, each headed by its name:
//
//   Modalidad: enunciativa afirmativa
//   Estructura: compuesta por coordinación copulativa
//   Coordinada: predicativa, activa, intransitiva, personal
//   Coordinada: predicativa, activa, transitiva, personal
//
// Every picture's classification comes from here, so that the names it
// shows are named in one place. A clause's heading names a function in the
// teacher's terms ("Subordinada sustantiva de OD" where the conventions
// write "de CD"); the classification line itself keeps the conventions'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "school/school_terms.h"

namespace querval {

// The lines of a classification (UTF-8); none for a refused sentence's "-"
// or an empty one.
std::vector<std::string> classificationLines(std::string_view classification,
                                             const school::SchoolTerms& terms = school::conventionsTerms());

// The heading a worksheet gives the room where the pupil classifies the
// sentence.
inline constexpr std::string_view kClassificationHeading = "Clasificación:";

}  // namespace querval
