// The starter vocabulary, the school analysis's knowledge and the checker's
// own files, loaded once for the tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "checker/inflected_forms.h"
#include "checker/test_knowledge.h"
#include "school/school_knowledge.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval::checker::test_support {

// Reads the bytes unchanged, with no conversion of line ends. A file that cannot be opened gives
// an empty string and no error here, so the caller has to notice it.
inline std::string shareFile(const std::string& name) {
  std::ifstream in(std::string(QUERVAL_SHARE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct StarterFiles {
  Vocabulary vocabulary;
  school::SchoolKnowledge knowledge;
  TestKnowledge tests;
  // Optional because it is built from the three members above, which are empty until their files
  // are loaded.
  std::optional<InflectedForms> forms;
};

inline const StarterFiles& starterFiles() {
  // Loaded on the first call and then shared by the tests of the program. The object is never
  // deleted, so references to it hold even while other statics are destroyed.
  static StarterFiles* files = [] {
    auto* loaded = new StarterFiles;
    EXPECT_FALSE(loadVocabulary(loaded->vocabulary, QUERVAL_SHARE_DIR "/analisis.len"));
    auto knowledge = school::loadSchoolKnowledge(QUERVAL_SHARE_DIR "/analisis.esc");
    EXPECT_TRUE(knowledge.knowledge) << knowledge.problem;
    loaded->knowledge = std::move(*knowledge.knowledge);
    auto tests = readTestKnowledge(shareFile("analisis.pru"));
    EXPECT_TRUE(tests.knowledge) << tests.problem;
    loaded->tests = std::move(*tests.knowledge);
    loaded->forms.emplace(loaded->vocabulary, loaded->knowledge, loaded->tests);
    return loaded;
  }();
  return *files;
}

}  // namespace querval::checker::test_support
