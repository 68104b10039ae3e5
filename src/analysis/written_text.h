// Reading text as people write it: capitals, punctuation and every Latin
// letter, for the analyses that take a sentence as written rather than as
// the analysis command types it.
//
// A line is read in UTF-8 and composed first (normalisation form C), so
// that "n" followed by a combining tilde reads as "ñ"; the texts and offsets
// below are those of the composed line. It is split into tokens as the
// tokeniser splits them, every letter of any script counting as a letter
// ("Barça" is one word); the sentence punctuation among them is set aside
// as marks with their places, and the rest are the words. The line holds one
// sentence, or several: a sentence ends after ". ? ! …" (and the marks
// written right after them, such as a closing quote) when a word follows
// that does not begin in lower case ("¿Vienes? —preguntó Ana." is one).
//
// Each word is looked up by the known-word test as written, then in lower
// case, each in the vocabulary's form of it (written_word_lookup.h: África
// is looked up as Africa); the first form the vocabulary knows is the word
// as read. A word neither finds is read as written.
//
//   readWrittenText("¿Viven camellos en África?", vocabulary) gives one
//   sentence with the words "Viven" (read "viven"), "camellos", "en",
//   "África" and the marks "¿" before word 0 and "?" after word 3.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/vocabulary.h"

namespace querval {

struct WrittenWord {
  std::string written;     // as written
  std::string read;        // the form looked up and found, or `written`
  std::size_t offset = 0;  // of `written` in the line, in bytes

  // Whether the reading kept what was written (not "El" read as "el").
  bool readAsWritten() const { return read == written; }
};

// A punctuation mark: ". , ; : ¿ ? ¡ ! \" ' « » “ ” ‘ ’ ( ) …", or a dash
// (- – —) that is not between two letters or digits.
struct PunctuationMark {
  std::string mark;        // as written
  std::size_t offset = 0;  // in the line, in bytes
  // The number of the sentence's words before the mark: 0 before the first
  // word, words.size() after the last one.
  std::size_t wordsBefore = 0;
};

struct WrittenSentence {
  std::string text;        // as written, from its first token to its last
  std::size_t offset = 0;  // of `text` in the line, in bytes
  std::vector<WrittenWord> words;
  std::vector<PunctuationMark> marks;
};

// The sentences of the line in their order, each with at least one word;
// none for a line without words (blanks and marks only). A character that
// is neither a letter, a digit, a blank nor a mark is a word of its own.
std::vector<WrittenSentence> readWrittenText(std::string_view utf8Line, const Vocabulary& vocabulary);

}  // namespace querval
