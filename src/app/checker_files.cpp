/*
 * Loads what a pupil's analysis is checked with, one file after another, and stops at the first
 * that fails, with its reason written to the error stream. The two checker files are looked for in
 * the vocabulary's own folder, so moving the vocabulary moves them too.
 */
#include "app/checker_files.h"

#include <ostream>
#include <variant>

#include "app/vocabulary_loading.h"
#include "console/cp437.h"
#include "system/files.h"

namespace querval {

std::string besideVocabulary(const std::string& vocabularyFile, const std::string& name) {
  const auto folderEnd = vocabularyFile.find_last_of('/');
  // The slash is kept: "datos/analisis.len" gives "datos/" and then the name. Without a slash the
  // name stands alone, in the current folder.
  return (folderEnd == std::string::npos ? "" : vocabularyFile.substr(0, folderEnd + 1)) + name;
}

std::optional<std::string> readFileTelling(const std::string& name, std::ostream& errors) {
  auto text = readFileText(name);
  if (!text) {
    errors << "querval: " << shownName(name) << ": " << text.error().reasonText() << "\n";
    return std::nullopt;
  }
  return std::move(*text);
}

// Each part is stored as soon as it is read, so after a false some members are filled and others
// not; the files are then not fit for use.
bool loadCheckerFiles(CheckerFiles& files, const std::string& vocabularyFile, const std::string& knowledgeFile,
                      std::ostream& errors) {
  if (!loadVocabularyForAnalysis(files.vocabulary, vocabularyFile, errors)) return false;
  school::KnowledgeLoad knowledge = school::loadSchoolKnowledge(knowledgeFile);
  if (!knowledge.knowledge) {
    errors << "querval: " << cp437ToUtf8(knowledge.problem, false) << "\n";
    return false;
  }
  files.knowledge = std::move(*knowledge.knowledge);
  const std::string testsName = besideVocabulary(vocabularyFile, "analisis.pru");
  const auto testsText = readFileTelling(testsName, errors);
  if (!testsText) return false;
  auto tests = checker::readTestKnowledge(*testsText);
  if (!tests.knowledge) {
    errors << "querval: " << shownName(testsName) << ": " << tests.problem << "\n";
    return false;
  }
  files.tests = std::move(*tests.knowledge);
  const std::string markName = besideVocabulary(vocabularyFile, "analisis.nota");
  const auto markText = readFileTelling(markName, errors);
  if (!markText) return false;
  auto criteria = checker::readMarkCriteria(*markText);
  // The result holds either the criteria or a text with the problem; returning here keeps the
  // std::get below from throwing.
  if (auto* problem = std::get_if<std::string>(&criteria)) {
    errors << "querval: " << shownName(markName) << ": " << *problem << "\n";
    return false;
  }
  files.criteria = std::move(std::get<checker::MarkCriteria>(criteria));
  return true;
}

}  // namespace querval
