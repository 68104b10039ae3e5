#include "pictures/school_labels.h"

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

constexpr std::string_view kOmittedSubject = "SO";  // its "(yo)" is no word of the sentence

// The words of the sentence in the tree, the omitted subject's left out.
std::size_t sentenceWords(const school::SchoolNode& node) {
  if (node.label == kOmittedSubject) return 0;
  std::size_t count = node.words.size();
  for (const school::SchoolNode& child : node.children) count += sentenceWords(child);
  return count;
}

}  // namespace

SchoolLabelTree::SchoolLabelTree(const school::SchoolNode& root, std::string_view writtenSentence,
                                 std::span<const std::string> writtenWords) {
  // Words as written only where they are the tree's own, one for one.
  WrittenWords written{sentenceWords(root) == writtenWords.size() ? writtenWords : std::span<const std::string>{}};
  root_ = add(root, written);
  LabelNode& shown = nodes_.back();  // the root, added last, shows the sentence
  shown.attr = kSentenceAttr;
  shown.written = texts_.emplace_back(writtenSentence);
}

const LabelNode* SchoolLabelTree::add(const school::SchoolNode& node, WrittenWords& written) {
  std::vector<const LabelNode*>& children = children_.emplace_back();
  for (const school::SchoolNode& child : node.children) children.push_back(add(child, written));
  const std::string_view label = texts_.emplace_back(node.label);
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
    labelled.word = texts_.emplace_back(joined(node.words));
    labelled.attr = kWordLabelAttr;
    if (!written.words.empty() && node.label != kOmittedSubject) {
      labelled.written = texts_.emplace_back(joined(written.words.subspan(written.next, node.words.size())));
      written.next += node.words.size();
    }
  } else {
    labelled.attr = kPhraseAttr;
  }
  return &nodes_.emplace_back(labelled);
}

}  // namespace querval
