/*
 * Turns a UTF-8 line into finished analyses of its sentences by way of the school analysis.
 * analyseSchoolText reads the line and analyses each sentence, then schoolTextAnalysis builds the
 * output text from top to bottom and adds the pictures. A problem with the line as a whole gives a
 * single entry, while a sentence with too many words gets an entry of its own and the others go
 * on.
 */
#include "app/school_text_analysis.h"

#include <optional>

#include "app/school_boxes.h"
#include "console/cp437.h"
#include "pictures/classification_lines.h"
#include "pictures/school_labels.h"
#include "pictures/school_outline.h"

namespace querval {

namespace {

std::string wordReport(const std::vector<school::SchoolWord>& words) {
  std::string text;
  for (const school::SchoolWord& word : words) {
    text += "   ";
    text += withControlGlyphs(word.written);
    text += " : ";
    text += word.category;
    if (word.guessed) {
      text += ' ';
      text += kGuessedMark;
    }
    text += '\n';
  }
  return text;
}

}  // namespace

TextAnalysis schoolTextAnalysis(const school::WrittenAnalysis& written, const TreePictureRequest& pictures,
                                const school::SchoolTerms& terms) {
  const school::SchoolAnalysis& analysis = written.analysis;
  TextAnalysis text;
  text.output = "Frase: " + withControlGlyphs(written.text) + "\n";
  text.output += wordReport(analysis.words);
  text.output += "\n";
  // Without a tree the function ends here: the word report is already in the output, but
  // recognised and drawn are not set and no picture is made.
  if (!analysis.tree) {
    text.output += withControlGlyphs(analysis.refusal) + "\n";
    return text;
  }
  // Declared outside the branch because the same object writes the text here and draws the
  // pictures further down.
  std::optional<SchoolBoxes> boxes;
  if (pictures.boxes) {
    boxes.emplace(*analysis.tree, written, terms);
    text.output += boxes->text();
  } else {
    for (const std::string& line : schoolOutline(*analysis.tree, terms)) text.output += withControlGlyphs(line) + "\n";
  }
  text.output += '\n';
  text.output += school::bracketLine(*analysis.tree);
  text.output += '\n';
  // Unlike classificationLines, this call takes no terms, so the line does not follow the chosen
  // labels. With boxes the classification therefore appears twice, under the boxes and here.
  text.output += classificationLine(analysis.classification);
  text.output += '\n';
  text.recognised = true;
  text.drawn = true;
  if (pictures.drawsSheets()) text.sheet = SheetSentence{0, written.text, *analysis.tree, analysis.classification};
  if (boxes) {
    text.pictures = boxes->pictures(pictures);
  } else {
    const SchoolLabelTree labels(*analysis.tree, written.text, terms);
    text.pictures =
        drawTreePictures(pictures, labels.root(), written.text, classificationLines(analysis.classification, terms));
  }
  return text;
}

std::vector<TextAnalysis> analyseSchoolText(const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                                            std::string_view utf8Line, const TreePictureRequest& pictures,
                                            const school::SchoolTerms& terms) {
  const WrittenLine line = readWrittenLine(utf8Line, vocabulary);
  if (!line.problem.empty()) return {notRead(line.problem)};

  std::vector<TextAnalysis> analyses;
  for (const WrittenSentence& written : line.sentences) {
    // Checked before the analysis runs. The entry pushed here keeps the results in step with the
    // sentences of the line.
    if (written.words.size() > kMaxSentenceWords) {
      analyses.push_back(notRead(tooManyWordsProblem()));
      continue;
    }
    school::SchoolAnalysis analysis = analyseSchool(school::schoolSentenceOf(written), vocabulary, knowledge);
    analyses.push_back(schoolTextAnalysis({written.text, std::move(analysis)}, pictures, terms));
  }
  return analyses;
}

}  // namespace querval
