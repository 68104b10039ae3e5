#include "app/analysis_correction.h"

#include <map>
#include <ostream>
#include <variant>

#include "analysis/written_text.h"
#include "app/checker_files.h"
#include "checker/analysis_check.h"
#include "checker/classification_check.h"
#include "checker/correction_text.h"
#include "checker/hints.h"
#include "checker/inflected_forms.h"
#include "checker/test_knowledge.h"
#include "console/cp437.h"
#include "school/school_analysis.h"
#include "school/school_knowledge.h"
#include "system/files.h"
#include "system/input_file.h"
#include "system/line_reader.h"
#include "vocabulary/vocabulary.h"

namespace querval {

namespace {

constexpr std::size_t kLongestLine = 64 * 1024;

std::size_t charactersOf(std::string_view utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// A line of sentence, tab, analysis and maybe a tab and the classification.
struct Columns {
  std::string_view sentence, analysis;
  std::size_t analysisColumn = 0;  // in characters, from 1
  std::optional<std::string_view> classification;
};

std::optional<Columns> columnsOf(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  const auto tab = line.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  Columns columns{line.substr(0, tab), line.substr(tab + 1), charactersOf(line.substr(0, tab)) + 2, std::nullopt};
  if (const auto second = columns.analysis.find('\t'); second != std::string_view::npos) {
    const std::string_view third = columns.analysis.substr(second + 1);
    if (third.find_first_not_of(" \t") != std::string_view::npos) columns.classification = third;
    columns.analysis = columns.analysis.substr(0, second);
  }
  return columns;
}

std::optional<std::string> classificationProblem(const std::string& classification) {
  if (classification.empty()) return std::nullopt;
  auto line = checker::readClassificationLine(classification);
  if (auto* problem = std::get_if<std::string>(&line)) return std::move(*problem);
  return std::nullopt;
}

using Keys = std::map<std::string, checker::AnalysisKey, std::less<>>;

// The teacher's key file: a line for each accepted analysis of a sentence.
// A sentence the teacher marks "-" has no analysis to check against.
std::optional<Keys> readKeys(const std::string& name, std::ostream& errors) {
  const auto text = readFileTelling(name, errors);
  if (!text) return std::nullopt;
  Keys keys;
  std::size_t number = 0;
  for (std::string_view rest = *text; !rest.empty();) {
    const auto feed = rest.find('\n');
    const std::string_view line = rest.substr(0, feed);
    rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const auto columns = columnsOf(line);
    const std::string origin = shownName(name) + ":" + std::to_string(number);
    if (!columns) {
      errors << "querval: " << origin << ": falta el tabulador entre la frase y su análisis\n";
      return std::nullopt;
    }
    if (columns->analysis == "-") continue;
    auto tree = checker::readBracketLine(columns->analysis);
    if (auto* error = std::get_if<checker::BracketError>(&tree)) {
      errors << "querval: " << origin << ": columna " << columns->analysisColumn + error->column - 1 << ": "
             << error->reason << "\n";
      return std::nullopt;
    }
    const std::string classification(columns->classification.value_or(""));
    if (auto problem = classificationProblem(classification)) {
      errors << "querval: " << origin << ": la clasificación no se puede leer: " << *problem << "\n";
      return std::nullopt;
    }
    checker::AnalysisKey& key = keys[std::string(columns->sentence)];
    key.accepted.push_back(std::move(std::get<checker::AnalysisTree>(tree)));
    key.classifications.push_back(classification);  // empty: to be read off the tree
  }
  return keys;
}

class Corrector {
 public:
  Corrector(const CheckerFiles& files, const Keys* keys, bool hints, std::ostream& out, std::ostream& errors)
      : files_(files),
        forms_(files.vocabulary, files.knowledge, files.tests),
        keys_(keys),
        hints_(hints),
        out_(out),
        errors_(errors) {}

  void line(std::string_view text, const std::string& origin) {
    if (text.find_first_not_of(" \t\r") == std::string_view::npos) return;
    const auto columns = columnsOf(text);
    if (!columns) return bad(origin, "falta el tabulador entre la frase y el análisis");
    auto pupil = checker::readBracketLine(columns->analysis);
    if (auto* error = std::get_if<checker::BracketError>(&pupil))
      return bad(origin, "el análisis no se puede leer: columna " +
                             std::to_string(columns->analysisColumn + error->column - 1) + ": " + error->reason);
    std::string problem;
    auto key = keyOf(columns->sentence, problem);
    if (!key) return bad(origin, problem);
    const auto& tree = std::get<checker::AnalysisTree>(pupil);
    if (columns->classification) classifyTeachersKey(*key, columns->sentence);
    auto checked = columns->classification
                       ? checker::checkAnalysis(tree, *columns->classification, *key, forms_, files_.criteria)
                       : checker::checkAnalysis(tree, *key, forms_, files_.criteria);
    if (auto* wrongWords = std::get_if<std::string>(&checked)) return bad(origin, *wrongWords);
    const auto& result = std::get<checker::CheckedAnalysis>(checked);
    write(*columns, result, key->vouched);
    if (hints_) writeHints(key->accepted[result.keyUsed]);
  }

  CorrectionOutcome outcome() const {
    return badInput_ ? CorrectionOutcome::badInput
                     : (someMistakes_ ? CorrectionOutcome::someMistakes : CorrectionOutcome::allRight);
  }

 private:
  void bad(const std::string& origin, const std::string& problem) {
    errors_ << "querval: " << origin << ": " << problem << "\n";
    badInput_ = true;
  }

  // The classifications the teacher left out, read off the accepted analyses.
  void classifyTeachersKey(checker::AnalysisKey& key, std::string_view sentence) const {
    const auto written = readWrittenText(sentence, files_.vocabulary);
    if (written.size() != 1) return;
    const school::SchoolSentence schoolSentence = school::schoolSentenceOf(written[0]);
    for (std::size_t i = 0; i < key.classifications.size(); ++i)
      if (key.classifications[i].empty())
        key.classifications[i] =
            checker::classificationOf(key.accepted[i], schoolSentence, files_.vocabulary, files_.knowledge);
  }

  std::optional<checker::AnalysisKey> keyOf(std::string_view sentence, std::string& problem) const {
    if (keys_ != nullptr) {
      const auto found = keys_->find(sentence);
      if (found != keys_->end()) {
        checker::AnalysisKey key = found->second;
        key.sentence = sentence;
        return key;
      }
      problem = "la clave no tiene la frase «" + std::string(sentence) + "»";
      return std::nullopt;
    }
    const auto written = readWrittenText(sentence, files_.vocabulary);
    if (written.size() != 1) {
      problem = "cada línea lleva una frase y su análisis";
      return std::nullopt;
    }
    const school::SchoolAnalysis analysis =
        school::analyseSchool(school::schoolSentenceOf(written[0]), files_.vocabulary, files_.knowledge);
    if (!analysis.tree) {
      problem = "QUERVAL no tiene un análisis con el que comparar: " + cp437ToUtf8(analysis.refusal, false);
      return std::nullopt;
    }
    checker::AnalysisKey key = checker::keyOfSchoolAnalysis(*analysis.tree, analysis.classification);
    key.sentence = sentence;
    return key;
  }

  void write(const Columns& columns, const checker::CheckedAnalysis& checked, bool vouched) {
    if (written_++ > 0) out_ << "\n";
    out_ << "Frase: " << columns.sentence << "\n";
    out_ << "Análisis: " << columns.analysis << "\n";
    for (const std::string& line : checker::correctionLines(checked, vouched)) out_ << line << "\n";
    for (const checker::Mistake& mistake : checked.mistakes) someMistakes_ = someMistakes_ || !mistake.toCheck;
  }

  void writeHints(const checker::AnalysisTree& key) {
    out_ << "Pistas, paso a paso:\n";
    const std::vector<std::string> hints = checker::hintsFor(key);
    for (std::size_t i = 0; i < hints.size(); ++i) out_ << "  " << i + 1 << ". " << hints[i] << "\n";
  }

  const CheckerFiles& files_;
  checker::InflectedForms forms_;
  const Keys* keys_;
  bool hints_;
  std::ostream& out_;
  std::ostream& errors_;
  std::size_t written_ = 0;
  bool badInput_ = false, someMistakes_ = false;
};

bool correctFile(const std::string& name, int standardInput, Corrector& corrector, std::ostream& errors) {
  InputFile file = name == "-" ? InputFile::borrowed(standardInput) : InputFile(name);
  const std::string shown = name == "-" ? "(entrada estándar)" : shownName(name);
  if (!file.isOpen()) {
    errors << "querval: " << shown << ": " << file.openError()->reasonText() << "\n";
    return false;
  }
  LineReader reader(file.fd(), kLongestLine);
  while (const auto line = reader.next()) {
    if (line->tooLong) {
      errors << "querval: " << shown << ":" << line->number << ": la línea es demasiado larga\n";
      return false;
    }
    corrector.line(line->text, shown + ":" + std::to_string(line->number));
  }
  return reader.readError() == 0;
}

}  // namespace

CorrectionOutcome runCorrection(const CorrectionRequest& request, int standardInput, std::ostream& out,
                                std::ostream& errors) {
  CheckerFiles files;
  if (!loadCheckerFiles(files, request.vocabularyFile, besideVocabulary(request.vocabularyFile, "analisis.esc"),
                        errors))
    return CorrectionOutcome::badInput;
  std::optional<Keys> keys;
  if (request.keyFile) {
    keys = readKeys(*request.keyFile, errors);
    if (!keys) return CorrectionOutcome::badInput;
  }
  Corrector corrector(files, keys ? &*keys : nullptr, request.hints, out, errors);
  for (std::size_t i = 0; i < request.lines.size(); ++i)
    corrector.line(request.lines[i], "frase " + std::to_string(i + 1));
  for (const std::string& name : request.files)
    if (!correctFile(name, standardInput, corrector, errors)) return CorrectionOutcome::badInput;
  return corrector.outcome();
}

}  // namespace querval
