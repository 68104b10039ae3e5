// The files a pupil's analysis is checked with: the vocabulary, the school
// analysis's knowledge, the tests' forms (analisis.pru) and the mark's
// criteria (analisis.nota), the last two beside the vocabulary.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "checker/mark.h"
#include "checker/test_knowledge.h"
#include "school/school_knowledge.h"
#include "vocabulary/vocabulary.h"

namespace querval {

struct CheckerFiles {
  Vocabulary vocabulary;
  school::SchoolKnowledge knowledge;
  checker::TestKnowledge tests;
  checker::MarkCriteria criteria;
};

// The file of that name in the vocabulary file's folder.
std::string besideVocabulary(const std::string& vocabularyFile, const std::string& name);

// The file's text; otherwise nothing, and why it cannot be read goes to
// `errors` ("querval: FILE: reason").
std::optional<std::string> readFileTelling(const std::string& name, std::ostream& errors);

// Loads them all, writing each problem to `errors` as a line that starts with
// "querval: "; false when one could not be loaded.
bool loadCheckerFiles(CheckerFiles& files, const std::string& vocabularyFile, const std::string& knowledgeFile,
                      std::ostream& errors);

}  // namespace querval
