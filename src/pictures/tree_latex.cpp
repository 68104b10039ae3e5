#include "pictures/tree_latex.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"

namespace querval {
namespace {

struct TexSpecial {
  char ch;
  std::string_view written;
};

// Commands that every font encoding has; the straight double quote has none
// outside T1, so it is written as a closing quote.
constexpr std::array<TexSpecial, 14> kTexSpecials = {{
    {'\\', "\\textbackslash{}"},
    {'{', "\\{"},
    {'}', "\\}"},
    {'#', "\\#"},
    {'$', "\\$"},
    {'%', "\\%"},
    {'&', "\\&"},
    {'_', "\\_"},
    {'~', "\\textasciitilde{}"},
    {'^', "\\textasciicircum{}"},
    {'<', "\\textless{}"},
    {'>', "\\textgreater{}"},
    {'|', "\\textbar{}"},
    {'"', "\\textquotedblright{}"},
}};

// A node's text in braces, from code page 437 or, when given, as written.
std::string braced(std::string_view cp437, std::string_view written = {}) {
  std::string text = "{";
  text += texEscaped(written.empty() ? cp437ToUtf8(cp437, false) : std::string(written));
  return text + "}";
}

// One node a line, each level indented by two more blanks; a word under its
// label stays on the label's line: "[{MODIF} [{mi}]]".
void appendNode(std::string& out, const LabelNode& node, std::string_view text, int depth) {
  out.append(2 * static_cast<std::size_t>(depth), ' ');
  out += '[';
  out += depth == 0 ? braced(text, node.written) : braced(text);
  if (!node.word.empty()) {
    out += " [";
    out += braced(node.word, node.written);
    out += ']';
  }
  for (const LabelNode* child : node.children) {
    out += "\n";
    appendNode(out, *child, child->label, depth + 1);
  }
  out += "]";
}

}  // namespace

std::string texEscaped(std::string_view utf8) {
  std::string text;
  for (const char ch : utf8) {
    const auto special =
        std::find_if(kTexSpecials.begin(), kTexSpecials.end(), [ch](const TexSpecial& known) { return known.ch == ch; });
    if (special == kTexSpecials.end()) {
      text += ch;
    } else {
      text += special->written;
    }
  }
  return text;
}

std::string treeLatex(const LabelNode& root, std::string_view sentence) {
  std::string out = "% ";
  out += root.written.empty() ? cp437ToUtf8(sentence, false) : std::string(root.written);
  out += "\n\\begin{forest}\n";
  appendNode(out, root, sentence, 0);
  return out + "\n\\end{forest}\n";
}

std::string treeLatexDocument(const LabelNode& root, std::string_view sentence) {
  std::string document =
      "\\documentclass[border=5mm]{standalone}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage{forest}\n"
      "\\begin{document}\n";
  document += treeLatex(root, sentence);
  return document + "\\end{document}\n";
}

}  // namespace querval
