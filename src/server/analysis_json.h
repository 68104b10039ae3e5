// The JSON answers of the classroom server, in UTF-8.
//
// One sentence's answer:
//   {"frase": "El perro ladra.",
//    "palabras": [{"escrita": "El", "leida": "el", "categoria": "artículo", "supuesta": false}, ...],
//    "corchetes": "[O [Suj:SN ...]]" or null when refused,
//    "motivo": null, or the reason the school analysis refuses the sentence,
//    "clasificacion": "...", "esquema": ["O ...", ...] (empty when refused),
//    "svg": the boxes as an SVG image, or null,
//    "arbol_escolar": the school tree as an SVG image, or null,
//    "arbol": the program's own tree as an SVG image, or null,
//    "descargas": {"cajas": ["svg", ...], "arbol": [...]}, the formats each
//    drawing downloads in (absent when refused)}
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "server/classroom_analysis.h"

namespace querval {

// The formats each drawing of the school analysis downloads in: the tree
// in all, the boxes in those their pictures draw so far.
inline const std::vector<std::string> kTreeFormats = {"svg", "png", "pdf", "latex"};
inline const std::vector<std::string> kBoxFormats = {"svg", "png", "pdf", "latex"};

// The outline and the pictures show the labels in the terms; the bracket
// line keeps the conventions' labels.
nlohmann::json sentenceJson(const ClassroomSentence& sentence, const BoxPictures& drawBoxes,
                            const school::SchoolTerms& terms);

// {"error": message}
nlohmann::json errorJson(std::string_view message);

}  // namespace querval
