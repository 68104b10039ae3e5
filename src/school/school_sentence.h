// One sentence as the school analysis takes it: its words and its marks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace querval {
struct WrittenSentence;
}  // namespace querval

namespace querval::school {

// One sentence as written: its words (punctuation split off) and the
// punctuation marks between them.
struct SchoolSentence {
  struct Mark {
    std::size_t beforeWord;  // the index of the word the mark stands before (words.size(): after the last)
    char32_t mark;           // its first character: . , ; : ¿ ? ¡ ! " ( ) …
  };
  std::vector<std::string> words;  // as written, capitals and accents kept
  std::vector<Mark> marks;         // in sentence order
};

// The sentence as the written-text reading gives it: its words as written
// and its marks.
SchoolSentence schoolSentenceOf(const WrittenSentence& sentence);

}  // namespace querval::school
