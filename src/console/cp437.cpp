#include "console/cp437.h"

#include <algorithm>
#include <array>

namespace querval {

namespace {

struct NearestCharacter {
  char32_t ch;
  char nearest;
};

// The nearest characters that no decomposition gives: letters with a stroke
// or of their own (Ø, Ł, Œ), typographic quotes and dashes, the ellipsis.
constexpr std::array<NearestCharacter, 32> kNearestCharacters = {{
    // clang-format off
    {U'Ð', 'D'}, {U'ð', 'd'}, {U'Ø', 'O'}, {U'ø', 'o'}, {U'Đ', 'D'}, {U'đ', 'd'}, {U'Ħ', 'H'}, {U'ħ', 'h'},
    {U'ı', 'i'}, {U'ĸ', 'k'}, {U'Ł', 'L'}, {U'ł', 'l'}, {U'Ŋ', 'N'}, {U'ŋ', 'n'}, {U'Œ', 'O'}, {U'œ', 'o'},
    {U'Ŧ', 'T'}, {U'ŧ', 't'},
    {U'‘', '\''}, {U'’', '\''}, {U'‚', '\''}, {U'“', '"'}, {U'”', '"'}, {U'„', '"'},
    {U'‐', '-'}, {U'‑', '-'}, {U'‒', '-'}, {U'–', '-'}, {U'—', '-'}, {U'―', '-'}, {U'−', '-'},
    {U'…', '.'},
    // clang-format on
}};

bool isControl(char32_t ch) { return ch < 0x20 || ch == 0x7F; }

bool isCapital(char32_t ch) { return ch >= U'A' && ch <= U'Z'; }

// The lower-case accented letters of the code page that a word in capitals
// writes for its capitals (it has É alone among them).
bool standsForCapital(char32_t ch) {
  return ch == U'á' || ch == U'é' || ch == U'í' || ch == U'ó' || ch == U'ú' || ch == U'ü' || ch == U'ñ';
}

// Puts a run of letters in capitals when all its other letters are.
void capitaliseWord(std::span<char32_t> word) {
  // At least one plain capital is required, so "é" alone stays small, and so does an empty run,
  // for which all_of is true. In "NúCL" the other letters are capitals, so ú becomes Ú.
  const bool capitals =
      std::all_of(word.begin(), word.end(), [](char32_t ch) { return isCapital(ch) || standsForCapital(ch); }) &&
      std::any_of(word.begin(), word.end(), isCapital);
  if (capitals) std::transform(word.begin(), word.end(), word.begin(), upperCase);
}

}  // namespace

std::optional<unsigned char> nearestCp437(char32_t ch) {
  if (const auto byte = toCp437(ch)) return *byte;
  // Marks may come off in several steps, so the first base that has a byte wins; a base that is a
  // control code is passed over. The table below is searched for the original character, not for
  // its bases.
  for (auto base = baseCharacter(ch); base; base = baseCharacter(*base))
    if (const auto byte = toCp437(*base); byte && *byte >= 0x20) return *byte;
  for (const NearestCharacter& nearest : kNearestCharacters)
    if (nearest.ch == ch) return static_cast<unsigned char>(nearest.nearest);
  return std::nullopt;
}

std::string cp437Form(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto character = characterAt(utf8, at);
    const auto byte = character ? nearestCp437(character->ch) : std::nullopt;
    out += static_cast<char>(byte ? *byte : kNoCp437Form);
    // A byte that does not decode is stepped over alone, so each such byte gives its own "■".
    at += character ? character->length : 1;
  }
  return out;
}

std::string cp437ToUtf8(std::string_view cp437, bool keepLineFeeds) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    // Without keepLineFeeds a line feed shows as its glyph, "◙".
    if (byte == '\n' && keepLineFeeds) out += '\n';
    else appendUtf8(out, kCp437Glyphs[byte]);
  }
  return out;
}

void useReaderCapitals(std::span<char32_t> glyphs) {
  auto word = glyphs.begin();
  // The pass at the end closes the last word and returns before the iterator can move further.
  // Neighbouring separators give empty words, which stay as they are.
  for (auto at = glyphs.begin();; ++at) {
    if (at != glyphs.end() && isLetterCharacter(*at)) continue;
    capitaliseWord({word, at});
    if (at == glyphs.end()) return;
    word = at + 1;
  }
}

std::string readerText(std::string_view cp437) {
  std::u32string glyphs;
  glyphs.reserve(cp437.size());
  // Glyphs come first because the code page has no byte for capitals such as Ú. A line feed
  // becomes "◙" here too.
  for (const char byte : cp437) glyphs += kCp437Glyphs[static_cast<unsigned char>(byte)];
  useReaderCapitals(glyphs);
  std::string out;
  out.reserve(cp437.size());
  for (const char32_t glyph : glyphs) appendUtf8(out, glyph);
  return out;
}

char32_t controlGlyph(char32_t ch) {
  // The test keeps the index within the table: 0x7F gives "⌂", and 0 gives a space.
  if (isControl(ch)) return kCp437Glyphs[ch];
  if (ch >= 0x80 && ch <= 0x9F) return U'\uFFFD';
  return ch;
}

std::string withControlGlyphs(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto character = characterAt(utf8, at);
    const char32_t shown = character ? controlGlyph(character->ch) : U'\uFFFD';
    // Unchanged characters keep their original bytes. Line feeds and tabs are controls as well, so
    // the result is a single line.
    if (character && shown == character->ch) out.append(utf8, at, character->length);
    else appendUtf8(out, shown);
    at += character ? character->length : 1;
  }
  return out;
}

std::string shownName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are not controls here, so multi-byte characters pass whole, and so do
    // bytes that are not UTF-8.
    if (isControl(byte)) appendUtf8(out, controlGlyph(byte));
    else out += c;
  }
  return out;
}

}  // namespace querval
