// The school analysis of any line, on the starter vocabulary and knowledge:
// every sentence is analysed or refused without a fault, a refusal has its
// reason, and a tree holds every word of the sentence once, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/written_text.h"
#include "school/school_analysis.h"
#include "school/school_knowledge.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

using namespace querval;

namespace {

constexpr std::size_t kLongestLine = 2000;

struct Starter {
  Vocabulary vocabulary;
  school::SchoolKnowledge knowledge;
};

// The files load on the first call and the same const copy serves every later input, so no run can
// change what the next one sees. A starter file that fails to load aborts at once instead of
// letting inputs run on a half-filled store.
const Starter& starter() {
  static Starter* files = [] {
    auto* loaded = new Starter;
    // The macro has to expand to a string literal, since the path is joined to it by literal
    // concatenation.
    if (loadVocabulary(loaded->vocabulary, QUERVAL_SHARE_DIR "/analisis.len")) std::abort();
    auto knowledge = school::loadSchoolKnowledge(QUERVAL_SHARE_DIR "/analisis.esc");
    if (!knowledge.knowledge) std::abort();
    loaded->knowledge = std::move(*knowledge.knowledge);
    return loaded;
  }();
  return *files;
}

// Parents come before children, left to right, so the order collected is the tree's reading order.
// Words on an "SO" node are left out, but its children are still visited and its guessed flags
// must still match its words one for one.
void collectWords(const school::SchoolNode& node, std::vector<std::string>& words) {
  if (node.label != "SO") words.insert(words.end(), node.words.begin(), node.words.end());
  if (node.guessed.size() != node.words.size()) std::abort();
  for (const auto& child : node.children) collectWords(child, words);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Returning -1 keeps the input out of libFuzzer's corpus.
  if (size > kLongestLine) return -1;
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  for (const auto& written : readWrittenText(line, starter().vocabulary)) {
    const auto sentence = school::schoolSentenceOf(written);
    const auto analysis = school::analyseSchool(sentence, starter().vocabulary, starter().knowledge);
    // Holds for refused sentences too, so it comes before the tree is looked at.
    if (analysis.words.size() != sentence.words.size()) std::abort();
    if (!analysis.tree) {
      if (analysis.refusal.empty()) std::abort();
      continue;
    }
    std::vector<std::string> words;
    collectWords(*analysis.tree, words);
    // With position 0, rfind can match only at the start, making this a prefix test.
    if (words != sentence.words || school::bracketLine(*analysis.tree).rfind("[O", 0) != 0) std::abort();
  }
  return 0;
}
