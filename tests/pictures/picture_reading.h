// The tree pictures read back as their readers see them: a PNG's pixels
// through cairo, a PDF's texts through pdftotext, an SVG's texts through
// xmllint and its colours, the WCAG contrast of two colours, and what a
// worksheet keeps.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "pictures/picture_style.h"
#include "pictures/tree_layout.h"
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

inline Rgb fromHex(const std::string& hex) {
  // clang-format off
  const auto part = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16)); };
  return {part(1), part(3), part(5)};
  // clang-format on
}

// Every box of an SVG with its text: the box's fill and the text's fill.
struct ColouredText {
  Rgb box, text;
};
inline std::vector<ColouredText> textsOnBoxes(const std::string& svg) {
  const std::regex pair("<rect [^>]*fill=\"(#[0-9A-F]{6})\"[^>]*/><text [^>]*fill=\"(#[0-9A-F]{6})\">");
  std::vector<ColouredText> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pair); it != std::sregex_iterator(); ++it)
    found.push_back({fromHex((*it)[1]), fromHex((*it)[2])});
  return found;
}

inline std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

inline bool isGrey(Rgb colour) { return colour.red == colour.green && colour.green == colour.blue; }
inline bool isNotGrey(Rgb colour) { return !isGrey(colour); }

// Whether a worksheet keeps the text of a box: the sentence and the words.
inline bool keepsItsText(const PictureBox& box) {
  return box.kind == PictureTextKind::sentence || box.kind == PictureTextKind::word;
}

// The texts a worksheet keeps, in the tree's order.
inline std::vector<std::string> keptTexts(const TreeLayout& layout) {
  std::vector<std::string> texts;
  for (const PictureBox& box : layout.boxes)
    if (keepsItsText(box)) texts.push_back(box.shownText());
  return texts;
}

// Whether a line runs through the point of a PNG drawn at scale 2: a dark
// pixel within a pixel of it.
inline bool darkNear(const PngPixels& png, double x, double y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (png.at(static_cast<int>(x * 2) + dx, static_cast<int>(y * 2) + dy).red < 0x40) return true;
  return false;
}

// Every box of a PNG worksheet drawn at scale 2 whose text is not kept:
// nothing written inside, its outline drawn.
inline void expectEmptyOutlinedBoxes(const PngPixels& png, const TreeLayout& layout) {
  const Rgb white{0xFF, 0xFF, 0xFF};
  for (const PictureBox& box : layout.boxes) {
    if (keepsItsText(box)) continue;
    for (double x = box.left + 2; x < box.right() - 2; x += 0.5)
      for (double y = box.top + 2; y < box.bottom() - 2; y += 0.5) ASSERT_EQ(png.atUnits(x, y, 2), white) << box.text;
    EXPECT_TRUE(darkNear(png, box.left, box.top + box.height / 2)) << box.text << ": its outline";
    EXPECT_TRUE(darkNear(png, box.right(), box.top + box.height / 2)) << box.text;
    EXPECT_TRUE(darkNear(png, box.centre(), box.top)) << box.text;
    EXPECT_TRUE(darkNear(png, box.centre(), box.bottom())) << box.text;
  }
}

// A LaTeX worksheet compiled by pdflatex in the folder: its PDF shows the
// texts a worksheet keeps and no other. TeX's fonts compose accents and
// change a few glyphs: the words of letters alone are looked for, and no
// other text may be anywhere.
inline void expectLatexWorksheetShowsOnlyWhatItKeeps(const TemporaryFolder& folder, const std::string& document,
                                                     const TreeLayout& layout) {
  folder.write("worksheet.tex", document);
  ASSERT_EQ(
      shellStatus("cd " + shellQuoted(folder.path()) +
                  " && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape worksheet.tex >log 2>&1"),
      0)
      << folder.read("log");
  const std::vector<std::string> words = wordsOf(pdfText(folder, "worksheet.pdf"));
  const auto lettersOnly = [](const std::string& word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  for (const std::string& word : sortedWordsOf(keptTexts(layout))) {
    if (!lettersOnly(word)) continue;
    EXPECT_NE(std::count(words.begin(), words.end(), word), 0) << word;
  }
  for (const PictureBox& box : layout.boxes) {
    if (keepsItsText(box)) continue;
    EXPECT_EQ(std::count(words.begin(), words.end(), box.shownText()), 0) << box.text;
  }
}

}  // namespace querval::test_support
