#include "app/school_text_analysis.h"

#include <optional>

#include "app/school_boxes.h"
#include "console/cp437.h"
#include "pictures/school_labels.h"
#include "pictures/school_outline.h"

namespace querval {

namespace {

std::string wordReport(const std::vector<school::SchoolWord>& words) {
  std::string text;
  for (const school::SchoolWord& word : words) {
    text += "   ";
    text += cp437ToUtf8(word.written, false);
    text += " : ";
    text += cp437ToUtf8(word.category, false);
    if (word.guessed) {
      text += ' ';
      text += cp437ToUtf8(kGuessedMark);
    }
    text += '\n';
  }
  return text;
}

}  // namespace

TextAnalysis schoolTextAnalysis(const school::WrittenAnalysis& written, const TreePictureRequest& pictures) {
  const school::SchoolAnalysis& analysis = written.analysis;
  TextAnalysis text;
  text.output = "Frase: " + written.text + "\n";
  text.output += wordReport(analysis.words);
  text.output += "\n";
  if (!analysis.tree) {
    text.output += cp437ToUtf8(analysis.refusal, false) + "\n";
    return text;
  }
  std::optional<SchoolBoxes> boxes;
  if (pictures.boxes) {
    boxes.emplace(*analysis.tree, written);
    text.output += boxes->text();
  } else {
    for (const std::string& line : schoolOutline(*analysis.tree)) text.output += cp437ToUtf8(line, false) + "\n";
  }
  text.output += '\n';
  text.output += cp437ToUtf8(school::bracketLine(*analysis.tree), false);
  text.output += '\n';
  text.output += cp437ToUtf8(classificationLine(analysis.classification), false);
  text.output += '\n';
  text.recognised = true;
  text.drawn = true;
  if (boxes) {
    text.pictures = boxes->pictures(pictures);
  } else {
    const SchoolLabelTree labels(*analysis.tree, written.text, written.words);
    text.pictures = drawTreePictures(pictures, labels.root(), written.shown);
  }
  return text;
}

std::vector<TextAnalysis> analyseSchoolText(const Vocabulary& vocabulary, const school::SchoolKnowledge& knowledge,
                                            std::string_view utf8Line, const TreePictureRequest& pictures) {
  const WrittenLine line = readWrittenLine(utf8Line, vocabulary);
  if (!line.problem.empty()) return {notRead(line.problem)};

  std::vector<TextAnalysis> analyses;
  for (const WrittenSentence& written : line.sentences) {
    if (written.words.size() > kMaxSentenceWords) {
      analyses.push_back(notRead(tooManyWordsProblem()));
      continue;
    }
    school::SchoolAnalysis analysis = analyseSchool(school::schoolSentenceOf(written), vocabulary, knowledge);
    analyses.push_back(schoolTextAnalysis(
        {written.text, written.shownText, std::move(analysis), school::writtenWords(written)}, pictures));
  }
  return analyses;
}

}  // namespace querval
