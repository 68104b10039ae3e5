#include "school_scoring.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "analysis/written_text.h"
#include "vocabulary/vocabulary_file.h"

namespace querval::school {

namespace {

// A bracket: label, first word, end word (SO: its text as label, an empty span).
using Bracket = std::tuple<std::string, int, int>;

// The brackets of a line of the notation; false when it does not parse.
bool bracketsOf(std::string_view line, std::vector<Bracket>& out) {
  std::vector<std::pair<std::string, int>> open;
  int words = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
    } else if (line[i] == '[') {
      const auto end = line.find_first_of(" ]", i + 1);
      if (end == std::string_view::npos) return false;
      open.emplace_back(std::string(line.substr(i + 1, end - i - 1)), words);
      i = end;
    } else if (line[i] == ']') {
      if (open.empty()) return false;
      out.emplace_back(open.back().first, open.back().second, words);
      open.pop_back();
      ++i;
    } else {
      const auto end = line.find_first_of(" ]", i);
      const auto word = line.substr(i, end - i);
      if (!open.empty() && open.back().first == "SO") open.back().first = "SO " + std::string(word);
      else ++words;
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  return open.empty();
}

long matches(std::vector<Bracket> a, std::vector<Bracket> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<Bracket> common;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
  return static_cast<long>(common.size());
}

}  // namespace

SchoolSentence readSentence(std::string_view utf8, const Vocabulary& vocabulary) {
  const auto sentences = readWrittenText(utf8, vocabulary);
  SchoolSentence whole;
  for (const auto& sentence : sentences) {
    auto part = schoolSentenceOf(sentence);
    for (auto& mark : part.marks) whole.marks.push_back({mark.beforeWord + whole.words.size(), mark.mark});
    for (auto& word : part.words) whole.words.push_back(std::move(word));
  }
  return whole;
}

Score scoreLines(std::string_view utf8Text, const Vocabulary& vocabulary, const SchoolKnowledge& knowledge,
                 std::vector<ScoredLine>* lines) {
  Score score;
  while (!utf8Text.empty()) {
    const auto feed = utf8Text.find('\n');
    std::string line(utf8Text.substr(0, feed));
    utf8Text.remove_prefix(feed == std::string_view::npos ? utf8Text.size() : feed + 1);
    std::erase(line, '\r');
    const auto tab = line.find('\t');
    if (line.empty() || line.front() == '#' || tab == std::string::npos) continue;
    const std::string sentence = line.substr(0, tab);
    std::string expected = line.substr(tab + 1);
    if (const auto reason = expected.find('\t'); reason != std::string::npos) expected.resize(reason);
    const auto analysis = analyseSchool(readSentence(sentence, vocabulary), vocabulary, knowledge);
    ScoredLine scored{sentence, expected, {}, false};
    std::vector<Bracket> mine, theirs;
    if (analysis.tree) {
      const auto bracket = bracketLine(*analysis.tree);
      scored.answer = bracket;
      bracketsOf(bracket, mine);
    } else {
      scored.answer = "- " + analysis.refusal;
    }
    if (expected == "-") scored.exact = !analysis.tree;
    else {
      bracketsOf(expected, theirs);
      scored.exact = analysis.tree && scored.answer == expected;
    }
    ++score.sentences;
    score.exact += scored.exact ? 1 : 0;
    score.proposed += static_cast<long>(mine.size());
    score.expected += static_cast<long>(theirs.size());
    score.matched += matches(mine, theirs);
    if (lines) lines->push_back(std::move(scored));
  }
  return score;
}

void loadStarterFiles(StarterFiles& files, const std::string& folder) {
  if (loadVocabulary(files.vocabulary, folder + "/analisis.len")) {
    files.problem = "cannot load " + folder + "/analisis.len";
    return;
  }
  auto load = loadSchoolKnowledge(folder + "/analisis.esc");
  files.knowledge = std::move(load.knowledge);
  files.problem = load.problem;
}

}  // namespace querval::school
