// Random sentences for the property tests of the grammar and the drawing:
// words with random facts, or words stored in random categories of a small
// vocabulary, so that most sentences have many readings. Seeds are fixed by
// the tests, so every run checks the same cases.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "analysis/word_facts.h"
#include "sentence_fixture.h"
#include "vocabulary/vocabulary.h"

namespace querval::test_support {

// Facts where each test holds with the given chance; some words come out
// unknown, so that some sentences can never be consumed.
inline WordFacts randomFacts(std::mt19937& random, double chance) {
  std::bernoulli_distribution holds(chance);
  WordFacts facts;
  facts.nominalForm = holds(random);
  facts.modifierForm = holds(random);
  facts.verbForm = holds(random);
  for (bool& stored : facts.stored) stored = holds(random);
  return facts;
}

// The stored texts, each stored in each category with the given chance
// (verbs with their stems), and the words of `texts` with the facts the word
// tests give them. `texts` keeps the words' bytes.
inline std::vector<TestWord> wordsOfRandomVocabulary(std::mt19937& random, Vocabulary& vocabulary,
                                                     const std::vector<std::string>& stored,
                                                     const std::vector<std::string>& texts, double chance) {
  std::bernoulli_distribution isStored(chance);
  for (const std::string& word : stored)
    for (const WordCategory category : kDeclarationOrder)
      if (isStored(random)) vocabulary.appendWord(category, word);
  std::vector<TestWord> words;
  for (const std::string& text : texts) words.push_back({text, factsOf(vocabulary, text)});
  return words;
}

// Up to `maxWords` words drawn from `words`.
inline std::vector<TestWord> randomSentence(std::mt19937& random, const std::vector<TestWord>& words,
                                            std::size_t maxWords = 14) {
  std::uniform_int_distribution<std::size_t> length(0, maxWords);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  std::vector<TestWord> sentence(length(random));
  for (TestWord& word : sentence) word = words[pick(random)];
  return sentence;
}

// Words drawn from `words`, blank-separated, up to the given length of line.
inline std::vector<TestWord> randomLine(std::mt19937& random, const std::vector<TestWord>& words,
                                        std::size_t maxCharacters) {
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  std::vector<TestWord> line;
  std::size_t characters = 0;
  for (;;) {
    const TestWord& word = words[pick(random)];
    const std::size_t longer = characters + (line.empty() ? 0 : 1) + word.text.size();
    if (longer > maxCharacters) return line;
    line.push_back(word);
    characters = longer;
  }
}

// Each word with its facts: "[a:NV sust verb]".
inline std::string describe(const std::vector<TestWord>& sentence) {
  std::string text;
  for (const TestWord& word : sentence) {
    const WordFacts& f = word.facts;
    text += " [" + std::string(word.text) + ":" + (f.nominalForm ? "N" : "") + (f.modifierForm ? "M" : "") +
            (f.verbForm ? "V" : "");
    for (int c = 0; c < kCategoryCount; ++c)
      if (f.stored[c]) text.append(" ").append(recordName(static_cast<WordCategory>(c)));
    text += "]";
  }
  return text;
}

}  // namespace querval::test_support
