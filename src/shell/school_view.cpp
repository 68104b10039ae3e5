#include "shell/school_view.h"

#include "console/cp437.h"
#include "pictures/school_outline.h"
#include "system/files.h"
#include "widgets/text_viewer.h"
#include "widgets/window_snapshot.h"

namespace querval {

namespace {

constexpr Attr kViewAttr = 0x1F;                                  // as the help and the tutorial
constexpr int kViewKey = 2;                                       // F2 opens the view and closes it
constexpr std::string_view kHeading = " ANáLISIS ESCOLAR"_cp437;  // as the program writes its capitals
constexpr std::string_view kMargin = " ";

// The window's interior is 78 columns: a paragraph keeps its margin on both sides.
constexpr std::size_t kParagraphWidth = 76;

// A paragraph after the margin, broken at blanks into lines that fit.
std::string paragraph(std::string_view text) {
  std::string lines;
  while (!text.empty()) {
    std::size_t end = text.size();
    if (end > kParagraphWidth) {
      end = text.rfind(' ', kParagraphWidth);
      if (end == std::string_view::npos || end == 0) end = kParagraphWidth;
    }
    lines += kMargin;
    lines += text.substr(0, end);
    lines += '\n';
    text.remove_prefix(end);
    while (text.starts_with(' ')) text.remove_prefix(1);
  }
  return lines;
}

std::string headed(std::string_view body) {
  std::string text(kHeading);
  text += "\n\n";
  text += body;
  return text;
}

}  // namespace

school::KnowledgeLoad schoolKnowledgeNotLoaded() {
  return {std::nullopt,
          std::string("El análisis escolar no está disponible: elige Cargar para leer ") +
              std::string(kSchoolKnowledgeFile),
          std::nullopt};
}

school::KnowledgeLoad loadSchoolKnowledgeFile() {
  school::KnowledgeLoad load = school::loadSchoolKnowledge(std::string(kSchoolKnowledgeFile));
  const std::string termsFile(kSchoolTermsFile);
  if (!load.knowledge || !fileExists(termsFile)) return load;
  school::TermsLoad terms = school::loadSchoolTerms(termsFile);
  if (!terms.terms) return {std::nullopt, "Los términos del análisis escolar no se pueden usar: " + terms.problem, {}};
  load.terms = std::move(*terms.terms);
  return load;
}

std::string schoolViewText(std::span<const school::WrittenAnalysis> analyses, const school::SchoolTerms& terms) {
  if (analyses.empty()) return headed(paragraph("La frase no tiene ninguna palabra."));
  std::string body;
  for (const school::WrittenAnalysis& written : analyses) {
    if (!body.empty()) body += "\n";
    body += kMargin;
    body += "Frase: " + cp437Form(written.text) + "\n\n";
    if (!written.analysis.tree) {
      body += paragraph(cp437Form(written.analysis.refusal));
      continue;
    }
    for (const std::string& line : schoolOutline(*written.analysis.tree, terms)) {
      body += kMargin;
      body += cp437Form(line) + "\n";
    }
    body += '\n';
    body += paragraph(cp437Form(classificationLine(written.analysis.classification)));
  }
  return headed(body);
}

void showSchoolAnalysis(Console& console, const Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                        std::string_view line) {
  if (!knowledge.knowledge) {
    showOverWindow(console, headed(paragraph(cp437Form(knowledge.problem))));
    return;
  }
  const auto analyses = school::analyseWrittenLine(cp437ToUtf8(line, false), vocabulary, *knowledge.knowledge);
  showOverWindow(console, schoolViewText(analyses, knowledge.terms));
}

void showOverWindow(Console& console, std::string_view text) {
  const WindowSnapshot before(console);
  console.setAttribute(kViewAttr);
  console.clearWindow();
  viewText(console, text, kViewKey);
  before.restore(console);
}

}  // namespace querval
