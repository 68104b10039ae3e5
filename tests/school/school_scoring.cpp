/*
 * Measures the program's answers on teacher-keyed sentences and adds the results to a Score. A
 * text is cut into tab-separated columns, the sentence is read and analysed, and the answer is
 * compared with the key either as labelled brackets or as classification fields, clause entries
 * and property slots. A second path skips the analysis and classifies from the teacher's own
 * bracket tree, so both paths share the classification scorer. Each line's result is first filled
 * into a ScoredLine, then counted and handed to the caller's list if there is one. Keys of one
 * text can be replaced by those of another before scoring.
 */
#include "school_scoring.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "analysis/written_text.h"
#include "key_tree.h"
#include "school/sentence_classification.h"
#include "vocabulary/vocabulary_file.h"

namespace querval::school {

namespace {

// A bracket: label, first word, end word (SO: its text as label, an empty span).
using Bracket = std::tuple<std::string, int, int>;

// The brackets of a line of the notation; false when it does not parse.
bool bracketsOf(std::string_view line, std::vector<Bracket>& out) {
  // A stack of the brackets still open, each with its label and the number of words read before
  // it. In "[O [SO Yo] [PV como]]" the closed brackets are (SO Yo, 0, 0), (PV, 0, 1) and (O, 0,
  // 1), inner ones first.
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
      // A closing bracket with nothing open ends the reading with false; brackets closed before
      // that point stay in `out`.
      if (open.empty()) return false;
      out.emplace_back(open.back().first, open.back().second, words);
      open.pop_back();
      ++i;
    } else {
      const auto end = line.find_first_of(" ]", i);
      // At the end of the line `end` is npos and substr cuts the excess length, so the last word
      // is still taken whole.
      const auto word = line.substr(i, end - i);
      if (!open.empty() && open.back().first == "SO") open.back().first = "SO " + std::string(word);
      else ++words;
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  // A bracket left open at the end also makes the line unparsed.
  return open.empty();
}

// Counts the common brackets with their repeats: a bracket found twice in one list and once in the
// other counts once. The lists come by value because set_intersection needs them sorted, and the
// callers' order must stay.
long matches(std::vector<Bracket> a, std::vector<Bracket> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<Bracket> common;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
  return static_cast<long>(common.size());
}

// "modalidad=A | estructura=B | oraciones=C; D" split into its fields.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (std::size_t end; (end = line.find(" | ", at)) != std::string::npos; at = end + 3)
    fields.push_back(line.substr(at, end - at));
  // The rest after the last separator is a field too, so a line without " | ", such as "-", gives
  // one field.
  fields.push_back(line.substr(at));
  return fields;
}

// The clause entries of the last field, in their written order, which the pairing by rank relies
// on. A line without exactly three fields has none.
std::vector<std::string> entriesOf(const std::string& line) {
  const auto fields = fieldsOf(line);
  std::vector<std::string> entries;
  if (fields.size() != kClassificationFields) return entries;
  std::string_view clauses = fields.back();
  // Drops "oraciones=". Without a "=" find gives npos, npos + 1 wraps round to 0 and nothing is
  // dropped.
  clauses.remove_prefix(std::min(clauses.size(), clauses.find('=') + 1));
  std::size_t at = 0;
  for (std::size_t end; (end = clauses.find("; ", at)) != std::string_view::npos; at = end + 2)
    entries.emplace_back(clauses.substr(at, end - at));
  entries.emplace_back(clauses.substr(at));
  return entries;
}

// Whole entries must agree, name and properties alike, and repeats count as often as both sides
// hold them. Order does not matter here, unlike in scoreSlots.
long commonEntries(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> common;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
  return static_cast<long>(common.size());
}

// "predicativa, activa, transitiva, personal" as its five slots, "" where one is absent.
std::array<std::string, kPropertySlots> slotsOf(const std::string& properties) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t end; (end = properties.find(", ", at)) != std::string::npos; at = end + 2)
    parts.push_back(properties.substr(at, end - at));
  parts.push_back(properties.substr(at));
  // The slots start empty and are filled by position, since the parts written depend on the values
  // before them. "predicativa, activa, intransitiva, personal" fills 0, 1, 2 and 4; "copulativa,
  // personal" fills 0 and 4.
  std::array<std::string, kPropertySlots> slots;
  slots[0] = parts.front();
  if (slots[0] == "sin verbo") return slots;
  slots[4] = parts.back();
  // With fewer than three parts there is no voice between the first and the last, so personalidad
  // is not taken for voz.
  if (slots[0] != "predicativa" || parts.size() < 3) return slots;
  slots[1] = parts[1];
  // Only an active clause goes on to transitividad; with another voice slots 2 and 3 stay empty.
  if (slots[1] != "activa" || parts.size() < 4) return slots;
  slots[2] = parts[2];
  // forma is present only when there are five parts; with four, the fourth is personalidad,
  // already in slot 4.
  if (parts.size() == 5) slots[3] = parts[3];
  return slots;
}

