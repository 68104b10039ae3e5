// Looks for the lines on which the school analysis takes longest: random
// lines that the command line accepts (at most 300 words, or fewer with
// `--words`, and 4000 characters), each improved by hill climbing
// (line_climbing.h), scored by the time `analyseSchool` takes on the line's
// sentences, the classification included. The time is the thread's processor
// time, the best of `--repeats` runs: on a loaded machine a line whose runs
// were all pushed off the processor would otherwise look slow, and the
// climb would keep exactly those lines.
// Prints every line that beats the best so far, measured again with twenty
// times the runs, with its time and what the analysis made of it.
//
//   school_worst_line_search [--vocabulary FILE] [--knowledge FILE] [--seconds N]
//                            [--seed N] [--words N] [--repeats N]
//                            [--from LINE] [--analysed]
//
// Random lines are nearly always refused early (a nexo, an infinitive): to
// look among the lines the analysis goes through to the end, climb from a
// line it analyses (`--from`, whose words join those drawn) and count only
// the lines whose every sentence is analysed (`--analysed`).
//
// A word is drawn in two steps: a kind first, then a word of that kind, so
// that the few nexos weigh as much as the thousands of nouns. The kinds are
// the vocabulary's categories (verbs by their infinitive), the knowledge
// file's records (their first text: the form, verb, nexo or locution each
// describes), regular verb forms made of a stem and each ending the
// knowledge lists, and the marks that change an analysis: the comma and the
// question and exclamation marks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_analysis.h"
#include "console/cp437.h"
#include "line_climbing.h"
#include "school/school_analysis.h"
#include "school/school_knowledge.h"
#include "school/school_sentence.h"
#include "system/files.h"
#include "vocabulary/record_line.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {
namespace {

// Where a mark goes: against the word after it (¿ ¡) or before it (, ? !).
enum class Joins { none, next, previous };

struct Word {
  std::string text;  // UTF-8: a word, a locution of several, or a mark
  Joins joins = Joins::none;
  std::size_t words = 1;  // the words it counts for on the command line (a mark none)
};

using Line = LineClimbing<Word>::Line;
using Kinds = std::map<std::string, std::vector<Word>>;

std::string textOf(const Line& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i > 0 && line[i - 1]->joins != Joins::next && line[i]->joins != Joins::previous) text += ' ';
    text += line[i]->text;
  }
  return text;
}

