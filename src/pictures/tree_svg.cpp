/*
 * Turns a tree into one SVG document, built from front to back in a single string. treeSvg asks
 * layOutTree for the geometry, then writes the title, the background, the lines and the boxes, in
 * that order, since SVG paints later elements over earlier ones. Positions stay in layout units
 * throughout; the style's scale touches only the outer width and height.
 */
#include "pictures/tree_svg.h"

#include "pictures/svg_tag.h"
#include "pictures/tree_layout.h"

namespace querval {
namespace {

// A line from (100, 32) with its bend at 47 to (60, 62) goes down to 47, across to 60 and down to
// 62. An underline has all three heights equal, so only the horizontal stroke is left.
std::string pathOf(const PictureLine& line) {
  std::string d = "M";
  d += pictureNumber(line.x1);
  d += ' ';
  d += pictureNumber(line.y1);
  const auto lineTo = [&](char direction, double to) {
    d += direction;
    d += pictureNumber(to);
  };
  // An exact comparison is enough: measure() gives an only child the offset 0, so its centre is
  // the very number of its parent's.
  if (line.x1 == line.x2) {
    lineTo('V', line.y2);
  } else {
    if (line.bendY != line.y1) lineTo('V', line.bendY);
    lineTo('H', line.x2);
    if (line.y2 != line.bendY) lineTo('V', line.y2);
  }
  return SvgTag("path").attribute("d", d).empty();
}

// The class only names the kind of text; the colour is set on each element, and the document has
// no style sheet.
std::string_view classOf(PictureTextKind kind) {
  switch (kind) {
    case PictureTextKind::sentence: return "sentence";
    case PictureTextKind::phraseLabel: return "phrase";
    case PictureTextKind::wordLabel: return "label";
    case PictureTextKind::word: return "word";
    case PictureTextKind::function: return "function";
    case PictureTextKind::caption: return "caption";
  }
  return "";
}

// The box, then its text on a baseline that centres capitals and small
// letters alike in it.
std::string boxOf(const PictureBox& box, const PictureStyle& style) {
  const BoxLook look = boxLook(box, style);
  SvgTag rect("rect");
  rect.attribute("x", box.left)
      .attribute("y", box.top)
      .attribute("width", box.width)
      .attribute("height", box.height)
      .attribute("fill", hexColour(look.fill));
  if (look.outlined)
    rect.attribute("stroke", hexColour(pageLook(style.colours).lines)).attribute("stroke-width", kPictureOutlineWidth);
  std::string text = rect.empty();
  // A hidden text is left out of the document altogether, not painted in the box's colour.
  if (!look.showsText) return text;
  text += SvgTag("text")
              .attribute("class", classOf(box.kind))
              .attribute("x", box.centre())
              .attribute("y", textBaseline(box))
              .attribute("fill", hexColour(look.text))
              .open();
  text += xmlEscaped(box.shownText());
  return text + "</text>";
}

}  // namespace

// Works byte by byte, which suits UTF-8: the bytes of a longer character are all above 127 and
// match no case. One pass also keeps the & of a new entity from being escaped again.
std::string xmlEscaped(std::string_view utf8) {
  std::string text;
  for (const char ch : utf8) {
    switch (ch) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&apos;"; break;
      default: text += ch;
    }
  }
  return text;
}

std::string treeSvg(const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                    std::span<const std::string> caption) {
  // clang-format off
  const TreeLayout layout = layOutTree(root, sentence, caption, style.worksheet);
  const PageLook page = pageLook(style.colours);
  // With a layout 300 wide and a scale of 2, the image is 600 wide but still shows 300 units, so
  // no coordinate inside needs scaling.
  std::string viewBox = "0 0 ";
  viewBox += pictureNumber(layout.width);
  viewBox += ' ';
  viewBox += pictureNumber(layout.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += SvgTag("svg")
             .attribute("xmlns", "http://www.w3.org/2000/svg")
             .attribute("width", layout.width * style.scale)
             .attribute("height", layout.height * style.scale)
             .attribute("viewBox", viewBox)
             .attribute("font-family", "DejaVu Sans Mono, monospace")
             .attribute("font-size", kPictureFontSize)
             .open();
  svg += "\n<title>";
  svg += xmlEscaped(shownText(sentence, root.written));
  svg += "</title>\n";
  svg += SvgTag("rect").attribute("width", layout.width).attribute("height", layout.height).attribute("fill", hexColour(page.background)).empty();
  svg += "\n";
  // Without fill "none" a bent line would be filled as a shape, since SVG fills paths in black by
  // default.
  svg += SvgTag("g").attribute("fill", "none").attribute("stroke", hexColour(page.lines)).attribute("stroke-width", kPictureLineWidth).open();
  svg += "\n";
  for (const PictureLine& line : layout.lines) svg += pathOf(line) + "\n";
  svg += "</g>\n";
  // Centred text fits box.centre() as its x. Preserving spaces keeps the blanks that pad the
  // caption lines; if they collapsed, shorter lines would shift towards the middle.
  svg += SvgTag("g").attribute("text-anchor", "middle").attribute("xml:space", "preserve").open();
  svg += "\n";
  for (const PictureBox& box : layout.boxes) svg += boxOf(box, style) + "\n";
  svg += "</g>\n</svg>\n";
  return svg;
  // clang-format on
}

}  // namespace querval
