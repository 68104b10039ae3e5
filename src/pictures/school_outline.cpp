/*
 * Flattens the analysis into one record per node, parent before children, then measures the
 * columns and formats the lines. Two passes are needed because the column widths depend on the
 * widest entry of the whole tree.
 */
#include "pictures/school_outline.h"

#include <algorithm>

#include "system/unicode_text.h"

namespace querval {

namespace {

constexpr std::string_view kOmittedSubject = "SO";
constexpr std::string_view kClassificationHeading = "Clasificación: ";
constexpr std::size_t kIndentStep = 2;
constexpr std::size_t kColumnGap = 2;

struct OutlineLine {
  std::size_t depth;
  std::string_view name;
  std::string label;
  std::string words;
};

// Appends the words of the node and of everything below it. The recursion passes `marked` as
// false, so a guess shows on the word-level part's own line and not on the phrases around it.
void appendWords(const school::SchoolNode& node, bool marked, std::string& words) {
  for (std::size_t i = 0; i < node.words.size(); ++i) {
    if (!words.empty()) words += ' ';
    words += node.words[i];
    // `guessed` may be shorter than `words`; words beyond its end count as not guessed.
    if (marked && i < node.guessed.size() && node.guessed[i]) {
      words += ' ';
      words += kGuessedMark;
    }
  }
  // Only children are tested, so when collect calls this for the omitted subject itself, its words
  // still appear.
  for (const school::SchoolNode& child : node.children)
    if (child.label != kOmittedSubject) appendWords(child, false, words);  // its "(yo)" is no word of the sentence
}

void collect(const school::SchoolNode& node, const school::SchoolTerms& terms, std::size_t depth,
             std::vector<OutlineLine>& lines) {
  // `name` is a view, so the text behind it has to stay alive until schoolOutline has built its
  // lines.
  OutlineLine line{depth, terms.fullName(node.label), terms.shownLabel(node.label), {}};
  appendWords(node, node.children.empty(), line.words);
  lines.push_back(std::move(line));
  for (const school::SchoolNode& child : node.children) collect(child, terms, depth + 1, lines);
}

void padTo(std::string& text, std::size_t width) {
  // Width is counted in terminal columns: "oración" takes 8 bytes in UTF-8 but 7 columns, and
  // padding by bytes would shift the next column.
  const std::size_t columns = displayWidth(text);
  if (columns < width) text.append(width - columns, ' ');
}

}  // namespace

std::string classificationLine(std::string_view classification) {
  std::string line(kClassificationHeading);
  line += classification;
  return line;
}

std::vector<std::string> schoolOutline(const school::SchoolNode& root, const school::SchoolTerms& terms) {
  std::vector<OutlineLine> lines;
  collect(root, terms, 0, lines);
  std::size_t nameColumn = 0, labelColumn = 0;
  for (const OutlineLine& line : lines) {
    // "complemento circunstancial" at depth 2 needs 4 + 26 + 2 = 32 columns. If "Suj:SN" is the
    // widest label, it adds 6 + 2 = 8, and the words start after 40 columns.
    nameColumn = std::max(nameColumn, line.depth * kIndentStep + displayWidth(line.name) + kColumnGap);
    labelColumn = std::max(labelColumn, displayWidth(line.label) + kColumnGap);
  }
  std::vector<std::string> texts;
  for (const OutlineLine& line : lines) {
    std::string text(line.depth * kIndentStep, ' ');
    text += line.name;
    padTo(text, nameColumn);
    text += line.label;
    padTo(text, nameColumn + labelColumn);
    text += line.words;
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace querval
