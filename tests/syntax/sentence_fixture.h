// Sentences built by hand for the syntax tests: each word with the facts the
// vocabulary would give it, and the columns the tokeniser would give it.
#pragma once

#include <initializer_list>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sentence.h"
#include "analysis/word_facts.h"
#include "syntax/grammar.h"
#include "syntax/parse_tree_text.h"
#include "syntax/testing.h"

namespace querval::test_support {

struct TestWord {
  std::string_view text;  // cp437
  WordFacts facts;
};

// A word stored in the given categories, with the forms that storing implies.
inline WordFacts storedIn(std::initializer_list<WordCategory> categories) {
  WordFacts facts;
  for (const WordCategory category : categories) {
    facts.stored[static_cast<int>(category)] = true;
    switch (category) {
      case WordCategory::sust:
      case WordCategory::propio:
      case WordCategory::pronom: facts.nominalForm = true; break;
      case WordCategory::art:
      case WordCategory::adj:
      case WordCategory::adv: facts.modifierForm = true; break;
      case WordCategory::verb: facts.verbForm = true; break;
      default: break;
    }
  }
  return facts;
}

inline TestWord noun(std::string_view w) { return {w, storedIn({WordCategory::sust})}; }
inline TestWord properName(std::string_view w) { return {w, storedIn({WordCategory::propio})}; }
inline TestWord pronoun(std::string_view w) { return {w, storedIn({WordCategory::pronom})}; }
inline TestWord relative(std::string_view w) { return {w, storedIn({WordCategory::rel})}; }
inline TestWord article(std::string_view w) { return {w, storedIn({WordCategory::art})}; }
inline TestWord adjective(std::string_view w) { return {w, storedIn({WordCategory::adj})}; }
inline TestWord adverb(std::string_view w) { return {w, storedIn({WordCategory::adv})}; }
inline TestWord conjunction(std::string_view w) { return {w, storedIn({WordCategory::conjunc})}; }
inline TestWord preposition(std::string_view w) { return {w, storedIn({WordCategory::prepos})}; }
// A conjugated form of a stored verb: a verb form, but not stored itself.
inline TestWord verbForm(std::string_view w) {
  WordFacts facts;
  facts.verbForm = true;
  return {w, facts};
}
inline TestWord unknownWord(std::string_view w) { return {w, WordFacts{}}; }

class TestSentence {
 public:
  TestSentence(std::initializer_list<TestWord> words) : TestSentence(std::span<const TestWord>(words)) {}
  explicit TestSentence(std::span<const TestWord> words) {
    int start = 4;
    for (const TestWord& word : words) {
      const int length = static_cast<int>(word.text.size());
      sentence_.words.push_back(word.text);
      sentence_.columns.push_back(static_cast<Column>(start + (length + 1) / 2));
      sentence_.facts.push_back(word.facts);
      start += length + 5;
    }
  }
  TestSentence(const TestSentence&) = delete;

  const SentenceWords& words() const { return sentence_; }
  std::pmr::memory_resource& arena() { return arena_; }

  // The text on the root: one blank, the words as typed, one blank.
  std::string rootText() const {
    std::string text = " ";
    for (std::size_t i = 0; i < sentence_.words.size(); ++i) {
      if (i > 0) text += ' ';
      text += sentence_.words[i];
    }
    return text + " ";
  }

  // The complete parses in order, written out (at most `limit`).
  std::vector<std::string> parses(std::size_t limit = 100) {
    std::vector<std::string> texts;
    forEachParse(sentence_, arena_, [&](const Parse& parse) {
      texts.push_back(toText(*parse.words));
      return texts.size() >= limit;
    });
    return texts;
  }

 private:
  std::pmr::monotonic_buffer_resource arena_;
  SentenceWords sentence_{&arena_};
};

}  // namespace querval::test_support
