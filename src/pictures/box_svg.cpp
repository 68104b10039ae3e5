#include "pictures/box_svg.h"

#include <algorithm>

#include "pictures/box_layout.h"
#include "pictures/svg_tag.h"
#include "pictures/tree_layout.h"
#include "pictures/tree_svg.h"

namespace querval {

namespace {

constexpr double kMargin = 12;
constexpr double kWordsHeight = 24;  // the words' line above the first row
constexpr double kBoxHeight = 22;
constexpr double kRowPitch = 28;                           // a row's box and the gap under it
constexpr double kLineGap = 18;                            // between two lines of the layout
constexpr double kClauseInset = 3;                         // the inner outline of a clause's box
constexpr double kBaselineDrop = 0.35 * kPictureFontSize;  // centres capitals and small letters alike

double lineHeight(const BoxLine& line) { return kWordsHeight + line.rows * kRowPitch; }

std::string text(std::string_view kind, double x, double y, Rgb colour, const std::string& content) {
  return SvgTag("text")
             .attribute("class", kind)
             .attribute("x", x)
             .attribute("y", y)
             .attribute("fill", hexColour(colour))
             .attribute("stroke", "none")
             .open() +
         xmlEscaped(content) + "</text>\n";
}

std::string outline(double x, double y, double width, double height) {
  return SvgTag("rect")
             .attribute("x", x)
             .attribute("y", y)
             .attribute("width", width)
             .attribute("height", height)
             .empty() +
         "\n";
}

std::string boxOf(const LaidOutBox& box, const PageLook& page, const PictureStyle& style) {
  const double x = box.x * kPictureCharWidth, width = box.width * kPictureCharWidth;
  const double y = kWordsHeight + box.row * kRowPitch;
  std::string svg;
  if (box.kind != BoxKind::omittedSubject) svg += outline(x, y, width, kBoxHeight);
  if (box.kind == BoxKind::clause)
    svg += outline(x + kClauseInset, y + kClauseInset, width - 2 * kClauseInset, kBoxHeight - 2 * kClauseInset);
  if (!style.worksheet)
    svg += text(box.kind == BoxKind::omittedSubject ? "omitted" : "label", x + width / 2,
                y + kBoxHeight / 2 + kBaselineDrop, page.lines, box.label());
  return svg;
}

std::string lineOf(const BoxLine& line, double top, const PageLook& page, const PictureStyle& style) {
  std::string svg = SvgTag("g")
                        .attribute("transform", "translate(" + pictureNumber(kMargin) + " " + pictureNumber(top) +
                                                    ") scale(" + pictureNumber(line.scale) + ")")
                        .open() +
                    "\n";
  for (const LaidOutWord& word : line.words)
    svg += text("word", (word.x + word.width / 2.0) * kPictureCharWidth, kWordsHeight / 2 + kBaselineDrop, page.lines,
                word.text);
  for (const LaidOutBox& box : line.boxes) svg += boxOf(box, page, style);
  return svg + "</g>\n";
}

}  // namespace

std::string boxSvg(const school::SchoolNode& root, std::string_view sentence, const PictureStyle& style,
                   const school::SchoolTerms& terms) {
  const BoxLayout layout = layOutBoxes(root, kBoxPageCells, terms);
  const PageLook page = pageLook(style.colours);
  double width = 0, height = kMargin;
  std::string lines;
  for (const BoxLine& line : layout.lines) {
    lines += lineOf(line, height, page, style);
    width = std::max(width, line.width * kPictureCharWidth * line.scale);
    height += lineHeight(line) * line.scale + kLineGap;
  }
  width += 2 * kMargin;
  height += kMargin - kLineGap;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += SvgTag("svg")
             .attribute("xmlns", "http://www.w3.org/2000/svg")
             .attribute("width", width * style.scale)
             .attribute("height", height * style.scale)
             .attribute("viewBox", "0 0 " + pictureNumber(width) + " " + pictureNumber(height))
             .attribute("font-family", "DejaVu Sans Mono, monospace")
             .attribute("font-size", kPictureFontSize)
             .open();
  svg += "\n<title>" + xmlEscaped(sentence) + "</title>\n";
  svg += SvgTag("rect")
             .attribute("width", width)
             .attribute("height", height)
             .attribute("fill", hexColour(page.background))
             .empty();
  svg += "\n";
  svg += SvgTag("g")
             .attribute("fill", "none")
             .attribute("stroke", hexColour(page.lines))
             .attribute("stroke-width", kPictureOutlineWidth)
             .attribute("text-anchor", "middle")
             .attribute("xml:space", "preserve")
             .open();
  svg += "\n" + lines + "</g>\n</svg>\n";
  return svg;
}

}  // namespace querval
