/*
 * Converts cp437 bytes, system names and UTF-8 text to UTF-8 for display, each building its output
 * through appendUtf8 and taking glyphs from kCp437Glyphs.
 */
#include "console/cp437.h"

namespace querval {

// The value's size picks one to four bytes: U+2302 takes the third branch and becomes E2 8C 82.
void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view cp437, bool keepLineFeeds) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    // Where char is signed, bytes from 0x80 up would otherwise be negative table indexes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n' && keepLineFeeds) out += '\n';
    else appendUtf8(out, kCp437Glyphs[byte]);
  }
  return out;
}

std::string shownName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up may belong to a multi-byte UTF-8 character, so they must pass unchanged.
    if (byte < 0x20 || byte == 0x7F) appendUtf8(out, kCp437Glyphs[byte]);
    else out += c;
  }
  return out;
}

std::string utf8AsGlyphs(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    const auto byte = decoded ? toCp437(decoded->ch) : std::nullopt;
    appendUtf8(out, byte ? kCp437Glyphs[*byte] : decoded ? decoded->ch : U'\uFFFD');
    // A bad byte advances by one, so decoding resumes right after it.
    at += decoded ? decoded->length : 1;
  }
  return out;
}

}  // namespace querval
