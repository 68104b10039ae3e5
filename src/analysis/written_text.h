// Reading text as people write it: capitals, punctuation and every Latin
// letter, for the analyses that take a sentence as written rather than as
// the analysis command types it.
//
// A line is read in UTF-8; a code page 437 line, as the interactive program
// holds it, is read as cp437ToUtf8(line, false), which loses nothing. It is split into tokens as the
// tokeniser splits them; the sentence punctuation among them is set aside as
// marks with their places, and the rest are the words. The line holds one
// sentence, or several: a sentence ends after ". ? ! …" (and the marks
// written right after them, such as a closing quote) when a word follows
// that does not begin in lower case ("¿Vienes? —preguntó Ana." is one).
//
// Each word is looked up by the known-word test in this order: as written,
// in lower case, then each of those two with every letter code page 437
// lacks (Á, Í, Ó, Ú, Ã, Ł...) replaced by its nearest letter; the first form
// the vocabulary knows is the word as read. A word none of them finds is read
// as written, with those letters replaced.
//
//   readWrittenText("¿Viven camellos en África?", vocabulary) gives one
//   sentence with the words "Viven" (read "viven"), "camellos", "en",
//   "África" (read "Africa") and the marks "¿" before word 0 and "?" after
//   word 3.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/vocabulary.h"

namespace querval {

struct WrittenWord {
  std::string written;     // UTF-8, as written
  std::string shown;       // code page 437: as written, letters it lacks replaced
  std::string read;        // code page 437: the form looked up and found (or `shown`)
  std::size_t offset = 0;  // of `written` in the line, in bytes

  // Whether the reading changed what was written ("El" read as "el").
  bool readAsWritten() const;
};

// A punctuation mark: ". , ; : ¿ ? ¡ ! \" ' « » “ ” ‘ ’ ( ) …", or a dash
// (- – —) that is not between two letters or digits.
struct PunctuationMark {
  std::string mark;        // UTF-8, as written
  std::size_t offset = 0;  // in the line, in bytes
  // The number of the sentence's words before the mark: 0 before the first
  // word, words.size() after the last one.
  std::size_t wordsBefore = 0;
};

struct WrittenSentence {
  std::string text;        // UTF-8, as written, from its first token to its last
  std::string shownText;   // code page 437: `text` with the letters it lacks replaced, as many characters
  std::size_t offset = 0;  // of `text` in the line, in bytes
  std::vector<WrittenWord> words;
  std::vector<PunctuationMark> marks;
};

// The sentences of the line in their order, each with at least one word;
// none for a line without words (blanks and marks only). A
// byte that is not UTF-8 and a character that code page 437 lacks and has no
// nearest character for are read as "■" (0xFE), a word of their own.
std::vector<WrittenSentence> readWrittenText(std::string_view utf8Line, const Vocabulary& vocabulary);

// The byte in code page 437 for the character, or for its nearest character
// there: a letter without its accent or mark (Á → A, ã → a, Ł → L), a
// typographic quote as a plain one (“ ” → ", ‘ ’ → '), a dash as a hyphen,
// "…" as "."; nothing for any other character code page 437 lacks.
std::optional<unsigned char> nearestCp437(char32_t ch);

// The character in lower case, for the letters code page 437 and the two
// first Latin blocks of Unicode hold; any other character is itself.
char32_t lowerCase(char32_t ch);

}  // namespace querval
