/*
 * Turns a checked analysis into lines for the pupil: a heading, one numbered line per mistake with
 * its explanation below, and the mark. Whether the key is vouched for by a teacher changes both
 * the heading and the name given to the key in each mistake.
 */
#include "checker/correction_text.h"

namespace querval::checker {

namespace {

// The wording depends on what the mistake's fields hold: classification and boundary mistakes
// quote the two versions in «», while the default case writes them bare, after the words
// concerned.
std::string described(const Mistake& mistake, const std::string& keyName) {
  const std::string kind(kindName(mistake.kind));
  const std::string words = "«" + mistake.words + "»";
  switch (mistake.kind) {
    case MistakeKind::missing: return "falta " + mistake.key + " en " + words;
    case MistakeKind::extra: return "sobra " + mistake.pupil + " en " + words + ": " + keyName + " no lo tiene";
    case MistakeKind::classification:
      return kind + ", " + mistake.words + ": has puesto «" + mistake.pupil + "» y " + keyName + " pone «" +
             mistake.key + "»";
    case MistakeKind::phraseBoundary:
    case MistakeKind::clauseBoundary:
      return kind + " de " + mistake.keyLabel + ": has puesto «" + mistake.pupil + "» y " + keyName + " pone «" +
             mistake.key + "»";
    default: return kind + " de " + words + ": has puesto " + mistake.pupil + " y " + keyName + " pone " + mistake.key;
  }
}

// The first part opens the parenthesis and the later ones follow "; ", so it is closed only when
// there are parts.
std::string markLine(const Mark& mark) {
  std::string line = "Nota: " + pointsText(mark.points) + " de " + pointsText(mark.outOf);
  for (std::size_t i = 0; i < mark.parts.size(); ++i) {
    const Mark::Part& part = mark.parts[i];
    line += (i == 0 ? " (" : "; ") + part.name + " " + pointsText(part.points) + " de " + pointsText(part.outOf);
  }
  return mark.parts.empty() ? line : line + ")";
}

}  // namespace

std::vector<std::string> correctionLines(const CheckedAnalysis& checked, bool vouched) {
  std::vector<std::string> lines;
  const std::string keyName = vouched ? "la clave" : "QUERVAL";
  if (checked.mistakes.empty()) lines.emplace_back("Sin errores.");
  else if (!vouched) lines.emplace_back("Diferencias con el análisis de QUERVAL, que puede equivocarse:");
  else lines.emplace_back("Errores:");
  for (std::size_t i = 0; i < checked.mistakes.size(); ++i) {
    const Mistake& mistake = checked.mistakes[i];
    lines.push_back("  " + std::to_string(i + 1) + ". " + described(mistake, keyName));
    // A field of the classification is decided by a reason, not by a test.
    const bool reasoned = mistake.kind == MistakeKind::classification;
    // `test` carries a reason for a classification field and a test for the other kinds; when it
    // is empty no line is written.
    if (!mistake.test.empty()) lines.push_back((reasoned ? "     razón: " : "     prueba: ") + mistake.test);
    if (mistake.toCheck)
      lines.emplace_back("     (a consultar con el profesor: QUERVAL supuso la categoría de una de estas palabras)");
  }
  // The mark is added even when there are no mistakes, so the result has at least two lines.
  lines.push_back(markLine(checked.mark));
  return lines;
}

}  // namespace querval::checker
