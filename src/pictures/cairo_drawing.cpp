/*
 * Runs a caller's drawing callback on a cairo surface and returns the finished PNG or PDF as bytes
 * in memory. Both formats go through drawOn, which scales a fresh context so that callbacks work
 * in picture units, not pixels or points. Cairo streams its output into a string through
 * appendBytes, and check turns a failed status into an exception, with the owning pointers
 * releasing surface and context on the way out.
 */
#include "pictures/cairo_drawing.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "pictures/pdf_date.h"

namespace querval {
namespace {

constexpr double kPdfPointsPerUnit = 72.0 / 96.0;
constexpr double kMaxPngSide = 32767;  // cairo's largest image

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

// Draws on the surface, `unit` surface units to a picture unit.
void drawOn(cairo_surface_t* surface, const CairoDrawing& draw, double unit) {
  const Context context(cairo_create(surface));
  cairo_scale(context.get(), unit, unit);
  draw(context.get());
  // Cairo calls report no errors themselves: the context keeps the first one, so a single check
  // after drawing covers them all.
  check(cairo_status(context.get()));
}

}  // namespace

void setCairoColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

std::string cairoPng(double width, double height, double scale, const CairoDrawing& draw) {
  // Lowers the scale until both sides fit: 1000 by 500 units at scale 40 are drawn at 32.767, set
  // by the width.
  const double unit = std::min({scale, kMaxPngSide / width, kMaxPngSide / height});
  const auto pixels = [&](double units) { return std::max(1, static_cast<int>(std::ceil(units * unit))); };
  // This format has no alpha and starts out black, so the callback has to paint its own
  // background.
  const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels(width), pixels(height)));
  check(cairo_surface_status(surface.get()));
  drawOn(surface.get(), draw, unit);
  std::string bytes;
  check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes));
  return bytes;
}

// Needs at least one page, since the first one gives the surface its initial size.
std::string cairoPdf(std::span<const CairoPage> pages, std::string_view title, double scale) {
  const double unit = kPdfPointsPerUnit * scale;
  std::string bytes;
  {
    const Surface surface(cairo_pdf_surface_create_for_stream(appendBytes, &bytes, pages.front().width * unit,
                                                              pages.front().height * unit));
    check(cairo_surface_status(surface.get()));
    const std::string titleText(title);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, titleText.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "querval");
    // Left unset, cairo writes the moment of each file, and the same pictures
    // would differ from run to run and between threads.
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, pdfCreationDate().c_str());
    for (const CairoPage& page : pages) {
      // The size has to be set before anything is drawn on the page.
      cairo_pdf_surface_set_size(surface.get(), page.width * unit, page.height * unit);
      drawOn(surface.get(), page.draw, unit);
      cairo_surface_show_page(surface.get());
    }
    // Finishing writes out the rest of the PDF, so bytes is complete, and late errors show, only
    // after this.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
  }
  return bytes;
}

}  // namespace querval
