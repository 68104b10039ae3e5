#include "console/cell_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "console/cp437.h"

namespace querval {

namespace {

// Every glyph of code page 437 lies in the Basic Multilingual Plane, so its
// UTF-8 takes at most three bytes.
struct GlyphUtf8 {
  std::array<char, 3> bytes{};
  std::uint8_t length = 0;
};

constexpr GlyphUtf8 utf8Of(char32_t glyph) {
  GlyphUtf8 utf8;
  if (glyph < 0x80) {
    utf8.bytes = {static_cast<char>(glyph), 0, 0};
    utf8.length = 1;
  } else if (glyph < 0x800) {
    utf8.bytes = {static_cast<char>(0xC0 | (glyph >> 6)), static_cast<char>(0x80 | (glyph & 0x3F)), 0};
    utf8.length = 2;
  } else {
    utf8.bytes = {static_cast<char>(0xE0 | (glyph >> 12)), static_cast<char>(0x80 | ((glyph >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (glyph & 0x3F))};
    utf8.length = 3;
  }
  return utf8;
}

constexpr std::array<GlyphUtf8, 256> kGlyphsUtf8 = [] {
  std::array<GlyphUtf8, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = utf8Of(kCp437Glyphs[byte]);
  return table;
}();

}  // namespace

// Rows of trees are copied out for every sentence of a file, so each glyph
// is one copy of its three bytes from the table, kept as long as it is.
void appendShownText(std::string& out, std::span<const Cell> cells) {
  const std::size_t start = out.size();
  out.resize(start + 3 * cells.size());
  char* at = out.data() + start;
  for (const Cell cell : cells) {
    const GlyphUtf8& glyph = kGlyphsUtf8[cell.ch];
    std::memcpy(at, glyph.bytes.data(), glyph.bytes.size());
    at += glyph.length;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace querval
