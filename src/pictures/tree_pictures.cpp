#include "pictures/tree_pictures.h"

#include <ostream>

#include "console/cp437.h"
#include "system/file_replacement.h"
#include "pictures/tree_latex.h"

namespace querval {
namespace {

std::string_view withoutBlanksAround(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool writePicture(const std::optional<std::string>& file, std::optional<int> number, const std::string& text,
                  std::ostream& out, std::ostream& errors) {
  if (!file) return true;
  if (*file == kStandardOutputName) {
    out << text;
    return true;
  }
  const std::string name = number ? numberedFileName(*file, *number) : *file;
  const auto written = writeWholeFile(name, text);
  if (written) return true;
  errors << "querval: " << shownName(name) << ": " << written.error().reasonText() << "\n";
  return false;
}

}  // namespace

bool picturesNumbered(std::size_t sentenceArguments, std::size_t sentenceFiles) {
  return sentenceArguments > 1 || sentenceFiles > 0;
}

std::string numberedFileName(const std::string& name, int number) {
  if (name == kStandardOutputName) return name;
  const auto folderEnd = name.find_last_of('/');
  const std::size_t baseStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  auto dot = name.find_last_of('.');
  // A dot that starts the base name (".svg") begins no extension.
  if (dot == std::string::npos || dot <= baseStart) dot = name.size();
  return name.substr(0, dot) + "-" + std::to_string(number) + name.substr(dot);
}

TreePictures drawTreePictures(const TreePictureRequest& request, const LabelNode& tree, std::string_view line) {
  const std::string_view sentence = withoutBlanksAround(line);
  TreePictures pictures;
  if (request.svgFile) pictures.svg = treeSvg(tree, sentence, request.svgColours.value_or(SvgColours::print));
  if (request.latexFile)
    pictures.latex = request.latexStandalone ? treeLatexDocument(tree, sentence) : treeLatex(tree, sentence);
  return pictures;
}

bool writeTreePictures(const TreePictureRequest& request, std::optional<int> number, const TreePictures& pictures,
                       std::ostream& out, std::ostream& errors) {
  const bool svgWritten = writePicture(request.svgFile, number, pictures.svg, out, errors);
  const bool latexWritten = writePicture(request.latexFile, number, pictures.latex, out, errors);
  return svgWritten && latexWritten;
}

}  // namespace querval
