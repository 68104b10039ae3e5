/*
 * Takes a request through its loading steps in a fixed order: vocabulary, sentence files, then for
 * the school analysis the knowledge and the terms. A step that fails ends the run before an
 * AnalysisWriter exists, so no analysis has been written by then. The sentences of the request go
 * to the writer first and the lines of the files after them, and from there on the writer decides
 * the outcome.
 */
#include "app/text_analysis_run.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/analysis_writer.h"
#include "app/sentence_sources.h"
#include "app/terms_profiles.h"
#include "app/vocabulary_loading.h"
#include "console/cp437.h"
#include "school/school_knowledge.h"
#include "school/school_terms.h"
#include "system/files.h"

namespace querval {

namespace {

// The slash stays with the folder: "datos/analisis.len" gives "datos/", and so
// "datos/analisis.esc". A vocabulary name without a slash gives an empty folder, and the bare name
// is then looked up in the working directory.
std::string besideVocabulary(const TextAnalysisRequest& request, std::string_view name) {
  const auto folderEnd = request.vocabularyFile.find_last_of('/');
  const std::string folder = folderEnd == std::string::npos ? "" : request.vocabularyFile.substr(0, folderEnd + 1);
  return folder + std::string(name);
}

// The terms of the outline, the boxes and the pictures; nothing, with the
// message written, when the file chosen cannot be read whole.
std::optional<school::SchoolTerms> loadTerms(const TextAnalysisRequest& request, std::ostream& errors) {
  const std::string file = schoolTermsFileOf(request);
  // No file is not a failure: default terms are returned, because an empty optional tells the
  // caller to stop.
  if (file.empty()) return school::SchoolTerms();
  school::TermsLoad load = school::loadSchoolTerms(file);
  if (!load.terms) errors << "querval: " << load.problem << "\n";
  return std::move(load.terms);
}

}  // namespace

// The knowledge file named, or the one next to the vocabulary.
std::string schoolKnowledgeFileOf(const TextAnalysisRequest& request) {
  if (!request.schoolKnowledgeFile.empty()) return request.schoolKnowledgeFile;
  return besideVocabulary(request, "analisis.esc");
}

// A file named in the request is returned without looking for it, so that loading it reports a
// missing one. The file beside the vocabulary is optional, and its absence gives the empty name
// that loadTerms turns into default terms.
std::string schoolTermsFileOf(const TextAnalysisRequest& request) {
  if (!request.schoolTermsFile.empty()) return request.schoolTermsFile;
  std::string beside = besideVocabulary(request, kTermsFileName);
  return fileExists(beside) ? beside : std::string();
}

// Why the school analysis cannot be made: the file and the system's reason
// when the file could not be read, otherwise the fault found in it.
std::string knowledgeProblem(const school::KnowledgeLoad& load) {
  if (load.readError)
    return "el análisis escolar no está disponible: " + shownName(load.readError->path) + ": " +
           load.readError->reasonText();
  // The screen's message begins with a capital; after "querval: " it does not.
  std::string problem = load.problem;
  // Only an ASCII capital is lowered, "Falta" to "falta"; a message that starts with any other
  // byte stays as it is.
  if (!problem.empty() && problem[0] >= 'A' && problem[0] <= 'Z')
    problem[0] = static_cast<char>(problem[0] - 'A' + 'a');
  return problem;
}

TextAnalysisOutcome runTextAnalysis(const TextAnalysisRequest& request, int standardInput, std::ostream& out,
                                    std::ostream& errors) {
  Vocabulary vocabulary;
  const bool loaded = loadVocabularyForAnalysis(vocabulary, request.vocabularyFile, errors);
  // The loader may write warnings even when it succeeds, and a buffered write can fail as late as
  // the flush. The stream is therefore flushed and tested before `loaded`, and a failed write
  // outranks a faulty file.
  errors.flush();
  if (!errors) return TextAnalysisOutcome::writeFailed;
  if (!loaded) return TextAnalysisOutcome::fileFault;

  std::optional<std::vector<SentenceFile>> files = openSentenceFiles(request.sentenceFiles, standardInput, errors);
  if (!files) return errors ? TextAnalysisOutcome::fileFault : TextAnalysisOutcome::writeFailed;

  // Declared before the writer, which is given a pointer to the value inside, so that it is
  // destroyed after the writer.
  std::optional<school::SchoolKnowledge> knowledge;
  if (request.school) {
    school::KnowledgeLoad load = school::loadSchoolKnowledge(schoolKnowledgeFileOf(request));
    if (!load.knowledge) {
      errors << "querval: " << knowledgeProblem(load) << "\n";
      errors.flush();
      return errors ? TextAnalysisOutcome::fileFault : TextAnalysisOutcome::writeFailed;
    }
    knowledge = std::move(load.knowledge);
  }
  // Without the school analysis this holds default terms, so an empty optional can only mean that
  // loading failed, and *terms below is valid in both modes.
  const std::optional<school::SchoolTerms> terms = request.school ? loadTerms(request, errors) : school::SchoolTerms();
  if (!terms) {
    errors.flush();
    return errors ? TextAnalysisOutcome::fileFault : TextAnalysisOutcome::writeFailed;
  }

  const int numberDigits = pictureNumberDigits(sentencesGiven(vocabulary, request), request.sentenceFiles.size());
  AnalysisWriter writer(vocabulary, knowledge ? &*knowledge : nullptr, *terms, request, numberDigits, out, errors);
  // Origins count from 1, so index 0 is "frase 1". A false from the writer ends the run at once,
  // with neither finish() nor the sheets.
  for (std::size_t i = 0; i < request.sentences.size(); ++i)
    if (!writer.sentence(request.sentences[i], "frase " + std::to_string(i + 1))) return writer.outcome();
  for (SentenceFile& file : *files)
    if (!analyseLines(file, writer)) return writer.outcome();
  // The sheets are written only after a successful finish(), and the outcome is asked for last so
  // that it can take them into account.
  if (writer.finish()) writer.writeSheets();
  return writer.outcome();
}

}  // namespace querval
