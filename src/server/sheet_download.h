// The exercise sheet of a list of sentences and its key, as the page
// downloads them:
//
//   POST /api/hoja {"frases": ["El perro ladra.", ...], "formato": "pdf" or "latex", "clave": false or true}
//
// answers the sheet (or, with "clave": true, its key) drawn as --hoja and
// --clave-hoja write it (exercise_sheet.h): each line of the list read as a
// line of -f, its sentences numbered from 1, a sentence the school analysis
// refuses left out, blank lines no sentences. "formato" is "pdf" when not
// given; the key's boxes are labelled in the terms the server finds by
// "terminos" beside them.
//
// A class's sheet is bounded: at most kMaxSheetSentences sentences and
// kMaxSheetCharacters characters in all (each line also within the
// command line's own bounds). Beyond them, for no sentence, for a list
// that is not one of texts, an unknown format, or when no sentence has an
// analysis, the request is refused with a Spanish message.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

#include "server/classroom_analysis.h"

namespace querval {

inline constexpr std::size_t kMaxSheetSentences = 30;
inline constexpr std::size_t kMaxSheetCharacters = 4000;

struct SheetDownload {
  std::string bytes;
  const char* format;    // "pdf" or "latex", as the pictures' formats are named
  std::string fileName;  // "hoja.pdf", "clave-hoja.tex"...
};

struct SheetRefusal {
  int status;           // 4xx; 503 when the PDF cannot be drawn here
  std::string message;  // UTF-8, in Spanish
};

// The sheet the request's body (a JSON object) asks for, the key's boxes
// labelled in the terms; or why not.
std::variant<SheetDownload, SheetRefusal> sheetDownload(const ClassroomAnalyser& analyse, const nlohmann::json& body,
                                                        const school::SchoolTerms& terms);

}  // namespace querval
