// The test that decides each mistake, carried out on the sentence: the
// subject by agreement, each complement by the word that replaces it, each
// clause by the word of its kind, with the sentence rewritten where the
// test rewrites it ("si lo cambias por *lo*: *Mi hermana lo lee*"). A
// rewrite that needs a form the vocabulary and the knowledge cannot confirm
// is left out, and the test is told without it. Every text is UTF-8.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "checker/analysis_tree.h"
#include "checker/mistake.h"
#include "school/school_sentence.h"

namespace querval::checker {

class InflectedForms;

class DecisiveTests {
 public:
  // The marks are those of the sentence as written, which the rewritten
  // sentences keep (none: the words alone).
  DecisiveTests(const AnalysisTree& key, const InflectedForms& forms,
                std::vector<school::SchoolSentence::Mark> marks = {});
  ~DecisiveTests();

  // The test for the part the mistake concerns, by its label in the key
  // (for a part the key lacks, by the pupil's label).
  std::string testFor(const Mistake& mistake) const;

  struct Parts;

 private:
  std::unique_ptr<Parts> parts_;
  const InflectedForms& forms_;
};

}  // namespace querval::checker
