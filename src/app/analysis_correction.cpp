/*
 * Marks pupils' bracketed analyses of sentences against a key, writing the mistakes and a mark for
 * each. runCorrection loads the checker's files and any key file, then one Corrector takes the
 * request's own lines first and its files after. For each line it splits the columns, reads the
 * pupil's tree, finds a key (the teacher's, or one made from the program's own school analysis),
 * compares the two and prints the result. A line that cannot be corrected goes to the error stream
 * and the next is still tried, but the outcome is then badInput, whatever mistakes were found.
 */
#include "app/analysis_correction.h"

#include <map>
#include <ostream>
#include <variant>

#include "analysis/written_text.h"
#include "app/checker_files.h"
#include "checker/analysis_check.h"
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

// A longer line ends the whole run with badInput, by way of correctFile.
constexpr std::size_t kLongestLine = 64 * 1024;

std::size_t charactersOf(std::string_view utf8) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "año", four
  // bytes long, gives 3.
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// A line of sentence, tab, analysis and maybe a tab and more.
struct Columns {
  std::string_view sentence, analysis;
  std::size_t analysisColumn = 0;  // in characters, from 1
};

// The views point into `line`, which must outlive the result. No tab gives no columns; text after
// a second tab is ignored.
std::optional<Columns> columnsOf(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  const auto tab = line.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  // One of the 2 is for the tab and one for counting from 1: after "Ana come", 8 characters, the
  // tab is column 9 and the analysis starts at 10.
  Columns columns{line.substr(0, tab), line.substr(tab + 1), charactersOf(line.substr(0, tab)) + 2};
  columns.analysis = columns.analysis.substr(0, columns.analysis.find('\t'));
  return columns;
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
    // Counted before blank lines are skipped, so that the numbers in messages match those of the
    // file.
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const auto columns = columnsOf(line);
    const std::string origin = shownName(name) + ":" + std::to_string(number);
    // One unreadable line refuses the whole key, rather than leave sentences out of it unnoticed.
    if (!columns) {
      errors << "querval: " << origin << ": falta el tabulador entre la frase y su análisis\n";
      return std::nullopt;
    }
    // Skipped before the bracket reader sees it. Unless another line gives the sentence an
    // analysis, it gets no entry, and a pupil's line for it is reported as not in the key.
    if (columns->analysis == "-") continue;
    auto tree = checker::readBracketLine(columns->analysis);
    if (auto* error = std::get_if<checker::BracketError>(&tree)) {
      // Both columns count from 1, hence the - 1: an error at column 3 of an analysis that starts
      // at column 10 is at 12 in the line.
      errors << "querval: " << origin << ": columna " << columns->analysisColumn + error->column - 1 << ": "
             << error->reason << "\n";
      return std::nullopt;
    }
    // A sentence on several lines gathers all their trees under one key, in file order.
    keys[std::string(columns->sentence)].accepted.push_back(std::move(std::get<checker::AnalysisTree>(tree)));
  }
  return keys;
}

// One object serves the whole run, because the spacing between reports and the final outcome
// depend on all the lines seen. It keeps references to the files and streams and a pointer to the
// keys, which must outlive it.
class Corrector {
 public:
  Corrector(const CheckerFiles& files, const Keys* keys, std::ostream& out, std::ostream& errors)
      : files_(files),
        forms_(files.vocabulary, files.knowledge, files.tests),
        keys_(keys),
        out_(out),
        errors_(errors) {}

