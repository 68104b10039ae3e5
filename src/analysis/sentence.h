// The words of one sentence as the tokeniser splits them. Everything here
// lives in the pass's arena and is released with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "analysis/word_facts.h"

namespace querval {

// The most words a sentence may have: the command line analyses no longer
// one, and the search's position sets are sized for it.
inline constexpr std::size_t kMaxSentenceWords = 300;

using Column = std::int16_t;
// The words in sentence order; each views the pass's copy of the typed line.
using WordList = std::pmr::vector<std::string_view>;
// For each word, the column of its centre in the tree drawing.
using ColumnList = std::pmr::vector<Column>;
using FactsList = std::pmr::vector<WordFacts>;

// The words of a sentence with their columns and what the vocabulary says of
// each (taken once all words are split, so words stored by the unknown-word
// dialog count). A sentence read as written shows each word as written
// ("El") and is analysed with the form the vocabulary knows ("el").
struct SentenceWords {
  explicit SentenceWords(std::pmr::memory_resource* arena)
      : words(arena), shown(arena), written(arena), columns(arena), facts(arena) {}
  WordList words;
  WordList shown;  // the words as the tree shows them; empty when they are `words`
  // The words as written, in UTF-8, for what is not a code page 437 screen;
  // empty when they are the glyphs of the shown words.
  WordList written;
  ColumnList columns;
  FactsList facts;

  std::string_view shownWord(std::size_t index) const { return shown.empty() ? words[index] : shown[index]; }
  std::string_view writtenWord(std::size_t index) const {
    return written.empty() ? std::string_view{} : written[index];
  }
};

}  // namespace querval
