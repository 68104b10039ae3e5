// Code page 437: the byte encoding of the screen and of the program's own
// files (the vocabulary, the knowledge file, the tutorial and the help). The
// rest of the program holds text as UTF-8 (system/unicode_text.h); this
// header is where the two meet.
//
//  - kCp437Glyphs gives the character a byte shows as on the PC screen
//    (including the glyphs of the control bytes, such as 0x01 "☺").
//  - toCp437() maps one Unicode character to its byte; nearestCp437() and
//    cp437Form() also fold a character the code page lacks to its nearest.
//  - cp437ToUtf8() and readerText() turn cp437 back into UTF-8: the screen's
//    glyphs, or a text as a reader outside the screen expects it.
//  - withControlGlyphs() is the one mapping of control characters for every
//    text that leaves the program.
//  - The literal "NúCL"_cp437 turns a UTF-8 literal into cp437 bytes at
//    compile time; a character that cp437 lacks is a compile error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "system/unicode_text.h"

namespace querval {

inline constexpr char32_t kCp437Glyphs[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The byte for a Unicode character: ASCII stands for itself (control codes
// included); the rest is looked up among the bytes 0x80 to 0xFF.
constexpr std::optional<std::uint8_t> toCp437(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  for (int byte = 0x80; byte < 0x100; ++byte)
    if (kCp437Glyphs[byte] == ch) return static_cast<std::uint8_t>(byte);
  return std::nullopt;
}

// A byte that continues a UTF-8 character (10xxxxxx).
constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length in bytes of the UTF-8 character that this byte starts: 1 for
// ASCII, 2 to 4, or 0 for a byte that starts none (a continuation byte,
// 0xC0, 0xC1, 0xF5 to 0xFF).
constexpr std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// decodeUtf8() is characterAt() for constant expressions (the literal below
// and the key tables); at run time the library's characterAt() decodes.
constexpr std::optional<Utf8Character> decodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = utf8Length(lead);
  if (length == 0) return std::nullopt;
  if (length == 1) return Utf8Character{lead, 1};
  constexpr char32_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t ch = lead & kLeadBits[length];
  const char32_t least = kLeast[length];
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (!isUtf8Continuation(byte)) return std::nullopt;
    ch = (ch << 6) | (byte & 0x3F);
  }
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  return Utf8Character{ch, length};
}

// The byte for the character or for its nearest one in code page 437: a
// letter without its accent or mark (Á → A, ã → a, Ł → L), a typographic
// quote as a plain one (“ ” → ", ‘ ’ → '), a dash as a hyphen, "…" as ".";
// nothing for any other character the code page lacks.
std::optional<unsigned char> nearestCp437(char32_t ch);

// What stands for a character that has no nearest one: "■", a symbol.
inline constexpr unsigned char kNoCp437Form = 0xFE;

// The UTF-8 text in code page 437, each character by nearestCp437(), "■"
// where it has no form (or a byte is not UTF-8).
std::string cp437Form(std::string_view utf8);

// The UTF-8 form of a cp437 text as it shows on screen (control bytes other
// than the line feed show as their glyphs).
std::string cp437ToUtf8(std::string_view cp437, bool keepLineFeeds = true);

// A cp437 text of the program's own (a label, a message) as a reader
// outside the screen expects it: in UTF-8, and a word written in capitals
// with its accented capitals, which the code page lacks ("NúCL" is "NÚCL",
// "SINTáCTICAMENTE" is "SINTÁCTICAMENTE").
std::string readerText(std::string_view cp437);

// The glyphs of a cp437 text of the program's own, as readerText() gives
// them.
void useReaderCapitals(std::span<char32_t> glyphs);

// The glyph that stands for a control character (U+0000 to U+001F, U+007F)
// wherever text leaves the program, as on the screen ("☺" for U+0001, "♪"
// for a carriage return, "←" for ESC); U+FFFD for a C1 control (U+0080 to
// U+009F), which some terminals obey; any other character is itself.
char32_t controlGlyph(char32_t ch);

// The UTF-8 text with every character by controlGlyph(), and each byte that
// is not UTF-8 as U+FFFD: safe to write to a terminal or into any file
// format.
std::string withControlGlyphs(std::string_view utf8);

// A name from the system (a file name) as messages show it: its control
// bytes as their glyphs, as in a sentence, and every other byte as it is, so
// that a UTF-8 name reads as typed.
std::string shownName(std::string_view name);

namespace detail {

template <std::size_t N>
struct Cp437Bytes {
  char bytes[N + 1]{};
  std::size_t length = 0;
};

template <char... Utf8>
consteval Cp437Bytes<sizeof...(Utf8)> convertLiteral() {
  constexpr char utf8[] = {Utf8..., '\0'};
  const std::string_view text(utf8, sizeof...(Utf8));
  Cp437Bytes<sizeof...(Utf8)> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto decoded = decodeUtf8(text, i);
    if (!decoded) throw "literal not in UTF-8";
    const auto byte = toCp437(decoded->ch);
    if (!byte) throw "character not in code page 437";
    out.bytes[out.length++] = static_cast<char>(*byte);
    i += decoded->length;
  }
  return out;
}

template <char... Utf8>
inline constexpr auto kCp437Literal = convertLiteral<Utf8...>();

}  // namespace detail

// "Análisis"_cp437 is the std::string_view of the cp437 bytes of the text.
//
// The operator takes the literal's bytes as a pack of characters (a form
// that g++ and clang both offer) rather than as one object of class type:
// clang 14 crashes when it prints an expression that holds a literal of the
// class-typed form, which it does while explaining why an initialiser such
// as std::string s("..."_cp437) is not a constant.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif
template <typename Char, Char... Utf8>
constexpr std::string_view operator""_cp437() {
  return {detail::kCp437Literal<Utf8...>.bytes, detail::kCp437Literal<Utf8...>.length};
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}  // namespace querval
