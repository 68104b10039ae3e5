/*
 * Draws the requested pictures of one tree into strings, and writes those strings to files or
 * standard output as a separate step. drawTreePictures trims the sentence, evens out the caption
 * lines and calls the drawing code of each requested format; its TreePictures result is what
 * writeTreePictures takes. A failure to load the PNG and PDF drawing travels in that result as
 * text and is reported only on writing. File names get their sentence number at the moment of
 * writing, so drawing knows nothing of numbers.
 */
#include "pictures/tree_pictures.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "console/cp437.h"
#include "pictures/loaded_tree_drawing.h"
#include "pictures/tree_latex.h"
#include "pictures/tree_svg.h"
#include "system/file_replacement.h"
#include "system/unicode_text.h"

namespace querval {
namespace {

// A sentence file's count is not known before it is read.
constexpr int kFileNumberDigits = 3;

// Only spaces are trimmed, not tabs. The result views the same characters as the argument, and a
// text of spaces alone gives an empty view.
std::string_view withoutBlanksAround(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A picture that was not asked for counts as written, so the caller can combine the results
// without looking at the request again.
bool writePicture(const std::optional<std::string>& file, std::optional<PictureNumber> number, const std::string& text,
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

// The PNG and PDF, drawn by the module that holds cairo.
void drawWithCairo(const TreePictureRequest& request, const LabelNode& tree, std::string_view sentence,
                   const PictureStyle& style, std::span<const std::string> caption, TreePictures& pictures) {
  const LoadedTreeDrawing& cairo = LoadedTreeDrawing::programModule();
  // One problem stands for both formats: neither is drawn, and both strings stay empty.
  if (!cairo.problem().empty()) {
    pictures.drawingProblem = cairo.problem();
    return;
  }
  if (request.pngFile) pictures.png = cairo.draw(DrawnFormat::png, tree, sentence, style, caption);
  if (request.pdfFile) pictures.pdf = cairo.draw(DrawnFormat::pdf, tree, sentence, style, caption);
}

}  // namespace

std::optional<SheetFormat> sheetFormatOf(std::string_view file) {
  // Without a slash, npos + 1 wraps to 0 and the whole name is the base. The size tests below then
  // turn away a bare ".pdf", which has nothing before its extension.
  const std::string_view base = file.substr(file.find_last_of('/') + 1);
  if (base.size() > 4 && base.ends_with(".pdf")) return SheetFormat::pdf;
  if (base.size() > 4 && base.ends_with(".tex")) return SheetFormat::latex;
  return std::nullopt;
}

// Twelve arguments and no file give 2 digits; two arguments and a file give 3; 1000 arguments and
// a file give 4.
int pictureNumberDigits(std::size_t sentenceArguments, std::size_t sentenceFiles) {
  if (sentenceFiles == 0 && sentenceArguments <= 1) return 0;
  const int argumentDigits = static_cast<int>(std::to_string(sentenceArguments).size());
  return sentenceFiles == 0 ? argumentDigits : std::max(argumentDigits, kFileNumberDigits);
}

std::string numberedFileName(const std::string& name, PictureNumber number) {
  if (name == kStandardOutputName) return name;
  const auto folderEnd = name.find_last_of('/');
  const std::size_t baseStart = folderEnd == std::string::npos ? 0 : folderEnd + 1;
  // The last dot may belong to a folder: in "dir.x/arbol" it stands before the base name, so the
  // number goes at the end, as in "dir.x/arbol-2".
  auto dot = name.find_last_of('.');
  // A dot that starts the base name (".svg") begins no extension.
  if (dot == std::string::npos || dot <= baseStart) dot = name.size();
  char digits[16];
  // Sixteen characters hold any 32-bit int with its sign, so the conversion cannot run out of
  // room.
  const auto written = std::to_chars(digits, digits + sizeof digits, number.value).ptr;
  const auto count = static_cast<int>(written - digits);
  const std::string padding(static_cast<std::size_t>(std::max(0, number.digits - count)), '0');
  return name.substr(0, dot) + "-" + padding + std::string(digits, written) + name.substr(dot);
}

TreePictures drawTreePictures(const TreePictureRequest& request, const LabelNode& tree, std::string_view line,
                              std::span<const std::string> caption) {
  const std::string_view sentence = withoutBlanksAround(line);
  const PictureStyle style = request.style();
  // A box centres its text: lines of one width start under each other.
  std::vector<std::string> padded;
  std::size_t width = 0;
  for (const std::string& text : caption) width = std::max(width, displayWidth(text));
  // Widths are counted in display columns, not bytes: beside a line of 10 columns, one of 7 gets
  // three spaces.
  for (const std::string& text : caption) padded.push_back(text + std::string(width - displayWidth(text), ' '));
  // From here the caption views `padded`, which must stay alive until the last picture is drawn.
  caption = padded;
  if (style.worksheet) caption = {};  // the answer
  TreePictures pictures;
  if (request.svgFile) pictures.svg = treeSvg(tree, sentence, style, caption);
  if (request.latexFile)
    pictures.latex = request.latexStandalone ? treeLatexDocument(tree, sentence, style.worksheet, caption)
                                             : treeLatex(tree, sentence, style.worksheet, caption);
  if (request.pngFile || request.pdfFile) drawWithCairo(request, tree, sentence, style, caption, pictures);
  return pictures;
}

bool writeTreePictures(const TreePictureRequest& request, std::optional<PictureNumber> number,
                       const TreePictures& pictures, std::ostream& out, std::ostream& errors) {
  // Each result is kept in its own variable, because joining the calls with && would skip the
  // later files after a first failure.
  const bool svgWritten = writePicture(request.svgFile, number, pictures.svg, out, errors);
  const bool latexWritten = writePicture(request.latexFile, number, pictures.latex, out, errors);
  // This comes after the SVG and LaTeX, which are still written, and before the PNG and PDF, whose
  // empty strings would otherwise replace the files.
  if (!pictures.drawingProblem.empty()) {
    errors << "querval: no puedo dibujar PNG ni PDF: " << shownName(pictures.drawingProblem) << "\n";
    return false;
  }
  const bool pngWritten = writePicture(request.pngFile, number, pictures.png, out, errors);
  const bool pdfWritten = writePicture(request.pdfFile, number, pictures.pdf, out, errors);
  return svgWritten && latexWritten && pngWritten && pdfWritten;
}

}  // namespace querval
