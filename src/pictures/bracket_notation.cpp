/*
 * Writes a labelled tree as one line of nested brackets by appending to a single string in a
 * depth-first walk. Code page 437 text and UTF-8 text take separate paths that meet in one
 * escaping step, so both follow the same rules.
 */
#include "pictures/bracket_notation.h"

#include "console/cp437.h"

namespace querval {

namespace {

bool needsEscape(char32_t glyph) {
  return glyph == U'[' || glyph == U']' || glyph == U'\\' || glyph == U' ' || glyph == U'\u00A0';
}

void appendGlyphEscaped(std::string& out, char32_t glyph) {
  if (needsEscape(glyph)) out += '\\';
  appendUtf8(out, glyph);
}

// A byte that does not decode becomes U+FFFD and the loop moves on by one byte, so malformed input
// still comes to an end.
void appendWrittenEscaped(std::string& out, std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    appendGlyphEscaped(out, decoded ? decoded->ch : U'\uFFFD');
    at += decoded ? decoded->length : 1;
  }
}

// The written form is used only where the node also has a word: a root that carries the sentence
// as written but no word prints just its label and children.
void appendNode(std::string& out, const LabelNode& node) {
  out += '[';
  appendBracketEscaped(out, node.label);
  if (!node.word.empty()) {
    out += ' ';
    if (node.written.empty()) {
      appendBracketEscaped(out, node.word);
    } else {
      appendWrittenEscaped(out, node.written);
    }
  }
  for (const LabelNode* child : node.children) {
    out += ' ';
    appendNode(out, *child);
  }
  out += ']';
}

}  // namespace

void appendBracketEscaped(std::string& out, std::string_view cp437) {
  for (const char byte : cp437) {
    appendGlyphEscaped(out, kCp437Glyphs[static_cast<unsigned char>(byte)]);
  }
}

std::string labelledBrackets(const LabelNode& root) {
  std::string text;
  appendNode(text, root);
  return text;
}

}  // namespace querval
