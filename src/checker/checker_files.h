// The checker's own files, read together: what the tests need beyond the
// vocabulary and the knowledge file (analisis.pru) and the criteria of the
// mark (analisis.nota), both beside the vocabulary.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "checker/mark.h"
#include "checker/test_knowledge.h"

namespace querval::checker {

inline constexpr std::string_view kTestKnowledgeFile = "analisis.pru";
inline constexpr std::string_view kMarkCriteriaFile = "analisis.nota";

struct CheckerFiles {
  TestKnowledge tests;
  MarkCriteria criteria;
};

// The files in the folder (empty for the working folder, else ending in
// '/'), or the message of the first that is missing or faulty, naming it
// ("analisis.nota: No such file or directory"). Texts are UTF-8.
std::variant<CheckerFiles, std::string> loadCheckerFiles(const std::string& folder);

}  // namespace querval::checker
