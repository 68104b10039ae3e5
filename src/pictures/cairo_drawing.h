// The PNG and PDF files that cairo draws, whatever they show: a drawing
// function called on a context scaled to the picture's units, a PNG of
// every unit times the scale (at most 32767 pixels a side: a larger picture
// is drawn smaller), a PDF of pages at 96 units to the inch, titled and
// dated alike for every picture of a run (pdf_date.h). Only the cairo
// module uses it.
#pragma once

#include <cairo.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_style.h"

namespace querval {

using CairoDrawing = std::function<void(cairo_t*)>;

// The font of every picture's texts.
inline constexpr const char* kCairoFontFamily = "DejaVu Sans Mono";

// The bytes of a PNG of a picture `width` by `height` units.
std::string cairoPng(double width, double height, double scale, const CairoDrawing& draw);

struct CairoPage {
  double width, height;  // in units
  CairoDrawing draw;
};

// The bytes of a PDF of these pages, each `scale` times its size.
std::string cairoPdf(std::span<const CairoPage> pages, std::string_view title, double scale);

void setCairoColour(cairo_t* cr, Rgb colour);

}  // namespace querval
