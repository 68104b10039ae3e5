// One difference between a pupil's analysis and the key, as a teacher marks
// it. Every text is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace querval::checker {

// In the order a teacher weighs them, the clauses first.
enum class MistakeKind {
  clauseBoundary,  // a clause holds other words than the key's
  clauseKind,      // a clause of another kind or class
  phraseBoundary,  // a phrase holds other words than the key's
  function,        // the right words with another function
  phraseKind,      // the right function on another kind of phrase
  nucleus,         // the núcleo is other words
  missing,         // the key has a part the pupil does not mark
  extra,           // the pupil marks a part the key does not have
  classification,  // a field of the sentence's classification
};

// "función", "límite de sintagma"... as the list of mistakes names them.
std::string_view kindName(MistakeKind kind);

struct Mistake {
  MistakeKind kind = MistakeKind::missing;
  std::size_t begin = 0, end = 0;            // the words concerned, as indices of the sentence's words
  std::size_t pupilBegin = 0, pupilEnd = 0;  // the words the pupil's part holds, for a boundary
  std::string words;                         // those words as written, "el perro"
  std::string pupil;                         // what the pupil wrote: a label, or the words a part holds
  std::string key;                           // what the key has
  std::string keyLabel;  // the key's label of the part concerned (the pupil's when the key has none)
  std::string test;      // the test that decides it, carried out on the sentence
  bool toCheck = false;  // the key is the program's own guess there: ask the teacher
};

}  // namespace querval::checker
