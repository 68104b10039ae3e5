#include "pictures/bracket_notation.h"

#include "console/cp437.h"

namespace querval {

namespace {

bool needsEscape(char32_t glyph) {
  return glyph == U'[' || glyph == U']' || glyph == U'\\' || glyph == U' ' || glyph == U'\u00A0';
}

void appendNode(std::string& out, const LabelNode& node) {
  out += '[';
  appendBracketEscaped(out, node.label);
  if (!node.word.empty()) {
    out += ' ';
    appendBracketEscaped(out, node.word);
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
    const char32_t glyph = kCp437Glyphs[static_cast<unsigned char>(byte)];
    if (needsEscape(glyph)) out += '\\';
    appendUtf8(out, glyph);
  }
}

std::string labelledBrackets(const LabelNode& root) {
  std::string text;
  appendNode(text, root);
  return text;
}

}  // namespace querval
