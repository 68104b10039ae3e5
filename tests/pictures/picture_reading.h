// The tree pictures read back as their readers see them: a PNG's pixels
// through cairo, a PDF's texts through pdftotext, an SVG's texts through
// xmllint, and the WCAG contrast of two colours.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/picture_style.h"
#include "support/shell_command.h"
#include "support/temporary_folder.h"

namespace querval::test_support {

// A PNG decoded by cairo; no pixels when it is no PNG.
class PngPixels {
 public:
  explicit PngPixels(const std::string& png) {
    struct Reading {
      const std::string& bytes;
      std::size_t at = 0;
    } reading{png};
    const auto read = [](void* closure, unsigned char* data, unsigned int length) {
      auto& from = *static_cast<Reading*>(closure);
      if (from.bytes.size() - from.at < length) return CAIRO_STATUS_READ_ERROR;
      std::memcpy(data, from.bytes.data() + from.at, length);
      from.at += length;
      return CAIRO_STATUS_SUCCESS;
    };
    surface_.reset(cairo_image_surface_create_from_png_stream(read, &reading));
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) return;
    cairo_surface_flush(surface_.get());
    width_ = cairo_image_surface_get_width(surface_.get());
    height_ = cairo_image_surface_get_height(surface_.get());
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // The colour at a pixel (the image is opaque).
  Rgb at(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, 4);
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
  }
  // The pixel under a point of the layout drawn at this scale.
  Rgb atUnits(double x, double y, double scale) const {
    return at(static_cast<int>(x * scale), static_cast<int>(y * scale));
  }
  int count(bool (*matches)(Rgb)) const {
    int found = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) found += matches(at(x, y));
    return found;
  }

 private:
  struct Release {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  std::unique_ptr<cairo_surface_t, Release> surface_;
  int width_ = 0, height_ = 0;
};

// The words of a text, split at blanks and line ends.
inline std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The same words in sorted order, to compare what a PDF holds with what it
// should hold whatever order its reader gives them in.
inline std::vector<std::string> sortedWordsOf(const std::vector<std::string>& texts) {
  std::vector<std::string> words;
  for (const std::string& text : texts)
    for (std::string& word : wordsOf(text)) words.push_back(std::move(word));
  std::sort(words.begin(), words.end());
  return words;
}

// What pdftotext reads in a PDF file of the folder, or "pdftotext failed".
inline std::string pdfText(const TemporaryFolder& folder, const std::string& name) {
  const int status = shellStatus("pdftotext -enc UTF-8 " + shellQuoted(folder.file(name)) + " " +
                                 shellQuoted(folder.file(name + ".txt")));
  return status == 0 ? folder.read(name + ".txt") : "pdftotext failed";
}

// xmllint writes the text nodes it finds as XML again.
inline std::string withoutMarkupEscapes(std::string text) {
  for (const auto& [entity, ch] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string_view(entity).size(), ch);
  }
  return text;
}

inline double relativeLuminance(Rgb colour) {
  const auto linear = [](std::uint8_t part) {
    const double c = part / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// The WCAG contrast ratio, from 1 to 21.
inline double contrastRatio(Rgb a, Rgb b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace querval::test_support
