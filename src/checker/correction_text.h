// A checked analysis as the pupil reads it, on the command line and on the
// screen alike: whether it is right, each mistake with the test that
// decides it, and the mark. Every text is UTF-8.
#pragma once

#include <string>
#include <vector>

#include "checker/analysis_check.h"

namespace querval::checker {

// The lines, without line ends: "Sin errores.", or a heading and each
// mistake numbered ("  1. función de «en el estanque»: has puesto CD:SP y
// QUERVAL pone CC:SP") with its test and, for one to check with the
// teacher, why; then "Nota: 9 de 10 (proposiciones 2 de 2; ...)". Without
// a teacher's key (`vouched` false), the key is called QUERVAL's analysis.
std::vector<std::string> correctionLines(const CheckedAnalysis& checked, bool vouched);

}  // namespace querval::checker