// Each teacher entry against the program's entry of the same name and rank.
void scoreSlots(const std::vector<std::string>& theirs, const std::vector<std::string>& mine, Score& score) {
  const auto split = [](const std::string& entry) {
    const auto colon = entry.find(": ");
    return colon == std::string::npos ? std::pair(entry, std::string())
                                      : std::pair(entry.substr(0, colon), entry.substr(colon + 2));
  };
  // The program's properties by entry name, in the order of its line, so that the position in each
  // list is the entry's rank.
  std::map<std::string, std::vector<std::string>> programs;
  for (const std::string& entry : mine) {
    auto [name, properties] = split(entry);
    programs[name].push_back(properties);
  }
  std::map<std::string, std::size_t> ranks;
  for (const std::string& entry : theirs) {
    const auto [name, properties] = split(entry);
    // Ranks count from 0 per name: the teacher's second entry of a name meets the program's second
    // entry of that name, whatever stands between them.
    const std::size_t rank = ranks[name]++;
    const auto paired = programs.find(name);
    // An entry without a partner agrees in no slot, yet it stays in `expected`, the divisor of
    // slotAgreement, and so lowers every slot's share.
    if (paired == programs.end() || rank >= paired->second.size()) continue;
    const auto want = slotsOf(properties), got = slotsOf(paired->second[rank]);
    for (std::size_t slot = 0; slot < kPropertySlots; ++slot)
      if (want[slot] == got[slot]) ++score.slotAgreeing[slot];
  }
}

// `answer` is the program's classification line, "-" for a refusal.
void scoreClassification(const std::string& answer, ScoredLine& scored, Score& score) {
  scored.exact = answer == scored.expected;
  // A key of "-" counts only towards the exact share; no field, entry or slot is scored for it,
  // even when the program gave a classification.
  if (scored.expected == "-") return;
  ++score.classified;
  const bool refused = answer == "-";
  const auto theirs = fieldsOf(scored.expected);
  const auto mine = refused ? std::vector<std::string>() : fieldsOf(answer);
  // A refusal leaves `mine` empty and so agrees in no field, but the line is already in
  // `classified` and lowers the agreement.
  for (std::size_t f = 0; f < kClassificationFields && mine.size() == kClassificationFields; ++f)
    if (f < theirs.size() && mine[f] == theirs[f]) ++score.agreeing[f];
  const auto expectedEntries = entriesOf(scored.expected);
  const auto proposedEntries = refused ? std::vector<std::string>() : entriesOf(answer);
  score.expected += static_cast<long>(expectedEntries.size());
  // A refusal adds nothing here while its key adds to `expected`, so it costs recall and not
  // precision.
  score.proposed += static_cast<long>(proposedEntries.size());
  score.matched += commonEntries(proposedEntries, expectedEntries);
  scoreSlots(expectedEntries, proposedEntries, score);
}