std::size_t charactersOf(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

bool accepted(const Line& line, std::size_t mostWords) {
  std::size_t words = 0;
  for (const Word* word : line) words += word->words;
  return words <= mostWords && charactersOf(textOf(line)) <= kMaxSentenceCharacters;
}

Word wordOf(std::string_view cp437) {
  const std::string text = cp437ToUtf8(cp437);
  return {text, Joins::none, static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1};
}

// The verb records are each verb's infinitive, its stem and its negated
// stem: an infinitive is a record whose stem is stored too.
std::vector<std::string_view> infinitivesOf(const Vocabulary& vocabulary) {
  const std::vector<std::string_view> verbs = vocabulary.wordsOf(WordCategory::verb);
  const std::set<std::string_view> stored(verbs.begin(), verbs.end());
  std::vector<std::string_view> infinitives;
  for (const std::string_view text : verbs)
    if (text.size() > 2 && (text.ends_with("ar") || text.ends_with("er") || text.ends_with("ir")) &&
        stored.contains(text.substr(0, text.size() - 2)))
      infinitives.push_back(text);
  return infinitives;
}

void addVocabulary(Kinds& kinds, const Vocabulary& vocabulary) {
  for (const WordCategory category : kDeclarationOrder)
    if (category != WordCategory::verb)
      for (const std::string_view text : vocabulary.wordsOf(category))
        kinds[std::string(recordName(category))].push_back(wordOf(text));
  for (const std::string_view text : infinitivesOf(vocabulary))
    kinds[std::string(recordName(WordCategory::verb))].push_back(wordOf(text));
}

// Records whose first text is part of a word (an ending, a stem), not a word.
bool namesPartOfWord(std::string_view record) {
  return record.starts_with("final") || record == "modofinal" || record == "raiz";
}

// Stems of the vocabulary's infinitives, by conjugation ("ar", "er", "ir").
std::map<std::string, std::vector<std::string>> stemsOf(const Vocabulary& vocabulary) {
  std::map<std::string, std::vector<std::string>> stems;
  for (const std::string_view text : infinitivesOf(vocabulary))
    stems[std::string(text.substr(text.size() - 2))].emplace_back(text.substr(0, text.size() - 2));
  return stems;
}

// A few regular forms for every ending of a conjugation: final("amos","ar",...).
void addVerbForms(Kinds& kinds, const RecordLine& ending, const std::map<std::string, std::vector<std::string>>& stems,
                  std::mt19937& random) {
  if (ending.name != "final" || ending.texts.size() < 2) return;
  const auto conjugation = stems.find(ending.texts[1]);
  if (conjugation == stems.end()) return;
  for (int i = 0; i < 8; ++i) {
    const std::string& stem = conjugation->second[random() % conjugation->second.size()];
    kinds["forma regular"].push_back(wordOf(stem + ending.texts[0]));
  }
}

bool addKnowledge(Kinds& kinds, const std::string& fileName, const Vocabulary& vocabulary, std::mt19937& random) {
  const auto text = readFileText(fileName);
  if (!text) return false;
  const auto stems = stemsOf(vocabulary);
  std::string_view rest = *text;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const auto record = readRecordLine(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (!record || record->texts[0].empty()) continue;
    addVerbForms(kinds, *record, stems, random);
    if (!namesPartOfWord(record->name)) kinds[record->name].push_back(wordOf(record->texts[0]));
  }
  return true;
}

// The words and marks of a line as written, in order.
std::vector<Word> wordsOfLine(std::string_view text) {
  static const std::vector<std::string_view> kOpening = {"¿", "¡"};
  static const std::vector<std::string_view> kClosing = {",", "?", "!", "."};
  std::vector<Word> words;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    std::string_view token = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    for (bool found = true; found;) {
      found = false;
      for (const std::string_view mark : kOpening)
        if (token.starts_with(mark)) {
          words.push_back({std::string(mark), Joins::next, 0});
          token.remove_prefix(mark.size());
          found = true;
        }
    }
    std::vector<Word> closing;
    for (bool found = true; found;) {
      found = false;
      for (const std::string_view mark : kClosing)
        if (token.ends_with(mark)) {
          closing.insert(closing.begin(), {std::string(mark), Joins::previous, 0});
          token.remove_suffix(mark.size());
          found = true;
        }
    }
    if (!token.empty()) words.push_back({std::string(token)});
    words.insert(words.end(), closing.begin(), closing.end());
  }
  return words;
}

void addMarks(Kinds& kinds) {
  kinds["coma"] = {{",", Joins::previous, 0}};
  kinds["pregunta"] = {{"¿", Joins::next, 0}, {"?", Joins::previous, 0}};
  kinds["exclamación"] = {{"¡", Joins::next, 0}, {"!", Joins::previous, 0}};
}

struct Score {
  double milliseconds = 0;
  std::size_t sentences = 0;
  std::size_t analysed = 0;
  std::string refusal;  // the first sentence's refusal, if one is refused
};

struct Files {
  Vocabulary vocabulary;
  school::SchoolKnowledge knowledge;
};

double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The analysis as the command line runs it on the line's sentences; only
// the school analysis itself is timed.
Score scoreOf(const Line& line, const Files& files, int repeats) {
  const WrittenLine written = readWrittenLine(textOf(line), files.vocabulary);
  Score score;
  score.sentences = written.sentences.size();
  for (int run = 0; run < repeats; ++run) {
    score.analysed = 0;
    const double started = threadMilliseconds();
    for (const WrittenSentence& sentence : written.sentences) {
      const school::SchoolAnalysis analysis =
          school::analyseSchool(school::schoolSentenceOf(sentence), files.vocabulary, files.knowledge);
      if (analysis.tree) ++score.analysed;
      else if (score.refusal.empty()) score.refusal = analysis.refusal;
    }
    const double took = threadMilliseconds() - started;
    if (run == 0 || took < score.milliseconds) score.milliseconds = took;
  }
  return score;
}

