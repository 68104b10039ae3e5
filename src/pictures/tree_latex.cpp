#include "pictures/tree_latex.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"
#include "pictures/picture_style.h"
#include "pictures/tree_layout.h"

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

// The glyphs of code page 437 that pdflatex's UTF-8 input cannot set with
// the packages of the standalone document (amssymb for the symbols,
// pmboxdraw for box drawing and shades, textcomp for the rest), as what it
// can: a text command, or a symbol in maths mode where no text font has it.
// Every other character is written as itself.
struct GlyphCommand {
  unsigned char byte;
  std::string_view written;
};

constexpr std::array<GlyphCommand, 62> kGlyphCommands = {{
    {0x00, " "},
    {0x01, "\\ensuremath{\\odot}"},
    {0x02, "\\ensuremath{\\bullet}"},
    {0x03, "\\ensuremath{\\heartsuit}"},
    {0x04, "\\ensuremath{\\diamondsuit}"},
    {0x05, "\\ensuremath{\\clubsuit}"},
    {0x06, "\\ensuremath{\\spadesuit}"},
    {0x07, "\\textbullet{}"},
    {0x08, "\\ensuremath{\\blacksquare}"},
    {0x09, "\\ensuremath{\\circ}"},
    {0x0A, "\\ensuremath{\\boxdot}"},
    {0x0B, "\\ensuremath{\\circ\\!\\nearrow}"},
    {0x0C, "\\ensuremath{\\underset{+}{\\circ}}"},
    {0x0D, "\\textmusicalnote{}"},
    {0x0E, "\\textmusicalnote\\textmusicalnote{}"},
    {0x0F, "\\ensuremath{\\circledast}"},
    {0x10, "\\ensuremath{\\blacktriangleright}"},
    {0x11, "\\ensuremath{\\blacktriangleleft}"},
    {0x12, "\\ensuremath{\\updownarrow}"},
    {0x13, "!!"},
    {0x14, "\\P{}"},
    {0x15, "\\S{}"},
    {0x16, "\\rule[.3ex]{.8em}{.5ex}"},
    {0x17, "\\ensuremath{\\underline{\\updownarrow}}"},
    {0x18, "\\ensuremath{\\uparrow}"},
    {0x19, "\\ensuremath{\\downarrow}"},
    {0x1A, "\\ensuremath{\\rightarrow}"},
    {0x1B, "\\ensuremath{\\leftarrow}"},
    {0x1C, "\\ensuremath{\\llcorner}"},
    {0x1D, "\\ensuremath{\\leftrightarrow}"},
    {0x1E, "\\ensuremath{\\blacktriangle}"},
    {0x1F, "\\ensuremath{\\blacktriangledown}"},
    {0x7F, "\\ensuremath{\\vartriangle}"},
    {0x9E, "Pts"},
    {0x9F, "\\textflorin{}"},
    {0xA9, "\\ensuremath{\\ulcorner}"},
    {0xAE, "\\ensuremath{\\ll}"},
    {0xAF, "\\ensuremath{\\gg}"},
    {0xE0, "\\ensuremath{\\alpha}"},
    {0xE2, "\\ensuremath{\\Gamma}"},
    {0xE3, "\\ensuremath{\\pi}"},
    {0xE4, "\\ensuremath{\\Sigma}"},
    {0xE5, "\\ensuremath{\\sigma}"},
    {0xE7, "\\ensuremath{\\tau}"},
    {0xE8, "\\ensuremath{\\Phi}"},
    {0xE9, "\\ensuremath{\\Theta}"},
    {0xEA, "\\ensuremath{\\Omega}"},
    {0xEB, "\\ensuremath{\\delta}"},
    {0xEC, "\\ensuremath{\\infty}"},
    {0xED, "\\ensuremath{\\phi}"},
    {0xEE, "\\ensuremath{\\varepsilon}"},
    {0xEF, "\\ensuremath{\\cap}"},
    {0xF0, "\\ensuremath{\\equiv}"},
    {0xF2, "\\ensuremath{\\geq}"},
    {0xF3, "\\ensuremath{\\leq}"},
    {0xF4, "\\ensuremath{\\int}"},
    {0xF5, "\\ensuremath{\\int}"},
    {0xF7, "\\ensuremath{\\approx}"},
    {0xF9, "\\ensuremath{\\cdot}"},
    {0xFB, "\\ensuremath{\\surd}"},
    {0xFC, "\\ensuremath{^n}"},
    {0xFE, "\\ensuremath{\\blacksquare}"},
}};