// Fills the answer and exactness of `scored` and adds the brackets to the totals. Exactness is
// equality of the whole line; the bracket counts give credit for partly right trees.
void scoreBrackets(const SchoolAnalysis& analysis, ScoredLine& scored, Score& score) {
  std::vector<Bracket> mine, theirs;
  if (analysis.tree) {
    const auto bracket = bracketLine(*analysis.tree);
    scored.answer = bracket;
    bracketsOf(bracket, mine);
  } else {
    scored.answer = "- " + analysis.refusal;
  }
  // Where the teacher refuses, any tree is a miss, and its brackets still go into `proposed` with
  // none expected, which lowers precision.
  if (scored.expected == "-") scored.exact = !analysis.tree;
  else {
    bracketsOf(scored.expected, theirs);
    scored.exact = analysis.tree && scored.answer == scored.expected;
  }
  score.proposed += static_cast<long>(mine.size());
  score.expected += static_cast<long>(theirs.size());
  score.matched += matches(mine, theirs);
}

constexpr std::string_view kClassificationStart = "modalidad=";

// The columns of every line that holds a tab, but comments.
std::vector<std::vector<std::string>> teacherLines(std::string_view utf8Text) {
  std::vector<std::vector<std::string>> found;
  while (!utf8Text.empty()) {
    const auto feed = utf8Text.find('\n');
    std::string line(utf8Text.substr(0, feed));
    utf8Text.remove_prefix(feed == std::string_view::npos ? utf8Text.size() : feed + 1);
    std::erase(line, '\r');
    // Requiring a tab guarantees at least two columns, so the scorers may read columns[1] without
    // a check.
    if (line.empty() || line.front() == '#' || line.find('\t') == std::string::npos) continue;
    auto& columns = found.emplace_back();
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
      columns.push_back(line.substr(at, tab - at));
    columns.push_back(line.substr(at));
  }
  return found;
}

// Gathers the tree's words depth first, a node's own before its children's. The text of SO is left
// out because it is not among the written words of the sentence.
void treeWords(const SchoolNode& node, std::vector<std::string>& words) {
  if (node.label != "SO") words.insert(words.end(), node.words.begin(), node.words.end());
  for (const SchoolNode& child : node.children) treeWords(child, words);
}

// The classification read off a key tree, "-" for a key of "-" or a faulty
// one; `fault` says what is wrong with a faulty key.
std::string keyClassification(const std::string& sentenceText, const std::string& bracket, const Vocabulary& vocabulary,
                              const SchoolKnowledge& knowledge, std::string& fault) {
  if (bracket == "-") return "-";
  auto tree = keyTree(bracket);
  // keyTree gives either the tree or a text saying why the bracket line is faulty.
  if (const auto* problem = std::get_if<std::string>(&tree)) {
    fault = *problem;
    return "-";
  }
  const SchoolNode& root = std::get<SchoolNode>(tree);
  const SchoolSentence sentence = readSentence(sentenceText, vocabulary);
  std::vector<std::string> words;
  treeWords(root, words);
  // The marks are placed by the sentence's words, so the tree must hold just those.
  if (words != sentence.words) {
    fault = "las palabras del análisis no son las de la frase";
    return "-";
  }
  return classifySentence(root, sentence, vocabulary, knowledge);
}

// Takes over `scored`, so it must come last, once `exact` and `answer` are set.
void count(ScoredLine&& scored, Score& score, std::vector<ScoredLine>* lines) {
  ++score.sentences;
  score.exact += scored.exact ? 1 : 0;
  if (lines) lines->push_back(std::move(scored));
}

}  // namespace

