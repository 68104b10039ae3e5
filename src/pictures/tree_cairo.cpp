#include "pictures/tree_cairo.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "pictures/pdf_date.h"
#include "pictures/tree_layout.h"

namespace querval {
namespace {

constexpr double kPdfPointsPerUnit = 72.0 / 96.0;
constexpr double kMaxPngSide = 32767;  // cairo's largest image
constexpr const char* kFontFamily = "DejaVu Sans Mono";

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

void setColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// A line as the SVG's path draws it: down, across, down.
void strokeLine(cairo_t* cr, const PictureLine& line) {
  cairo_move_to(cr, line.x1, line.y1);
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
  setColour(cr, look.fill);
  if (look.outlined) {
    cairo_fill_preserve(cr);
    setColour(cr, pageLook(style.colours).lines);
    cairo_set_line_width(cr, kPictureOutlineWidth);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  if (!look.showsText) return;
  const std::string text = box.shownText();
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  setColour(cr, look.text);
  cairo_move_to(cr, box.centre() - extents.x_advance / 2, textBaseline(box));
  cairo_show_text(cr, text.c_str());
}

// The whole picture, in layout units, on a context scaled to them.
void drawTree(cairo_t* cr, const TreeLayout& layout, const PictureStyle& style) {
  const PageLook page = pageLook(style.colours);
  setColour(cr, page.background);
  cairo_paint(cr);
  setColour(cr, page.lines);
  cairo_set_line_width(cr, kPictureLineWidth);
  for (const PictureLine& line : layout.lines) strokeLine(cr, line);
  cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kPictureFontSize);
  for (const PictureBox& box : layout.boxes) drawBox(cr, box, style);
}

// Draws the tree on the surface, `unit` surface units to a layout unit.
void drawOn(cairo_surface_t* surface, const TreeLayout& layout, const PictureStyle& style, double unit) {
  const Context context(cairo_create(surface));
  cairo_scale(context.get(), unit, unit);
  drawTree(context.get(), layout, style);
  check(cairo_status(context.get()));
}

}  // namespace

std::string treePng(const LabelNode& root, std::string_view sentence, const PictureStyle& style) {
  const TreeLayout layout = layOutTree(root, sentence);
  const double unit = std::min({style.scale, kMaxPngSide / layout.width, kMaxPngSide / layout.height});
  const auto pixels = [&](int units) { return std::max(1, static_cast<int>(std::ceil(units * unit))); };
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels(layout.width), pixels(layout.height)));
  check(cairo_surface_status(surface.get()));
  drawOn(surface.get(), layout, style, unit);
  std::string bytes;
  check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes));
  return bytes;
}

std::string treePdf(const LabelNode& root, std::string_view sentence, const PictureStyle& style) {
  const TreeLayout layout = layOutTree(root, sentence);
  const double unit = kPdfPointsPerUnit * style.scale;
  std::string bytes;
  {
    const Surface surface(
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, layout.width * unit, layout.height * unit));
    check(cairo_surface_status(surface.get()));
    const std::string title = shownText(sentence, root.written);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "querval");
    // Left unset, cairo writes the moment of each file, and the same pictures
    // would differ from run to run and between threads.
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, pdfCreationDate().c_str());
    drawOn(surface.get(), layout, style, unit);
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
  }
  return bytes;
}

}  // namespace querval