// A text as the pictures show it as LaTeX source.
std::string latexText(std::string_view shown) {
  std::string text;
  for (std::size_t at = 0; at < shown.size();) {
    const auto character = characterAt(shown, at);
    const auto command = std::find_if(kGlyphCommands.begin(), kGlyphCommands.end(), [&](const GlyphCommand& known) {
      return kCp437Glyphs[known.byte] == character->ch;
    });
    if (command != kGlyphCommands.end() && character->ch != U' ') text += command->written;
    else text += texEscaped(shown.substr(at, character->length));
    at += character->length;
  }
  return text;
}

// A node's text in braces, from code page 437 or, when given, as written.
std::string braced(std::string_view cp437, std::string_view written = {}) {
  std::string text = "{";
  text += latexText(shownText(cp437, written));
  return text + "}";
}

// The room a worksheet leaves for any label, whatever label it hides.
constexpr std::string_view kBlankLabel = "\\makebox[3.6em]{\\strut}";

// One line of a node's text; on a worksheet, unless it is kept there, an
// empty space as wide as every other.
std::string lineText(std::string_view cp437, PictureTextKind kind, bool worksheet) {
  if (worksheet && !keptOnWorksheet(kind)) return std::string(kBlankLabel);
  return latexText(readerText(cp437));
}

// A label, with its function (if it has one) over it on a line of its own:
// "{Suj\\SN}, align=center". On a worksheet the label's box is framed, and
// a rule divides the function's part from the label's.
std::string labelText(const LabelNode& node, std::string_view text, bool worksheet) {
  const PictureTextKind kind = node.word.empty() ? PictureTextKind::phraseLabel : PictureTextKind::wordLabel;
  std::string out = "{";
  if (!node.function.empty())
    out += lineText(node.function, PictureTextKind::function, worksheet) + (worksheet ? "\\\\\\hline " : "\\\\");
  out += lineText(text, kind, worksheet) + "}";
  if (!node.function.empty()) out += ", align=center";
  if (worksheet && !keptOnWorksheet(kind)) out += ", draw";
  return out;
}

// One node a line, each level indented by two more blanks; a word under its
// label stays on the label's line: "[{MODIF} [{mi}]]". The root's text is
// the sentence, which a worksheet keeps, as it keeps the words.
void appendNode(std::string& out, const LabelNode& node, std::string_view text, int depth, bool worksheet) {
  out.append(2 * static_cast<std::size_t>(depth), ' ');
  out += '[';
  out += depth == 0 ? braced(text, node.written) : labelText(node, text, worksheet);
  if (!node.word.empty()) {
    out += " [";
    out += braced(node.word, node.written);
    out += ']';
  }
  for (const LabelNode* child : node.children) {
    out += "\n";
    appendNode(out, *child, child->label, depth + 1, worksheet);
  }
  out += "]";
}

}  // namespace

std::string texEscaped(std::string_view utf8) {
  std::string text;
  for (const char ch : utf8) {
    const auto special = std::find_if(kTexSpecials.begin(), kTexSpecials.end(),
                                      [ch](const TexSpecial& known) { return known.ch == ch; });
    if (special == kTexSpecials.end()) {
      text += ch;
    } else {
      text += special->written;
    }
  }
  return text;
}

std::string treeLatex(const LabelNode& root, std::string_view sentence, bool worksheet,
                      std::span<const std::string> caption) {
  std::string out = "% ";
  out += shownText(sentence, root.written);
  out += "\n";
  if (!caption.empty()) out += "\\begin{tabular}{@{}l@{}}\n";
  out += "\\begin{forest}\n";
  appendNode(out, root, sentence, 0, worksheet);
  out += "\n\\end{forest}\n";
  if (caption.empty()) return out;
  for (const std::string& line : caption) out += "\\\\ " + latexText(line) + "\n";
  return out + "\\end{tabular}\n";
}

std::string treeLatexDocument(const LabelNode& root, std::string_view sentence, bool worksheet,
                              std::span<const std::string> caption) {
  std::string document =
      "\\documentclass[border=5mm]{standalone}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage{textcomp}\n"
      "\\usepackage{amsmath}\n"
      "\\usepackage{amssymb}\n"
      "\\usepackage{pmboxdraw}\n"
      "\\usepackage{forest}\n"
      "\\begin{document}\n";
  document += treeLatex(root, sentence, worksheet, caption);
  return document + "\\end{document}\n";
}

}  // namespace querval
