// What the school analysis needs to know and the vocabulary does not hold:
// copulative, pronominal and anticausative verbs, the verbs of the
// periphrases and of the complemento de régimen, verbs of weather and of
// movement, nouns of time, of persons and of school years, verb endings and
// irregular forms with their person and number, contractions and clitics.
// It comes from its own file, one record a line, read as the vocabulary's
// records are (vocabulary/record_line.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "school/school_terms.h"
#include "system/file_error.h"

namespace querval::school {

class SchoolKnowledge {
 public:
  SchoolKnowledge();
  ~SchoolKnowledge();
  SchoolKnowledge(SchoolKnowledge&&) noexcept;
  SchoolKnowledge& operator=(SchoolKnowledge&&) noexcept;

  struct Facts;
  const Facts& facts() const { return *facts_; }
  Facts& facts() { return *facts_; }

 private:
  std::unique_ptr<Facts> facts_;
};

struct KnowledgeLoad {
  std::optional<SchoolKnowledge> knowledge;  // the knowledge, when the file was read whole
  std::string problem;                       // otherwise one message for the user
  std::optional<FileError> readError;        // and the system's reason, when the file could not be read
  SchoolTerms terms = {};                    // the terms its analyses are shown in, read beside it
};

// Reads the knowledge file (code page 437, one record a line) into facts
// in UTF-8.
KnowledgeLoad loadSchoolKnowledge(const std::string& fileName);
// The same on the bytes of a file held in memory.
KnowledgeLoad readSchoolKnowledge(std::string_view text);

}  // namespace querval::school