  // Each check that fails reports the line and leaves before anything is written to out_, so a
  // report is never begun for a line that cannot be marked. Blank lines are passed over and do not
  // count as bad input.
  void line(std::string_view text, const std::string& origin) {
    if (text.find_first_not_of(" \t\r") == std::string_view::npos) return;
    const auto columns = columnsOf(text);
    if (!columns) return bad(origin, "falta el tabulador entre la frase y el análisis");
    auto pupil = checker::readBracketLine(columns->analysis);
    if (auto* error = std::get_if<checker::BracketError>(&pupil))
      return bad(origin, "el análisis no se puede leer: columna " +
                             std::to_string(columns->analysisColumn + error->column - 1) + ": " + error->reason);
    std::string problem;
    const auto key = keyOf(columns->sentence, problem);
    if (!key) return bad(origin, problem);
    auto checked = checker::checkAnalysis(std::get<checker::AnalysisTree>(pupil), *key, forms_, files_.criteria);
    // The string alternative holds a problem that prevents the comparison; it counts as bad input,
    // not as a pupil's mistake.
    if (auto* wrongWords = std::get_if<std::string>(&checked)) return bad(origin, *wrongWords);
    write(*columns, std::get<checker::CheckedAnalysis>(checked), key->vouched);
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

  std::optional<checker::AnalysisKey> keyOf(std::string_view sentence, std::string& problem) const {
    // With a key file, the program's own analysis is never a fallback. The sentence must match the
    // key's byte for byte, with the same capitals, spaces and punctuation.
    if (keys_ != nullptr) {
      const auto found = keys_->find(sentence);
      if (found != keys_->end()) return found->second;
      problem = "la clave no tiene la frase «" + std::string(sentence) + "»";
      return std::nullopt;
    }
    const auto written = readWrittenText(sentence, files_.vocabulary);
    // A column with two sentences, such as "Ana come. Luis duerme.", or with no words at all has
    // no single tree to compare.
    if (written.size() != 1) {
      problem = "cada línea lleva una frase y su análisis";
      return std::nullopt;
    }
    const school::SchoolAnalysis analysis =
        school::analyseSchool(school::schoolSentenceOf(written[0]), files_.vocabulary, files_.knowledge);
    if (!analysis.tree) {
      // The refusal is in code page 437, while the messages here are UTF-8.
      problem = "QUERVAL no tiene un análisis con el que comparar: " + cp437ToUtf8(analysis.refusal, false);
      return std::nullopt;
    }
    return checker::keyOfSchoolAnalysis(*analysis.tree);
  }

  // `vouched` decides the wording: differences from a vouched key are called errors, those from
  // QUERVAL's analysis only differences, since it may be wrong.
  void write(const Columns& columns, const checker::CheckedAnalysis& checked, bool vouched) {
    // The blank line goes between reports, so none comes before the first or after the last.
    if (written_++ > 0) out_ << "\n";
    out_ << "Frase: " << columns.sentence << "\n";
    out_ << "Análisis: " << columns.analysis << "\n";
    const std::string keyName = vouched ? "la clave" : "QUERVAL";
    bool mistaken = false;
    if (checked.mistakes.empty()) out_ << "Sin errores.\n";
    else if (!vouched) out_ << "Diferencias con el análisis de QUERVAL, que puede equivocarse:\n";
    else out_ << "Errores:\n";
    for (std::size_t i = 0; i < checked.mistakes.size(); ++i) {
      const checker::Mistake& mistake = checked.mistakes[i];
      // A mistake still to be checked with the teacher is listed, but alone it does not turn the
      // outcome into someMistakes.
      mistaken = mistaken || !mistake.toCheck;
      out_ << "  " << i + 1 << ". " << described(mistake, keyName) << "\n";
      if (!mistake.test.empty()) out_ << "     prueba: " << mistake.test << "\n";
      if (mistake.toCheck)
        out_ << "     (a consultar con el profesor: QUERVAL supuso la categoría de una de estas palabras)\n";
    }
    out_ << "Nota: " << checker::pointsText(checked.mark.points) << " de " << checker::pointsText(checked.mark.outOf);
    // The first part opens the bracket, later ones follow a semicolon, and the line's end closes
    // it; without parts there is no bracket.
    for (std::size_t i = 0; i < checked.mark.parts.size(); ++i) {
      const auto& part = checked.mark.parts[i];
      out_ << (i == 0 ? " (" : "; ") << part.name << " " << checker::pointsText(part.points) << " de "
           << checker::pointsText(part.outOf);
    }
    out_ << (checked.mark.parts.empty() ? "\n" : ")\n");
    someMistakes_ = someMistakes_ || mistaken;
  }

  static std::string described(const checker::Mistake& mistake, const std::string& keyName) {
    const std::string kind(checker::kindName(mistake.kind));
    const std::string words = "«" + mistake.words + "»";
    // A missing item has only the key's label to show and an extra one only the pupil's. For the
    // boundary kinds, `pupil` and `key` are quoted as stretches of the sentence, so the label
    // comes from keyLabel.
    switch (mistake.kind) {
      case checker::MistakeKind::missing: return "falta " + mistake.key + " en " + words;
      case checker::MistakeKind::extra:
        return "sobra " + mistake.pupil + " en " + words + ": " + keyName + " no lo tiene";
      case checker::MistakeKind::phraseBoundary:
      case checker::MistakeKind::clauseBoundary:
        return kind + " de " + mistake.keyLabel + ": has puesto «" + mistake.pupil + "» y " + keyName + " pone «" +
               mistake.key + "»";
      default:
        return kind + " de " + words + ": has puesto " + mistake.pupil + " y " + keyName + " pone " + mistake.key;
    }
  }

  const CheckerFiles& files_;
  checker::InflectedForms forms_;
  const Keys* keys_;
  std::ostream& out_;
  std::ostream& errors_;
  std::size_t written_ = 0;
  bool badInput_ = false, someMistakes_ = false;
};

// False means that the file could not be opened or read to its end, not that its lines had
// mistakes; those are remembered in the corrector.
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
  // The loop also ends when reading fails, so the end of the file is told from an error here.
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
  // Without a key file `keys` stays empty and the corrector gets a null pointer, which selects the
  // program's own analysis. A key file without entries still gives a map, and then no sentence is
  // found in it.
  if (request.keyFile) {
    keys = readKeys(*request.keyFile, errors);
    if (!keys) return CorrectionOutcome::badInput;
  }
  Corrector corrector(files, keys ? &*keys : nullptr, out, errors);
  for (std::size_t i = 0; i < request.lines.size(); ++i)
    corrector.line(request.lines[i], "frase " + std::to_string(i + 1));
  // The first file that fails ends the run, and the files after it are not opened; the reports
  // already written stay.
  for (const std::string& name : request.files)
    if (!correctFile(name, standardInput, corrector, errors)) return CorrectionOutcome::badInput;
  return corrector.outcome();
}

}  // namespace querval
