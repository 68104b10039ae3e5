/*
 * Loads the two files one after the other and stops at the first that cannot be read or
 * understood, so a caller gets either both parts filled or one message that begins with the file's
 * name.
 */
#include "checker/checker_files.h"

#include <optional>

#include "console/cp437.h"
#include "system/files.h"

namespace querval::checker {

namespace {

// The file's text; otherwise nothing, and the problem named after the file.
std::optional<std::string> fileText(const std::string& name, std::string& problem) {
  // `problem` is written just on failure, so callers look at it only after an empty result.
  auto text = readFileText(name);
  if (text) return std::move(*text);
  problem = shownName(name) + ": " + text.error().reasonText();
  return std::nullopt;
}

}  // namespace

std::variant<CheckerFiles, std::string> loadCheckerFiles(const std::string& folder) {
  CheckerFiles files;
  std::string problem;
  // The name is joined with no separator added, which is why a folder must bring its own final
  // '/'.
  const std::string testsName = folder + std::string(kTestKnowledgeFile);
  const auto testsText = fileText(testsName, problem);
  if (!testsText) return problem;
  auto tests = readTestKnowledge(*testsText);
  if (!tests.knowledge) return shownName(testsName) + ": " + tests.problem;
  files.tests = std::move(*tests.knowledge);
  const std::string markName = folder + std::string(kMarkCriteriaFile);
  const auto markText = fileText(markName, problem);
  if (!markText) return problem;
  auto criteria = readMarkCriteria(*markText);
  if (auto* wrong = std::get_if<std::string>(&criteria)) return shownName(markName) + ": " + *wrong;
  files.criteria = std::move(std::get<MarkCriteria>(criteria));
  return files;
}

}  // namespace querval::checker