SchoolSentence readSentence(std::string_view utf8, const Vocabulary& vocabulary) {
  const auto sentences = readWrittenText(utf8, vocabulary);
  SchoolSentence whole;
  for (const auto& sentence : sentences) {
    auto part = schoolSentenceOf(sentence);
    // Marks are placed by word number within their own part, so they are shifted by the words
    // gathered so far: after a part of 4 words, a mark before word 2 goes before word 6. This must
    // run before the part's words are added.
    for (auto& mark : part.marks) whole.marks.push_back({mark.beforeWord + whole.words.size(), mark.mark});
    for (auto& word : part.words) whole.words.push_back(std::move(word));
  }
  return whole;
}

namespace {

// Each line of the text, without its line end.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto feed = text.find('\n');
    std::string line(text.substr(0, feed));
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    std::erase(line, '\r');
    lines.push_back(std::move(line));
  }
  return lines;
}

// A line without a tab is its own sentence, since substr then takes it whole.
std::string sentenceOf(const std::string& line) { return line.substr(0, line.find('\t')); }

}  // namespace

std::string keyedBy(std::string_view utf8Text, std::string_view preferred) {
  std::map<std::string, std::string> keys;
  // When `preferred` keys a sentence twice, its last line holds.
  for (auto& line : linesOf(preferred))
    if (line.find('\t') != std::string::npos) keys[sentenceOf(line)] = line;
  std::string out;
  for (const auto& line : linesOf(utf8Text)) {
    const auto key = keys.find(sentenceOf(line));
    // The order and number of lines stay those of `utf8Text`; sentences found only in `preferred`
    // are not added.
    out += (key == keys.end() ? line : key->second) + "\n";
  }
  return out;
}

Score scoreLines(std::string_view utf8Text, const Vocabulary& vocabulary, const SchoolKnowledge& knowledge,
                 std::vector<ScoredLine>* lines) {
  Score score;
  bool formSeen = false;
  for (const auto& columns : teacherLines(utf8Text)) {
    const std::string& expected = columns[1];
    if (!formSeen) {
      if (expected.starts_with(kClassificationStart)) score.form = ScoredForm::classification;
      // The form stays open while keys are "-", and such leading lines are scored as brackets. The
      // first other key settles it for the rest of the text.
      formSeen = expected != "-";
    }
    const auto analysis = analyseSchool(readSentence(columns[0], vocabulary), vocabulary, knowledge);
    ScoredLine scored{columns[0], expected, {}, false};
    if (score.form == ScoredForm::classification) {
      scored.answer = analysis.tree ? analysis.classification : "- " + analysis.refusal;
      scoreClassification(analysis.classification, scored, score);
    } else {
      scoreBrackets(analysis, scored, score);
    }
    count(std::move(scored), score, lines);
  }
  return score;
}

Score scoreKeyTrees(std::string_view utf8Text, const Vocabulary& vocabulary, const SchoolKnowledge& knowledge,
                    std::vector<ScoredLine>* lines) {
  Score score;
  score.form = ScoredForm::classification;
  for (const auto& columns : teacherLines(utf8Text)) {
    // A line without a third column gets an empty expected text, which counts as a classified
    // line.
    ScoredLine scored{columns[0], columns.size() > 2 ? columns[2] : std::string(), {}, false};
    std::string fault;
    const std::string answer = keyClassification(columns[0], columns[1], vocabulary, knowledge, fault);
    // The fault goes only into the listed answer; the scorer gets the plain "-", which it knows as
    // a refusal.
    scored.answer = fault.empty() ? answer : "- " + fault;
    scoreClassification(answer, scored, score);
    count(std::move(scored), score, lines);
  }
  return score;
}

void loadStarterFiles(StarterFiles& files, const std::string& folder) {
  // A true result means the vocabulary failed to load. `knowledge` is then not filled, which is
  // what callers test before they use the files.
  if (loadVocabulary(files.vocabulary, folder + "/analisis.len")) {
    files.problem = "cannot load " + folder + "/analisis.len";
    return;
  }
  auto load = loadSchoolKnowledge(folder + "/analisis.esc");
  files.knowledge = std::move(load.knowledge);
  files.problem = load.problem;
}

}  // namespace querval::school
