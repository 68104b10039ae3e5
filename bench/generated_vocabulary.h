// Vocabularies made up for the benchmarks: a given number of records, a
// third of them verb records (each verb as infinitive, stem and negated
// stem, as the adding command stores it), the rest spread over the other
// nine categories. Words are three to fifteen lower-case letters; none holds a
// "q", so a word with one matches nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval::bench {

// The n-th made-up word stem: distinct for distinct n.
inline std::string madeUpStem(int n) {
  static constexpr std::string_view kLetters = "bcdfghjklmnprstvz";
  std::string stem;
  for (int value = n;; value /= static_cast<int>(kLetters.size())) {
    stem += kLetters[value % kLetters.size()];
    stem += "aeiou"[value % 5];
    if (value < static_cast<int>(kLetters.size())) break;
  }
  return stem;
}

inline constexpr std::array<WordCategory, 9> kOtherCategories = {
    WordCategory::sust, WordCategory::propio, WordCategory::pronom,  WordCategory::rel,   WordCategory::art,
    WordCategory::adj,  WordCategory::adv,    WordCategory::conjunc, WordCategory::prepos};

// Fills the store with `records` records.
inline void fillVocabulary(Vocabulary& vocabulary, int records) {
  const int verbRecords = records / 3;
  for (int verb = 0; verb * 3 < verbRecords; ++verb) {
    const std::string stem = madeUpStem(verb) + "nt";
    vocabulary.appendWord(WordCategory::verb, stem + "ar");
    vocabulary.appendWord(WordCategory::verb, stem);
    vocabulary.appendWord(WordCategory::verb, "no_" + stem);
  }
  for (int i = 0; i < records - verbRecords; ++i)
    vocabulary.appendWord(kOtherCategories[i % kOtherCategories.size()], madeUpStem(i) + "j");
}

// The last word stored in the category.
inline std::string lastWordOf(const Vocabulary& vocabulary, WordCategory category) {
  const auto words = vocabulary.wordsOf(category);
  return words.empty() ? std::string() : std::string(words.back());
}

}  // namespace querval::bench
