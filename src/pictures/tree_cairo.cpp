/*
 * Lays out the tree, then paints it on a cairo context in layout units: background, connecting
 * lines, and boxes with their texts on top. PNG and PDF share this painting and differ only in the
 * writer that calls it. The scale goes to that writer, so nothing drawn here depends on it.
 */
#include "pictures/tree_cairo.h"

#include <cairo.h>

#include "pictures/cairo_drawing.h"
#include "pictures/tree_layout.h"

namespace querval {
namespace {

// A line as the SVG's path draws it: down, across, down.
void strokeLine(cairo_t* cr, const PictureLine& line) {
  cairo_move_to(cr, line.x1, line.y1);
  // When both ends share an x the bend is left out and the line is a single vertical stroke.
  if (line.x1 != line.x2) {
    cairo_line_to(cr, line.x1, line.bendY);
    cairo_line_to(cr, line.x2, line.bendY);
  }
  cairo_line_to(cr, line.x2, line.y2);
  cairo_stroke(cr);
}

void drawBox(cairo_t* cr, const PictureBox& box, const PictureStyle& style) {
  const BoxLook look = boxLook(box, style);
  cairo_rectangle(cr, box.left, box.top, box.width, box.height);
  setCairoColour(cr, look.fill);
  if (look.outlined) {
    // Filling normally clears the path; preserving it lets the same rectangle be stroked as the
    // outline, over the edge of the fill.
    cairo_fill_preserve(cr);
    setCairoColour(cr, pageLook(style.colours).lines);
    cairo_set_line_width(cr, kPictureOutlineWidth);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  // The box itself is already painted here, so a box whose text is hidden still keeps its place
  // and look.
  if (!look.showsText) return;
  const std::string text = box.shownText();
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  setCairoColour(cr, look.text);
  // The text is centred by its advance: with a centre at 50 and an advance of 30 it starts at 35.
  cairo_move_to(cr, box.centre() - extents.x_advance / 2, textBaseline(box));
  cairo_show_text(cr, text.c_str());
}

// The whole picture, in layout units, on a context scaled to them.
void drawTree(cairo_t* cr, const TreeLayout& layout, const PictureStyle& style) {
  const PageLook page = pageLook(style.colours);
  setCairoColour(cr, page.background);
  cairo_paint(cr);
  setCairoColour(cr, page.lines);
  cairo_set_line_width(cr, kPictureLineWidth);
  // Lines come before the boxes, which cover them where they meet; drawBox also changes colour and
  // line width without restoring them.
  for (const PictureLine& line : layout.lines) strokeLine(cr, line);
  cairo_select_font_face(cr, kCairoFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kPictureFontSize);
  for (const PictureBox& box : layout.boxes) drawBox(cr, box, style);
}

}  // namespace

std::string treePng(const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                    std::span<const std::string> caption) {
  const TreeLayout layout = layOutTree(root, sentence, caption, style.worksheet);
  // The callback refers to the local layout, so it may run only during this call.
  return cairoPng(layout.width, layout.height, style.scale, [&](cairo_t* cr) { drawTree(cr, layout, style); });
}

std::string treePdf(const LabelNode& root, std::string_view sentence, const PictureStyle& style,
                    std::span<const std::string> caption) {
  const TreeLayout layout = layOutTree(root, sentence, caption, style.worksheet);
  const CairoPage page{static_cast<double>(layout.width), static_cast<double>(layout.height),
                       [&](cairo_t* cr) { drawTree(cr, layout, style); }};
  return cairoPdf({&page, 1}, shownText(sentence, root.written), style.scale);
}

}  // namespace querval
