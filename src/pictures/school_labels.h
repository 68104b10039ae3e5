// The school analysis' tree as a labelled tree for the pictures: a phrase
// "Suj:SN" becomes the label "SN" with the function "Suj" above it, a
// word-level part ("N", "Det", "CD", "SO"...) a word label with its words
// under it. The root shows the sentence, as in the program's pictures. The
// words and the sentence show as written ("África"); the labels, the
// program's own texts as the pictures take them, in code page 437, and in
// the teacher's terms.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "school/school_analysis.h"
#include "school/school_terms.h"
#include "syntax/labelled_tree.h"

namespace querval {

class SchoolLabelTree {
 public:
  explicit SchoolLabelTree(const school::SchoolNode& root, std::string_view writtenSentence = {},
                           const school::SchoolTerms& terms = school::conventionsTerms());
  SchoolLabelTree(const SchoolLabelTree&) = delete;  // the nodes point into the tree
  SchoolLabelTree& operator=(const SchoolLabelTree&) = delete;

  const LabelNode& root() const { return *root_; }

 private:
  const LabelNode* add(const school::SchoolNode& node);

  const school::SchoolTerms& terms_;
  // The labels and each word-level part's words joined by blanks, in code
  // page 437 and as written.
  std::deque<std::string> texts_;
  std::deque<std::vector<const LabelNode*>> children_;
  std::deque<LabelNode> nodes_;
  const LabelNode* root_ = nullptr;
};

}  // namespace querval
