// The JSON answer of a checked analysis, in UTF-8:
//   {"frase": "...", "clave_del_programa": true when the key is the program's own analysis,
//    "errores": [{"tipo": "función", "desde": 3, "hasta": 6, "alumno_desde": 3, "alumno_hasta": 6,
//                 "palabras": "en el estanque",
//                 "alumno": "CD:SP", "clave": "CC:SP", "etiqueta": "CC:SP",
//                 "prueba": "responde a la pregunta ...", "consultar": false}, ...],
//    "nota": {"puntos": 9, "de": 10, "texto": "9 de 10",
//             "partes": [{"nombre": "funciones", "puntos": 3, "de": 4}, ...]},
//    "pistas": ["...", ...]}
// "desde" and "hasta" are the mistake's words [desde, hasta) as indices of
// the sentence's words, "alumno_desde" and "alumno_hasta" those of the
// pupil's part for a boundary; "consultar" marks a mistake on a word whose category
// the program guessed, to be checked with the teacher.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace querval::checker {
struct CheckedAnalysis;
}

namespace querval {

nlohmann::json correctionJson(std::string_view sentence, const checker::CheckedAnalysis& checked, bool programKey,
                              const std::vector<std::string>& hints);

}  // namespace querval
