/*
 * Answers a request for an exercise sheet or its key. The body is first read into a SheetRequest,
 * then its lines are analysed, and the sentences that have a tree are drawn into one file. Each
 * step can end the request with a SheetRefusal, which is passed on unchanged, so the cheap checks
 * of the body are over before any analysis starts.
 */
#include "server/sheet_download.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/tokenizer.h"
#include "pictures/exercise_sheet.h"
#include "system/unicode_text.h"

namespace querval {

namespace {

struct SheetRequest {
  std::vector<std::string> lines;  // the numbered list's lines, blank ones kept so that a line keeps its number
  SheetFormat format = SheetFormat::pdf;
  SheetKind kind = SheetKind::exercises;
};

// Blank means that the tokenizer finds no token, the same test for counting the sentences here and
// for skipping lines later.
bool isBlank(std::string_view line) { return !nextToken(line); }

// 400 is for a body of the wrong shape, 422 for a well-formed one whose sentences cannot make a
// sheet.
SheetRefusal badRequest(std::string message) { return {400, std::move(message)}; }
SheetRefusal pastTheBounds(std::string message) { return {422, std::move(message)}; }

std::string tooManySentences() { return "una hoja tiene como mucho " + std::to_string(kMaxSheetSentences) + " frases"; }

std::optional<SheetRefusal> readLines(const nlohmann::json& body, SheetRequest& request) {
  // find() gives end() when the key is missing, and also when the body is not an object, so both
  // get this message.
  const auto found = body.find("frases");
  if (found == body.end() || !found->is_array())
    return badRequest("faltan las frases de la hoja: {\"frases\": [\"...\", ...]}");
  std::size_t sentences = 0, characters = 0;
  for (const nlohmann::json& line : *found) {
    if (!line.is_string()) return badRequest("cada frase de la hoja es un texto");
    request.lines.push_back(line.get<std::string>());
    // A blank line adds nothing to the sentences but its characters still count towards the total.
    if (!isBlank(request.lines.back())) ++sentences;
    characters += characterCount(request.lines.back());
  }
  if (sentences == 0) return badRequest("la hoja no tiene ninguna frase");
  // A first bound, one sentence to a line; sheetSentences counts again once the analysis has split
  // the lines.
  if (sentences > kMaxSheetSentences) return pastTheBounds(tooManySentences());
  if (characters > kMaxSheetCharacters)
    return pastTheBounds("las frases de una hoja tienen como mucho " + std::to_string(kMaxSheetCharacters) +
                         " caracteres en total");
  return std::nullopt;
}

std::optional<SheetRefusal> readChoices(const nlohmann::json& body, SheetRequest& request) {
  const auto format = body.find("formato");
  if (format != body.end()) {
    // Comparing a json value of another type with a string is just unequal, so a number or null
    // ends in the refusal below without throwing.
    if (*format == "latex") request.format = SheetFormat::latex;
    else if (*format != "pdf") return badRequest("el formato de la hoja es pdf o latex");
  }
  const auto key = body.find("clave");
  if (key != body.end()) {
    // Tested before get<bool>(), which throws for any other type.
    if (!key->is_boolean()) return badRequest("«clave» es true (la clave) o false (la hoja)");
    if (key->get<bool>()) request.kind = SheetKind::key;
  }
  return std::nullopt;
}

// Every sentence of the lines that has a school analysis, numbered; or why
// there is no sheet to draw.
std::variant<std::vector<SheetSentence>, SheetRefusal> sheetSentences(const ClassroomAnalyser& analyse,
                                                                      const std::vector<std::string>& lines) {
  std::vector<SheetSentence> analysed;
  std::size_t sentences = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (isBlank(lines[i])) continue;
    const ClassroomReading reading = analyse(lines[i]);
    // A line the analyser reports a problem for refuses the whole sheet, unlike a sentence without
    // a tree, which is only left out. The number counts blank lines: after one sentence and one
    // blank, the next is "línea 3".
    if (!reading.problem.empty()) return pastTheBounds("línea " + std::to_string(i + 1) + ": " + reading.problem);
    // One line may hold several sentences, so 30 lines can pass the first bound and fail here.
    // Sentences that will be left out for want of a tree count too.
    sentences += reading.sentences.size();
    if (sentences > kMaxSheetSentences) return pastTheBounds(tooManySentences());
    for (const ClassroomSentence& sentence : reading.sentences) {
      const school::SchoolAnalysis& analysis = sentence.school.analysis;
      if (!analysis.tree) continue;
      // Numbered by what has been kept, so no gap shows: if the second of three sentences has no
      // tree, the others are 1 and 2.
      const int number = static_cast<int>(analysed.size()) + 1;
      analysed.push_back({number, sentence.school.text, *analysis.tree, analysis.classification});
    }
  }
  if (analysed.empty())
    return pastTheBounds("QUERVAL no analiza ninguna de esas frases: la hoja quedaría sin ejercicios");
  return analysed;
}

std::string fileNameOf(const SheetRequest& request) {
  return std::string(request.kind == SheetKind::key ? "clave-hoja" : "hoja") +
         (request.format == SheetFormat::latex ? ".tex" : ".pdf");
}

}  // namespace

std::variant<SheetDownload, SheetRefusal> sheetDownload(const ClassroomAnalyser& analyse, const nlohmann::json& body,
                                                        const school::SchoolTerms& terms) {
  SheetRequest request;
  if (auto refused = readLines(body, request)) return *refused;
  if (auto refused = readChoices(body, request)) return *refused;
  auto sentences = sheetSentences(analyse, request.lines);
  if (auto* refused = std::get_if<SheetRefusal>(&sentences)) return *refused;
  SheetFile sheet = exerciseSheetFile(std::get<std::vector<SheetSentence>>(sentences), request.kind,
                                      WorksheetForm::boxes, request.format, terms);
  // The request was valid but the drawing failed on this side, hence a 5xx status.
  if (!sheet.drawingProblem.empty()) return SheetRefusal{503, "no puedo dibujar el PDF: " + sheet.drawingProblem};
  // Points to a string literal, so the pointer in SheetDownload stays valid after this call.
  const char* format = request.format == SheetFormat::latex ? "latex" : "pdf";
  return SheetDownload{std::move(sheet.bytes), format, fileNameOf(request)};
}

}  // namespace querval
