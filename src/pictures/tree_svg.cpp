/*
 * Builds an SVG document as one string from the same layout that places the boxes and lines.
 * treeSvg writes the root element, title, background, a group of lines and a group of boxes, in
 * that order, because SVG paints later elements over earlier ones. Tag assembles the start tags
 * and number formats their coordinates. Texts from the tree pass through xmlEscaped before they
 * become element content.
 */
#include "pictures/tree_svg.h"

#include <charconv>

#include "pictures/tree_layout.h"

namespace querval {
namespace {

// Up to two decimals, without trailing zeros: "12", "12.5", "-3.25"; the
// decimal point whatever the locale.
std::string number(double value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // Two decimals are written, so there is a point at which the removal of zeros stops: "100.00"
  // becomes "100." and then "100", not "1".
  std::string text(buffer, written.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A tiny negative value rounds to "-0.00" and is cut to "-0", which is written as plain zero.
  return text == "-0" ? "0" : text;
}

// An element's start tag, written as its attributes are added.
class Tag {
 public:
  explicit Tag(std::string_view name) {
    text_ += '<';
    text_ += name;
  }
  // The value goes in unescaped, so it must hold no quote, ampersand or less-than sign. Returning
  // the tag lets calls be chained.
  Tag& attribute(std::string_view name, std::string_view value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    text_ += value;
    text_ += '"';
    return *this;
  }
  Tag& attribute(std::string_view name, double value) { return attribute(name, number(value)); }
  // Leaves the element open: the caller has to write the end tag. The other form, empty, closes it
  // at once.
  std::string open() const { return text_ + ">"; }
  std::string empty() const { return text_ + "/>"; }

 private:
  std::string text_;
};

// Writes absolute commands and leaves out moves of no length. A line from (100, 32) with its bend
// at 47 to (60, 62) gives "M100 32V47H60V62"; an underline at height 35 from 10 to 50 gives "M10
// 35H50".
std::string pathOf(const PictureLine& line) {
  std::string d = "M";
  d += number(line.x1);
  d += ' ';
  d += number(line.y1);
  const auto lineTo = [&](char direction, double to) {
    d += direction;
    d += number(to);
  };
  if (line.x1 == line.x2) {
    lineTo('V', line.y2);
  } else {
    if (line.bendY != line.y1) lineTo('V', line.bendY);
    lineTo('H', line.x2);
    if (line.y2 != line.bendY) lineTo('V', line.y2);
  }
  return Tag("path").attribute("d", d).empty();
}

std::string_view classOf(PictureTextKind kind) {
  switch (kind) {
    case PictureTextKind::sentence: return "sentence";
    case PictureTextKind::phraseLabel: return "phrase";
    case PictureTextKind::wordLabel: return "label";
    case PictureTextKind::word: return "word";
    case PictureTextKind::function: return "function";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new kind lacks its case.
  return "";
}

// The box, then its text on a baseline that centres capitals and small
// letters alike in it.
std::string boxOf(const PictureBox& box, const PictureStyle& style) {
  const BoxLook look = boxLook(box, style);
  Tag rect("rect");
  rect.attribute("x", box.left)
      .attribute("y", box.top)
      .attribute("width", box.width)
      .attribute("height", box.height)
      .attribute("fill", hexColour(look.fill));
  if (look.outlined)
    rect.attribute("stroke", hexColour(pageLook(style.colours).lines)).attribute("stroke-width", kPictureOutlineWidth);
  std::string text = rect.empty();
  if (!look.showsText) return text;
  // The x is the centre of the box, which works because the group around the boxes in treeSvg sets
  // text-anchor to middle.
  text += Tag("text")
              .attribute("class", classOf(box.kind))
              .attribute("x", box.centre())
              .attribute("y", textBaseline(box))
              .attribute("fill", hexColour(look.text))
              .open();
  text += xmlEscaped(box.shownText());
  return text + "</text>";
}

}  // namespace

// Going byte by byte suits UTF-8, since the bytes of a multi-byte character are never one of these
// ASCII signs. Text that is already escaped is escaped again: "&lt;" becomes "&amp;lt;".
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

std::string treeSvg(const LabelNode& root, std::string_view sentence, const PictureStyle& style) {
  // clang-format off
  const TreeLayout layout = layOutTree(root, sentence);
  const PageLook page = pageLook(style.colours);
  // The viewBox stays in layout units while width and height are scaled: 400 by 200 at scale 2
  // shows "0 0 400 200" at 800 by 400, so the coordinates inside need no scaling.
  std::string viewBox = "0 0 ";
  viewBox += number(layout.width);
  viewBox += ' ';
  viewBox += number(layout.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += Tag("svg")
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
  svg += Tag("rect").attribute("width", layout.width).attribute("height", layout.height).attribute("fill", hexColour(page.background)).empty();
  svg += "\n";
  // Without fill "none" the bent paths would be filled with black, the SVG default.
  svg += Tag("g").attribute("fill", "none").attribute("stroke", hexColour(page.lines)).attribute("stroke-width", kPictureLineWidth).open();
  svg += "\n";
  for (const PictureLine& line : layout.lines) svg += pathOf(line) + "\n";
  svg += "</g>\n";
  // Both attributes are inherited by the texts; xml:space keeps runs of blanks that would
  // otherwise collapse.
  svg += Tag("g").attribute("text-anchor", "middle").attribute("xml:space", "preserve").open();
  svg += "\n";
  for (const PictureBox& box : layout.boxes) svg += boxOf(box, style) + "\n";
  svg += "</g>\n</svg>\n";
  return svg;
  // clang-format on
}

}  // namespace querval
