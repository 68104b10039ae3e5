/*
 * Copies a school tree recursively with its texts turned into UTF-8. The words are counted first,
 * and the caller's spellings are used only if there are exactly as many; with 5 counted and 4
 * given, every text is converted instead.
 */
#include "pictures/school_tree_utf8.h"

#include "console/cp437.h"

namespace querval {

namespace {

constexpr std::string_view kOmittedSubject = "SO";  // its "(yo)" is no word of the sentence

std::size_t sentenceWords(const school::SchoolNode& node) {
  if (node.label == kOmittedSubject) return 0;
  std::size_t count = node.words.size();
  for (const school::SchoolNode& child : node.children) count += sentenceWords(child);
  return count;
}

// `next` is shared by the whole recursion, so the spellings are handed out in tree order, a node's
// own words before its children's.
school::SchoolNode converted(const school::SchoolNode& node, std::span<const std::string> written, std::size_t& next) {
  school::SchoolNode utf8{cp437ToUtf8(node.label, false), {}, {}, node.guessed};
  const bool asWritten = !written.empty() && node.label != kOmittedSubject;
  for (const std::string& word : node.words)
    utf8.words.push_back(asWritten ? written[next++] : cp437ToUtf8(word, false));
  for (const school::SchoolNode& child : node.children) utf8.children.push_back(converted(child, written, next));
  return utf8;
}

}  // namespace

school::SchoolNode schoolTreeInUtf8(const school::SchoolNode& cp437Root, std::span<const std::string> writtenWords) {
  if (sentenceWords(cp437Root) != writtenWords.size()) writtenWords = {};
  std::size_t next = 0;
  return converted(cp437Root, writtenWords, next);
}

}  // namespace querval
