/*
 * Shows the school analyses of a typed line, as drawn boxes or as an outline, and leads from there
 * to the exercise. The line comes in as code page 437, is turned into UTF-8 to be analysed, and
 * the resulting texts go back through cp437Form before they are shown. Both entry points first
 * test that there is knowledge and otherwise show the stored problem in its place. viewAnalyses
 * relies on that test, since it dereferences the knowledge when it starts an exercise.
 */
#include "shell/school_view.h"

#include <algorithm>

#include "console/cp437.h"
#include "pictures/box_layout.h"
#include "pictures/school_outline.h"
#include "shell/exercise_screen.h"
#include "shell/screen_boxes.h"
#include "system/files.h"
#include "widgets/canvas_viewer.h"
#include "widgets/text_page.h"
#include "widgets/text_viewer.h"
#include "widgets/window_snapshot.h"

namespace querval {

namespace {

constexpr Attr kViewAttr = 0x1F;               // as the help and the tutorial
constexpr int kViewKey = 2;                    // F2 opens the view and closes it
constexpr Attr kBoxesAttr = 0x07;              // as the tree screen's lines
constexpr Key kSwitchKey = keys::function(4);  // boxes or outline
constexpr Key kExerciseKey = keys::function(3);
constexpr std::string_view kHeading = " ANáLISIS ESCOLAR"_cp437;  // as the program writes its capitals
constexpr std::string_view kMargin = " ";

// The window's interior is 78 columns: a paragraph keeps its margin on both sides.
constexpr std::size_t kParagraphWidth = 76;

// Boxes fitted to the window's interior of 78 columns within the margins.
constexpr int kBoxesWidth = 76;

enum class ViewMode { boxes, outline };

// A paragraph after the margin, broken at blanks into lines that fit.
std::string paragraph(std::string_view text) {
  // Each line, the last included, ends in a line feed, so callers can append to the result
  // directly; an added "\n" makes an empty line.
  std::string lines;
  for (const std::string& line : brokenAtBlanks(text, kParagraphWidth)) {
    lines += kMargin;
    lines += line;
    lines += '\n';
  }
  return lines;
}

std::string headed(std::string_view body) {
  std::string text(kHeading);
  text += "\n\n";
  text += body;
  return text;
}

// Each line of the text from `row` on; the row after them.
int putLines(CellCanvas& canvas, int row, std::string_view text, Attr attr = kBoxesAttr) {
  // A final line feed ends its line and opens no further row: "a\n" takes one row, "a\n\n" two.
  // Text without one ends at its size, and `start` then passes the end and stops the loop.
  for (std::size_t start = 0; start < text.size(); ++row) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    canvas.put(row, 0, text.substr(start, end - start), attr);
    start = end + 1;
  }
  return row;
}

// The outline's text on a canvas in the view's attribute.
CellCanvas textCanvas(std::string_view text) {
  CellCanvas canvas(kViewAttr);
  putLines(canvas, 0, text, kViewAttr);
  return canvas;
}

std::string statusOf(ViewMode mode) {
  // F4 is labelled with the form it changes to, not the one on show.
  return std::string(" F2/Esc: salir   F4: ") + (mode == ViewMode::boxes ? "esquema" : "cajas") +
         "   F3: ejercicio   Flechas, RePág, AvPág: mover "_cp437.data();
}

}  // namespace

// The problem is kept in UTF-8, like those of the loaders, and converted only when it is shown.
school::KnowledgeLoad schoolKnowledgeNotLoaded() {
  return {std::nullopt,
          std::string("El análisis escolar no está disponible: elige Cargar para leer ") +
              std::string(kSchoolKnowledgeFile),
          std::nullopt};
}

school::KnowledgeLoad loadSchoolKnowledgeFile() {
  school::KnowledgeLoad load = school::loadSchoolKnowledge(std::string(kSchoolKnowledgeFile));
  const std::string termsFile(kSchoolTermsFile);
  // Without knowledge the terms have no use, and without a terms file those already in `load`
  // stand.
  if (!load.knowledge || !fileExists(termsFile)) return load;
  school::TermsLoad terms = school::loadSchoolTerms(termsFile);
  // A terms file that is there but faulty withholds the knowledge too, so that the view shows this
  // problem instead of an analysis in other terms.
  if (!terms.terms) return {std::nullopt, "Los términos del análisis escolar no se pueden usar: " + terms.problem, {}};
  load.terms = std::move(*terms.terms);
  return load;
}

