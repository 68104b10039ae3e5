/*
 * Turns a labelled tree into one line of nested brackets by appending to a single string, depth
 * first. Each node writes its label, then its word if it has one, then its children, with labels
 * and words passing through the same escaping.
 */
#include "syntax/bracket_notation.h"

#include "console/cp437.h"
#include "system/unicode_text.h"

namespace querval {

namespace {

bool needsEscape(char32_t ch) { return ch == U'[' || ch == U']' || ch == U'\\' || ch == U' ' || ch == U'\u00A0'; }

void appendNode(std::string& out, const LabelNode& node, LabelForm labels) {
  out += '[';
  appendBracketText(out, labels == LabelForm::reader ? readerText(node.label) : cp437ToUtf8(node.label, false));
  if (!node.word.empty()) {
    out += ' ';
    appendBracketText(out, node.written.empty() ? cp437ToUtf8(node.word, false) : node.written);
  }
  for (const LabelNode* child : node.children) {
    out += ' ';
    appendNode(out, *child, labels);
  }
  out += ']';
}

}  // namespace

void appendBracketText(std::string& out, std::string_view utf8) {
  // Glyphs are substituted before escaping, so the test below sees the characters that are really
  // written.
  const std::string shown = withControlGlyphs(utf8);
  for (std::size_t at = 0; at < shown.size();) {
    // Stepping by whole characters keeps a multi-byte one intact and lets U+00A0 be recognised;
    // "a]b" comes out as "a\]b".
    const auto character = characterAt(shown, at);
    if (needsEscape(character->ch)) out += '\\';
    out.append(shown, at, character->length);
    at += character->length;
  }
}

std::string labelledBrackets(const LabelNode& root, LabelForm labels) {
  std::string text;
  appendNode(text, root, labels);
  return text;
}

}  // namespace querval