void print(const Score& score, const Line& line) {
  std::size_t words = 0;
  for (const Word* word : line) words += word->words;
  const std::string text = textOf(line);
  std::printf("%.3f ms, %zu of %zu sentences analysed%s%s, %zu words, %zu characters: %s\n", score.milliseconds,
              score.analysed, score.sentences, score.refusal.empty() ? "" : ", refused: ", score.refusal.c_str(), words,
              charactersOf(text), text.c_str());
  std::fflush(stdout);
}

int run(int argc, char** argv) {
  std::string vocabularyFile = "share/analisis.len";
  std::string knowledgeFile = "share/analisis.esc";
  double seconds = 60;
  unsigned seed = 1;
  std::size_t mostWords = kMaxSentenceWords;
  int repeats = 3;
  std::string from;
  bool analysedOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--analysed") {
      analysedOnly = true;
      continue;
    }
    if (i + 1 == argc) break;
    if (option == "--vocabulary") vocabularyFile = argv[i + 1];
    else if (option == "--knowledge") knowledgeFile = argv[i + 1];
    else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (option == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    else if (option == "--words") mostWords = std::strtoul(argv[i + 1], nullptr, 10);
    else if (option == "--repeats") repeats = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--from") from = argv[i + 1];
    ++i;
  }
  std::mt19937 random(seed);
  Files files;
  if (loadVocabulary(files.vocabulary, vocabularyFile)) {
    std::fprintf(stderr, "the vocabulary '%s' cannot be loaded\n", vocabularyFile.c_str());
    return 2;
  }
  auto knowledge = school::loadSchoolKnowledge(knowledgeFile);
  Kinds kinds;
  if (!knowledge.knowledge || !addKnowledge(kinds, knowledgeFile, files.vocabulary, random)) {
    std::fprintf(stderr, "the knowledge file '%s' cannot be loaded: %s\n", knowledgeFile.c_str(),
                 knowledge.problem.c_str());
    return 2;
  }
  files.knowledge = std::move(*knowledge.knowledge);
  addVocabulary(kinds, files.vocabulary);
  addMarks(kinds);
  if (!from.empty()) kinds["la línea de partida"] = wordsOfLine(from);
  Line start;
  for (const Word& word : kinds["la línea de partida"]) start.push_back(&word);
  std::vector<const std::vector<Word>*> drawn;
  for (const auto& [name, words] : kinds)
    if (!words.empty()) drawn.push_back(&words);
  const auto worth = [&](const Score& score) {
    return !analysedOnly || score.analysed == score.sentences ? score.milliseconds : -1.0;
  };

  LineClimbing<Word> climbing(
      random,
      [&] {
        const std::vector<Word>& kind = *drawn[random() % drawn.size()];
        return &kind[random() % kind.size()];
      },
      [&](const Line& line) { return accepted(line, mostWords); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  double best = -1;
  long lines = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto [line, score] = climbing.climb(
        from.empty() ? climbing.randomLine() : start, [&](const Line& tried) { return scoreOf(tried, files, repeats); },
        worth, deadline, lines);
    if (worth(score) <= best) continue;
    // Measured again, longer: the climb favours the lines whose few runs
    // happened to be slow, so the best of many runs is the line's time.
    const Score again = scoreOf(line, files, 20 * repeats);
    if (worth(again) <= best) continue;
    best = worth(again);
    print(again, line);
  }
  std::printf("%ld lines scored\n", lines);
  return 0;
}

}  // namespace
}  // namespace querval

int main(int argc, char** argv) { return querval::run(argc, argv); }