std::string schoolViewText(std::span<const school::WrittenAnalysis> analyses, const school::SchoolTerms& terms) {
  if (analyses.empty()) return headed(paragraph("La frase no tiene ninguna palabra."));
  std::string body;
  for (const school::WrittenAnalysis& written : analyses) {
    // The previous sentence's text ends in a line feed, so this one leaves an empty line between
    // the two.
    if (!body.empty()) body += "\n";
    body += kMargin;
    body += "Frase: " + cp437Form(written.text) + "\n\n";
    // A sentence with no tree gives its refusal, and the sentences after it are still written.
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

CellCanvas schoolBoxesCanvas(std::span<const school::WrittenAnalysis> analyses, const school::SchoolTerms& terms) {
  CellCanvas canvas(kBoxesAttr);
  // The heading takes row 0 and putLines returns 1; the sentences start one row further, so the
  // first stands in row 2 with row 1 empty, and its boxes or its refusal begin in row 4.
  int row = putLines(canvas, 0, std::string(kHeading) + "\n");
  if (analyses.empty()) putLines(canvas, row + 1, paragraph("La frase no tiene ninguna palabra."));
  for (const school::WrittenAnalysis& written : analyses) {
    row = putLines(canvas, row + 1, std::string(kMargin) + "Frase: " + cp437Form(written.text) + "\n") + 1;
    if (!written.analysis.tree) {
      row = putLines(canvas, row, paragraph(cp437Form(written.analysis.refusal)));
      continue;
    }
    row = drawBoxLayout(canvas, row, static_cast<int>(kMargin.size()),
                        layOutBoxes(*written.analysis.tree, kBoxesWidth, BoxSizing::labels, terms));
    // Leaves an empty row under the boxes. The row returned is the one after the classification,
    // from which the next sentence again skips one.
    row = putLines(canvas, row + 1, paragraph(cp437Form(classificationLine(written.analysis.classification))));
  }
  return canvas;
}

namespace {

// The result points into the caller's analyses, which must outlive its use; null when no sentence
// has a tree.
const school::WrittenAnalysis* firstAnalysed(std::span<const school::WrittenAnalysis> analyses) {
  const auto analysed = std::find_if(analyses.begin(), analyses.end(),
                                     [](const school::WrittenAnalysis& written) { return written.analysis.tree; });
  return analysed == analyses.end() ? nullptr : &*analysed;
}

// The view of the analyses, as boxes or as the outline, until F2 or Esc.
void viewAnalyses(Console& console, const Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                  std::span<const school::WrittenAnalysis> analyses) {
  // Taken before the first drawing, as it is what the window gets back at the end.
  const WindowSnapshot before(console);
  constexpr Key kEnding[] = {keys::kF2, kSwitchKey, kExerciseKey};
  for (ViewMode mode = ViewMode::boxes;;) {
    // Built anew on each round, so that the view is drawn again after a switch or when the
    // exercise returns, in the mode it had.
    const CellCanvas canvas = mode == ViewMode::boxes ? schoolBoxesCanvas(analyses, knowledge.terms)
                                                      : textCanvas(schoolViewText(analyses, knowledge.terms));
    const Key key = viewCanvas(console, canvas, statusOf(mode), kEnding);
    if (key == kSwitchKey) {
      mode = mode == ViewMode::boxes ? ViewMode::outline : ViewMode::boxes;
    } else if (key == kExerciseKey) {
      const school::WrittenAnalysis* analysed = firstAnalysed(analyses);
      if (analysed == nullptr) console.beep();
      else runExercise(console, vocabulary, *knowledge.knowledge, *analysed);
    } else {
      // Whatever other key viewCanvas returns ends the view.
      break;
    }
  }
  before.restore(console);
}

}  // namespace

void showSchoolAnalysis(Console& console, const Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                        std::string_view line) {
  if (!knowledge.knowledge) {
    showOverWindow(console, headed(paragraph(cp437Form(knowledge.problem))));
    return;
  }
  // The analyses are a temporary that lives until this call returns, long enough for the span the
  // view holds.
  viewAnalyses(console, vocabulary, knowledge,
               school::analyseWrittenLine(cp437ToUtf8(line, false), vocabulary, *knowledge.knowledge));
}

void exerciseOnLine(Console& console, const Vocabulary& vocabulary, const school::KnowledgeLoad& knowledge,
                    std::string_view line) {
  if (!knowledge.knowledge) {
    showOverWindow(console, headed(paragraph(cp437Form(knowledge.problem))));
    return;
  }
  // Kept in a variable because `analysed` points into it while the exercise runs.
  const auto analyses = school::analyseWrittenLine(cp437ToUtf8(line, false), vocabulary, *knowledge.knowledge);
  const school::WrittenAnalysis* analysed = firstAnalysed(analyses);
  // With nothing to practise on, the view is opened for the refusals it shows.
  if (analysed == nullptr) viewAnalyses(console, vocabulary, knowledge, analyses);
  else runExercise(console, vocabulary, *knowledge.knowledge, *analysed);
}

void showOverWindow(Console& console, std::string_view text) {
  const WindowSnapshot before(console);
  console.setAttribute(kViewAttr);
  console.clearWindow();
  viewText(console, text, kViewKey);
  before.restore(console);
}

}  // namespace querval
