/*
 * Builds the SVG as one string, from the outside in: the root element with its size and font, the
 * title, a background rectangle, then an outer `g` that holds the drawing defaults. The groups are
 * nested in that `g`, so their rectangles and lines carry only coordinates and inherit stroke,
 * width and the lack of fill. Texts have to override part of those defaults.
 */
#include "pictures/shape_svg.h"

#include "pictures/svg_tag.h"
#include "pictures/tree_layout.h"
#include "pictures/tree_svg.h"

namespace querval {

namespace {

std::string_view classOf(ShapeTextKind kind) {
  switch (kind) {
    case ShapeTextKind::word: return "word";
    case ShapeTextKind::label: return "label";
    case ShapeTextKind::omitted: return "omitted";
    case ShapeTextKind::caption: return "caption";
    case ShapeTextKind::heading: return "heading";
  }
  // Reached only by a value outside the enumerators, since every named kind returns above.
  return "label";
}

std::string textOf(const ShapeText& text, const std::string& colour) {
  SvgTag tag("text");
  tag.attribute("class", classOf(text.kind)).attribute("x", text.x).attribute("y", text.baseline);
  // The outer `g` anchors texts in the middle, so only a text that starts at x needs its own
  // anchor.
  if (!text.centred) tag.attribute("text-anchor", "start");
  // Without these two the text would inherit no fill and a stroke, and show as hollow letters.
  // SvgTag writes attribute values as they are; the text itself is element content and is escaped
  // here.
  return tag.attribute("fill", colour).attribute("stroke", "none").open() + xmlEscaped(text.text) + "</text>\n";
}

std::string groupOf(const ShapeGroup& group, const std::string& colour) {
  // The scale applies before the move: in a group at x 30 with scale 2, a shape at x 10 lands at
  // 30 + 10 * 2 = 50.
  std::string svg = SvgTag("g")
                        .attribute("transform", "translate(" + pictureNumber(group.x) + " " + pictureNumber(group.y) +
                                                    ") scale(" + pictureNumber(group.scale) + ")")
                        .open() +
                    "\n";
  for (const ShapeText& text : group.texts) svg += textOf(text, colour);
  for (const ShapeRect& rect : group.outlines)
    svg += SvgTag("rect")
               .attribute("x", rect.x)
               .attribute("y", rect.y)
               .attribute("width", rect.width)
               .attribute("height", rect.height)
               .empty() +
           "\n";
  for (const ShapeLine& line : group.lines)
    svg += SvgTag("line")
               .attribute("x1", line.x1)
               .attribute("y1", line.y1)
               .attribute("x2", line.x2)
               .attribute("y2", line.y2)
               .empty() +
           "\n";
  return svg + "</g>\n";
}

}  // namespace

std::string shapeSvg(const ShapePage& page, const PageLook& look, std::string_view title, double scale) {
  const std::string lines = hexColour(look.lines);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // Only width and height take the scale; the viewBox keeps page units. A page of 200 by 100 at
  // scale 2 is shown at 400 by 200, with no coordinate inside changed.
  svg += SvgTag("svg")
             .attribute("xmlns", "http://www.w3.org/2000/svg")
             .attribute("width", page.width * scale)
             .attribute("height", page.height * scale)
             .attribute("viewBox", "0 0 " + pictureNumber(page.width) + " " + pictureNumber(page.height))
             .attribute("font-family", "DejaVu Sans Mono, monospace")
             .attribute("font-size", kPictureFontSize)
             .open();
  svg += "\n<title>" + xmlEscaped(title) + "</title>\n";
  svg += SvgTag("rect")
             .attribute("width", page.width)
             .attribute("height", page.height)
             .attribute("fill", hexColour(look.background))
             .empty();
  svg += "\n";
  svg += SvgTag("g")
             .attribute("fill", "none")
             .attribute("stroke", lines)
             .attribute("stroke-width", kPictureOutlineWidth)
             .attribute("text-anchor", "middle")
             .attribute("xml:space", "preserve")
             .open();
  svg += "\n";
  for (const ShapeGroup& group : page.groups) svg += groupOf(group, lines);
  return svg + "</g>\n</svg>\n";
}

}  // namespace querval
