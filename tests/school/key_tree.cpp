/*
 * Turns a bracket line into a school tree by moving labels and words, node by node, out of the
 * tree the checker reads; a failed reading returns its description instead.
 */
#include "key_tree.h"

#include "checker/analysis_tree.h"

namespace querval::school {

namespace {

SchoolNode schoolNode(checker::AnalysisTree&& tree) {
  SchoolNode node{std::move(tree.label), std::move(tree.words), {}, {}};
  // Sized from node.words because tree.words has already been moved from.
  node.guessed.assign(node.words.size(), false);
  for (checker::AnalysisTree& child : tree.children) node.children.push_back(schoolNode(std::move(child)));
  return node;
}

}  // namespace

std::variant<SchoolNode, std::string> keyTree(std::string_view bracketLine) {
  auto read = checker::readBracketLine(bracketLine);
  if (auto* error = std::get_if<checker::BracketError>(&read)) return checker::describe(*error);
  return schoolNode(std::move(std::get<checker::AnalysisTree>(read)));
}

}  // namespace querval::school
