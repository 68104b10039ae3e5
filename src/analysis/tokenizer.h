// Splitting a typed sentence into words.
//
// nextToken takes one token off the front of a text: a word (a letter
// followed by letters, digits and underscores), a number or real literal
// (12, 3.5, 2e-3), or any other single byte (punctuation, symbols, a leading
// underscore). Blanks between tokens are skipped.
//
// splitSentence takes the tokens of a line one at a time, has each checked
// as soon as it is split off (the check may talk to the user and store the
// word), and lists the words with the columns of their centres in the tree
// drawing.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "analysis/sentence.h"

namespace querval {

struct Token {
  std::string_view text;  // the token
  std::string_view rest;  // what follows it
};

// The first token of the text and the rest after it; nothing when the text
// holds only blanks (0x20, 0x09 and 0x0A to 0x0D). Both views are into `text`.
std::optional<Token> nextToken(std::string_view text);

// Letters are A-Z, a-z and the code page 437 letters 0x81-0x9B, 0x9D-0xA7,
// 0xA9 and 0xAA (not 0x80 Ç, 0x9C £ or 0xA8 ¿).
bool isLetter(unsigned char byte);

// Called on each word right after it is split off. False cuts the sentence
// before this word: it and every word after it are left out.
using WordCheck = std::function<bool(std::string_view word)>;

// The first word starts at this column; each next one starts 5 columns after
// the end of the one before.
inline constexpr Column kFirstWordColumn = 4;

// The centre column of a word of this length that starts at `start`; moves
// `start` to where the next word starts.
Column placeWord(Column& start, std::size_t length);

// Appends the words of the line, and the centre column of each, to the
// sentence (whose words then view `line`).
void splitSentence(std::string_view line, Column startColumn, const WordCheck& check, SentenceWords& sentence);

}  // namespace querval
