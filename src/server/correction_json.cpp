/*
 * Turns a checked analysis into the JSON object the server answers with. correctionJson builds the
 * outer object and leaves each mistake and the mark to a helper of its own, copying positions and
 * texts through without checking or reordering them.
 */
#include "server/correction_json.h"

#include <nlohmann/json.hpp>

#include "checker/analysis_check.h"

namespace querval {

namespace {

nlohmann::json mistakeJson(const checker::Mistake& mistake) {
  // Each inner pair starts with a string, which is what makes nlohmann::json read the braces as an
  // object and not as an array of arrays.
  return {{"tipo", checker::kindName(mistake.kind)},
          {"desde", mistake.begin},
          {"hasta", mistake.end},
          {"alumno_desde", mistake.pupilBegin},
          {"alumno_hasta", mistake.pupilEnd},
          {"palabras", mistake.words},
          {"alumno", mistake.pupil},
          {"clave", mistake.key},
          {"etiqueta", mistake.keyLabel},
          {"prueba", mistake.test},
          {"consultar", mistake.toCheck}};
}

nlohmann::json markJson(const checker::Mark& mark) {
  nlohmann::json parts = nlohmann::json::array();
  for (const checker::Mark::Part& part : mark.parts)
    parts.push_back({{"nombre", part.name}, {"puntos", part.points}, {"de", part.outOf}});
  // The mark goes out both as numbers and as a ready text, both from the same two values.
  return {{"puntos", mark.points},
          {"de", mark.outOf},
          {"texto", checker::pointsText(mark.points) + " de " + checker::pointsText(mark.outOf)},
          {"partes", parts}};
}

}  // namespace

nlohmann::json correctionJson(std::string_view sentence, const checker::CheckedAnalysis& checked, bool programKey,
                              const std::vector<std::string>& hints) {
  // Created as an array explicitly: a default json value is null, so an analysis without mistakes
  // would answer null in place of [].
  nlohmann::json mistakes = nlohmann::json::array();
  for (const checker::Mistake& mistake : checked.mistakes) mistakes.push_back(mistakeJson(mistake));
  return {{"frase", sentence},
          {"clave_del_programa", programKey},
          {"errores", mistakes},
          {"nota", markJson(checked.mark)},
          {"pistas", hints}};
}

}  // namespace querval
