/*
 * Copies a school analysis into label nodes by recursion, children before their parent, then turns
 * the root into the sentence box. Texts, child lists and nodes live in deques because the nodes
 * point into them, and appending to a deque leaves references to its elements valid.
 */
#include "pictures/school_labels.h"

#include <span>

#include "console/cp437.h"
#include "syntax/tree_colours.h"

namespace querval {

namespace {

std::string joined(std::span<const std::string> words) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

}  // namespace

SchoolLabelTree::SchoolLabelTree(const school::SchoolNode& root, std::string_view writtenSentence,
                                 const school::SchoolTerms& terms)
    : terms_(terms) {
  root_ = add(root);
  LabelNode& shown = nodes_.back();  // the root, added last, shows the sentence
  shown.attr = kSentenceAttr;
  shown.written = texts_.emplace_back(writtenSentence);
}

const LabelNode* SchoolLabelTree::add(const school::SchoolNode& node) {
  // This reference is held while the recursion appends more lists to children_; in a vector that
  // growth could leave it dangling.
  std::vector<const LabelNode*>& children = children_.emplace_back();
  for (const school::SchoolNode& child : node.children) children.push_back(add(child));
  const std::string_view label = texts_.emplace_back(cp437Form(terms_.shownLabel(node.label)));
  // "Suj:SN" splits into function "Suj" and label "SN"; a label without a colon, such as "Det",
  // gets no function.
  const auto colon = label.find(':');
  LabelNode labelled;
  if (colon == std::string_view::npos) {
    labelled.label = label;
  } else {
    labelled.function = label.substr(0, colon);
    labelled.label = label.substr(colon + 1);
  }
  labelled.children = children;
  if (node.children.empty()) {
    // The pictures show and measure a word as written when it has that form.
    labelled.word = labelled.written = texts_.emplace_back(joined(node.words));
    labelled.attr = kWordLabelAttr;
  } else {
    labelled.attr = kPhraseAttr;
  }
  return &nodes_.emplace_back(labelled);
}

}  // namespace querval
