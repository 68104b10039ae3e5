/*
 * Turns one analysed sentence into the JSON object the page reads. sentenceJson fills the fields
 * that a refused sentence has too, then adds the brackets, outline and drawings if there is a
 * school tree, or the refusal if there is none. The boxes come from the drawBoxes function handed
 * in, the school tree is drawn here, and the program's own tree arrives already drawn.
 */
#include "server/analysis_json.h"

#include <nlohmann/json.hpp>

#include "pictures/school_labels.h"
#include "pictures/school_outline.h"
#include "pictures/tree_svg.h"
#include "server/classroom_analysis.h"

namespace querval {

namespace {

nlohmann::json wordsJson(const ClassroomSentence& sentence) {
  nlohmann::json words = nlohmann::json::array();
  const std::vector<school::SchoolWord>& schoolWords = sentence.school.analysis.words;
  for (std::size_t i = 0; i < schoolWords.size(); ++i) {
    const std::string& written = schoolWords[i].written;
    // A word past the end of readForms is shown as written, so a shorter list of readings never
    // drops a word.
    const std::string read = i < sentence.readForms.size() ? sentence.readForms[i] : written;
    words.push_back({{"escrita", written},
                     {"leida", read},
                     {"categoria", schoolWords[i].category},
                     {"supuesta", schoolWords[i].guessed}});
  }
  return words;
}

nlohmann::json outlineJson(const school::SchoolNode& tree, const school::SchoolTerms& terms) {
  nlohmann::json lines = nlohmann::json::array();
  for (const std::string& line : schoolOutline(tree, terms)) lines.push_back(line);
  return lines;
}

}  // namespace

nlohmann::json sentenceJson(const ClassroomSentence& sentence, const BoxPictures& drawBoxes,
                            const school::SchoolTerms& terms) {
  const school::WrittenAnalysis& written = sentence.school;
  const school::SchoolAnalysis& analysis = written.analysis;
  // The keys are set up front with null or an empty array, so the page finds the same ones after a
  // refusal; only "descargas" is left out then.
  nlohmann::json answer = {{"frase", written.text},
                           {"palabras", wordsJson(sentence)},
                           {"corchetes", nullptr},
                           {"motivo", nullptr},
                           {"clasificacion", analysis.classification},
                           {"esquema", nlohmann::json::array()},
                           {"svg", nullptr},
                           {"arbol_escolar", nullptr},
                           {"arbol", nullptr}};
  if (analysis.tree) {
    answer["corchetes"] = school::bracketLine(*analysis.tree);
    answer["esquema"] = outlineJson(*analysis.tree, terms);
    const SchoolLabelTree labels(*analysis.tree, written.text, terms);
    answer["arbol_escolar"] = treeSvg(labels.root(), written.text, PictureStyle{});
    TreePictureRequest boxes;
    boxes.svgFile = "";
    answer["svg"] = drawBoxes(written, boxes, terms).svg;
    answer["descargas"] = {{"cajas", kBoxFormats}, {"arbol", kTreeFormats}};
  } else {
    answer["motivo"] = analysis.refusal;
  }
  // Independent of the school tree: a sentence the school analysis refuses can still show this
  // one.
  if (sentence.programTreeSvg) answer["arbol"] = *sentence.programTreeSvg;
  return answer;
}

nlohmann::json errorJson(std::string_view message) { return {{"error", message}}; }

}  // namespace querval
