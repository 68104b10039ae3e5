/*
 * Puts libunistring's calls on bytes and lengths behind functions that take string views and
 * char32_t. The conversions of whole texts share converted(), which takes over the memory that the
 * library allocates; the other functions ask about a text or a single character and translate the
 * library's failure codes into an empty optional, a fallback or no output.
 */
#include "system/unicode_text.h"

#include <unicase.h>
#include <unictype.h>
#include <uninorm.h>
#include <unistr.h>
#include <uniwidth.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace querval {

namespace {

const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

bool isAscii(std::string_view text) {
  // Without the cast, a byte from 0x80 up would be negative where char is signed, and would pass
  // as ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text a libunistring conversion gives back in memory of its own
// (malloc'd); the original when the conversion fails.
using Conversion = std::uint8_t* (*)(const std::uint8_t*, std::size_t, std::size_t*);

// The pointer releases the library's block with free, which malloc'd memory needs, even if
// building the string throws.
std::string converted(std::string_view utf8, Conversion convert) {
  std::size_t length = 0;
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> out(convert(bytesOf(utf8), utf8.size(), &length),
                                                                &std::free);
  if (!out) return std::string(utf8);
  return std::string(reinterpret_cast<const char*>(out.get()), length);
}

}  // namespace

// The position must be below the text's size, since the subtraction that gives the bytes left is
// unsigned.
std::optional<Utf8Character> characterAt(std::string_view utf8, std::size_t at) {
  ucs4_t ch = 0;
  const int length = u8_mbtoucr(&ch, bytesOf(utf8) + at, utf8.size() - at);
  if (length <= 0) return std::nullopt;
  return Utf8Character{static_cast<char32_t>(ch), static_cast<std::size_t>(length)};
}

// u8_check returns the first invalid unit, so null means that there is none.
bool isUtf8(std::string_view text) { return u8_check(bytesOf(text), text.size()) == nullptr; }

std::size_t characterCount(std::string_view utf8) { return u8_mbsnlen(bytesOf(utf8), utf8.size()); }

void appendUtf8(std::string& out, char32_t ch) {
  std::uint8_t bytes[6];
  const int length = u8_uctomb(bytes, ch, sizeof bytes);
  // The length is negative for a value that is no Unicode character, such as a surrogate; nothing
  // is appended then.
  if (length > 0) out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// Most lines are plain ASCII, which every normal form leaves as it is.
std::string composedText(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  return converted(utf8, [](const std::uint8_t* s, std::size_t n, std::size_t* length) {
    return u8_normalize(UNINORM_NFC, s, n, nullptr, length);
  });
}

// One character in, one out: "ß" has no single capital here and stays as it is, while
// upperCaseText makes it "SS".
char32_t lowerCase(char32_t ch) { return uc_tolower(ch); }
char32_t upperCase(char32_t ch) { return uc_toupper(ch); }

// The null language asks for case rules tied to no locale, and the result is composed again to
// form C.
std::string lowerCaseText(std::string_view utf8) {
  return converted(utf8, [](const std::uint8_t* s, std::size_t n, std::size_t* length) {
    return u8_tolower(s, n, nullptr, UNINORM_NFC, nullptr, length);
  });
}

std::string upperCaseText(std::string_view utf8) {
  return converted(utf8, [](const std::uint8_t* s, std::size_t n, std::size_t* length) {
    return u8_toupper(s, n, nullptr, UNINORM_NFC, nullptr, length);
  });
}

std::size_t displayWidth(std::string_view utf8) {
  const int width = u8_width(bytesOf(utf8), utf8.size(), "UTF-8");
  return width < 0 ? utf8.size() : static_cast<std::size_t>(width);
}

// Some letters with a mark have no composed form, so text in form C can still hold combining
// marks.
bool isLetterCharacter(char32_t ch) { return uc_is_alpha(ch) || uc_is_property_combining(ch); }

// Takes one step only: "ǻ" gives "å", and a second call gives "a". The base comes first among the
// parts.
std::optional<char32_t> baseCharacter(char32_t ch) {
  ucs4_t parts[UC_DECOMPOSITION_MAX_LENGTH];
  int tag = 0;
  // The compatibility decompositions too: "ŀ" is "l" with a middle dot.
  if (uc_decomposition(ch, &tag, parts) <= 0 || parts[0] == ch) return std::nullopt;
  return static_cast<char32_t>(parts[0]);
}

}  // namespace querval
