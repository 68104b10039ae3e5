// The school analysis' tree as a labelled tree for the pictures: a phrase
// "Suj:SN" becomes the label "SN" with the function "Suj" above it, a
// word-level part ("N", "Det", "CD", "SO"...) a word label with its words
// under it. The root shows the sentence, as in the program's pictures; the
// root and the words show as written when that is given (UTF-8: "África"
// where code page 437 shows "Africa"), the words given in sentence order.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "school/school_analysis.h"
#include "syntax/labelled_tree.h"

namespace querval {

class SchoolLabelTree {
 public:
  explicit SchoolLabelTree(const school::SchoolNode& root, std::string_view writtenSentence = {},
                           std::span<const std::string> writtenWords = {});
  SchoolLabelTree(const SchoolLabelTree&) = delete;  // the nodes point into the tree
  SchoolLabelTree& operator=(const SchoolLabelTree&) = delete;

  const LabelNode& root() const { return *root_; }

 private:
  // The words as written still to be given to the word-level parts.
  struct WrittenWords {
    std::span<const std::string> words;
    std::size_t next = 0;
  };
  const LabelNode* add(const school::SchoolNode& node, WrittenWords& written);

  std::deque<std::string> texts_;  // the labels, and each word-level part's words joined by blanks
  std::deque<std::vector<const LabelNode*>> children_;
  std::deque<LabelNode> nodes_;
  const LabelNode* root_ = nullptr;
};

}  // namespace querval
