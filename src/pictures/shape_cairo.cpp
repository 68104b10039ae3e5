/*
 * Turns each page of shapes into a callback that paints it on a cairo context, and hands the
 * callbacks to cairoPng or cairoPdf. The callback sets background, colour, line width and font
 * once; the groups then draw with that state, each inside its own moved and scaled coordinates.
 */
#include "pictures/shape_cairo.h"

#include <cairo.h>

#include <vector>

#include "pictures/cairo_drawing.h"
#include "pictures/tree_layout.h"

namespace querval {
namespace {

void drawText(cairo_t* cr, const ShapeText& text) {
  double x = text.x;
  if (text.centred) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.text.c_str(), &extents);
    // Half the advance is taken off, so a text 40 wide centred on 100 starts at 80.
    x -= extents.x_advance / 2;
  }
  cairo_move_to(cr, x, text.baseline);
  cairo_show_text(cr, text.text.c_str());
}

void drawGroup(cairo_t* cr, const ShapeGroup& group) {
  cairo_save(cr);
  cairo_translate(cr, group.x, group.y);
  cairo_scale(cr, group.scale, group.scale);
  for (const ShapeRect& rect : group.outlines) cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  for (const ShapeLine& line : group.lines) {
    cairo_move_to(cr, line.x1, line.y1);
    cairo_line_to(cr, line.x2, line.y2);
  }
  // Outlines and lines gather in one path, stroked while the group's scale holds, so the stroke
  // width scales with the group.
  cairo_stroke(cr);
  for (const ShapeText& text : group.texts) drawText(cr, text);
  cairo_restore(cr);
}

CairoDrawing pageDrawing(const ShapePage& page, const PageLook& look) {
  // The page is captured by reference and must outlive the callback; the look is copied.
  return [&page, look](cairo_t* cr) {
    setCairoColour(cr, look.background);
    cairo_paint(cr);
    setCairoColour(cr, look.lines);
    cairo_set_line_width(cr, kPictureOutlineWidth);
    cairo_select_font_face(cr, kCairoFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kPictureFontSize);
    for (const ShapeGroup& group : page.groups) drawGroup(cr, group);
  };
}

}  // namespace

std::string shapePng(const ShapeDocument& document, double scale) {
  // The document must have at least one page, as front() of an empty vector is undefined.
  const ShapePage& page = document.pages.front();
  return cairoPng(page.width, page.height, scale, pageDrawing(page, document.look));
}

std::string shapePdf(const ShapeDocument& document, double scale) {
  std::vector<CairoPage> pages;
  for (const ShapePage& page : document.pages)
    pages.push_back({page.width, page.height, pageDrawing(page, document.look)});
  return cairoPdf(pages, document.title, scale);
}

}  // namespace querval
