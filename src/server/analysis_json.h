// The JSON answers of the classroom server, in UTF-8.
//
// One sentence's answer:
//   {"frase": "El perro ladra.",
//    "palabras": [{"escrita": "El", "leida": "el", "categoria": "artículo", "supuesta": false}, ...],
//    "corchetes": "[O [Suj:SN ...]]" or null when refused,
//    "motivo": null, or the reason the school analysis refuses the sentence,
//    "clasificacion": "...", "esquema": ["O ...", ...] (empty when refused),
//    "svg": the school tree as an SVG image, or null,
//    "arbol": the program's own tree as an SVG image, or null}
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace querval {

struct ClassroomSentence;

nlohmann::json sentenceJson(const ClassroomSentence& sentence);

// {"error": message}
nlohmann::json errorJson(std::string_view message);

}  // namespace querval
