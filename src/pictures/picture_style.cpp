/*
 * Decides the colours, outlines and text visibility of picture boxes from the style and each box's
 * screen attribute. The palette table drives both the lookup by name and the page colours. boxLook
 * combines these with the worksheet rule, and its tests run in order of precedence.
 */
#include "pictures/picture_style.h"

#include <array>

#include "console/screen.h"

namespace querval {
namespace {

// The sixteen PC text colours.
constexpr std::array<Rgb, 16> kPcColours = {{
    // clang-format off
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    // clang-format on
}};
constexpr Rgb kBlack = kPcColours[0];
constexpr Rgb kGrey = kPcColours[7];
constexpr Rgb kWhite = kPcColours[15];

Rgb foregroundOf(Attr attr) { return kPcColours[attr & 0x0F]; }
// Attribute 0x1F gives background 1, {0x00, 0x00, 0xAA}, and text colour 15, white. 0x9F gives the
// same, because the mask drops bit 7.
Rgb backgroundOf(Attr attr) { return kPcColours[(attr >> 4) & 0x07]; }  // bit 7 is blink

struct Palette {
  PictureColours colours;
  std::string_view name;
  PageLook page;
};

constexpr std::array<Palette, 3> kPalettes = {{
    {PictureColours::print, "print", {kWhite, kBlack}},
    {PictureColours::screen, "screen", {kBlack, kGrey}},
    {PictureColours::mono, "mono", {kWhite, kBlack}},
}};

}  // namespace

// The sentence and its words stay; every label and function is left for
// the pupil.
bool keptOnWorksheet(PictureTextKind kind) {
  // The switch has no default, so a compiler can warn when a new kind is not handled. The return
  // after it covers values outside the enumeration, which count as not kept.
  switch (kind) {
    case PictureTextKind::sentence:
    case PictureTextKind::word: return true;
    case PictureTextKind::phraseLabel:
    case PictureTextKind::wordLabel:
    case PictureTextKind::function:
    case PictureTextKind::caption: return false;
  }
  return false;
}

std::optional<PictureColours> pictureColoursNamed(std::string_view name) {
  for (const Palette& palette : kPalettes)
    if (palette.name == name) return palette.colours;
  return std::nullopt;
}

std::string hexColour(Rgb colour) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text = "#";
  // Each byte gives its high digit, then its low one: {0xAA, 0x55, 0x00} becomes "#AA5500".
  for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
    text += kDigits[part >> 4];
    text += kDigits[part & 0x0F];
  }
  return text;
}

PageLook pageLook(PictureColours colours) {
  for (const Palette& palette : kPalettes)
    if (palette.colours == colours) return palette.page;
  return kPalettes[0].page;
}

// The order of the tests matters. Captions come first, because keptOnWorksheet rejects them and
// they would turn into empty outlined boxes. The worksheet test precedes mono, because a mono
// worksheet would otherwise show its answers.
BoxLook boxLook(const PictureBox& box, const PictureStyle& style) {
  const PageLook page = pageLook(style.colours);
  if (box.kind == PictureTextKind::caption) return {page.background, page.lines, false, true};
  if (style.worksheet && !keptOnWorksheet(box.kind)) return {page.background, page.lines, true, false};
  if (style.colours == PictureColours::mono) return {kWhite, kBlack, true, true};
  return {backgroundOf(box.attr), foregroundOf(box.attr), false, true};
}

// y grows downwards: a box with top 10 and height 20 has its middle at 20, and the baseline lies
// 0.35 of the font size below that.
double textBaseline(const PictureBox& box) { return box.top + box.height / 2 + 0.35 * kPictureFontSize; }

}  // namespace querval
