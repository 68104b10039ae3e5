// The first steps of the analysis of one line, the same for the analysis
// command and for sentences given on the command line: the pass's copy of
// the line, its words split off and checked one by one, and what the
// vocabulary says of each word.
#pragma once

#include <memory_resource>
#include <string_view>

#include "analysis/sentence.h"
#include "analysis/tokenizer.h"
#include "analysis/written_text.h"
#include "vocabulary/vocabulary.h"

namespace querval {

struct SentencePass {
  // The line framed by one blank on each side, as the tree's root shows it.
  std::string_view framedLine;
  // The words, which view the line inside `framedLine`.
  SentenceWords sentence;
};

// Splits the line, each word checked as it is split off; the facts are
// taken once every word is split, so that words the check stored count.
// Everything lives in the arena.
SentencePass beginSentencePass(const Vocabulary& vocabulary, std::string_view line, const WordCheck& check,
                               std::pmr::memory_resource& arena);

// The pass of a sentence read as written (written_text.h): the tree's root
// and its words show the sentence as the screen can (in code page 437, each
// letter it lacks as its nearest), the words keep their written form for
// what is not the screen, and the grammar and the facts take each word as
// read, in the vocabulary's form. Nothing is checked or shown.
SentencePass writtenSentencePass(const Vocabulary& vocabulary, const WrittenSentence& written,
                                 std::pmr::memory_resource& arena);

}  // namespace querval
