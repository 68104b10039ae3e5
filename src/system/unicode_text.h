// Unicode text as the program holds it inside: UTF-8 strings in
// normalisation form C. The one place where the program asks a Unicode
// library (libunistring) about characters: decoding, normalisation, case and
// the classes of characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace querval {

struct Utf8Character {
  char32_t ch;
  std::size_t length;  // in bytes
};

// The character that starts at byte `at` of the text, or nothing for bytes
// that are not UTF-8 (a stray continuation byte, a cut sequence, an overlong
// form, a surrogate, a code point beyond U+10FFFF).
std::optional<Utf8Character> characterAt(std::string_view utf8, std::size_t at);

// Whether the whole text is UTF-8.
bool isUtf8(std::string_view text);

// How many characters (code points) a UTF-8 text holds.
std::size_t characterCount(std::string_view utf8);

// Appends the UTF-8 bytes of one Unicode character.
void appendUtf8(std::string& out, char32_t ch);

// The UTF-8 text in normalisation form C: "n" followed by U+0303 becomes
// "ñ". A text that is not UTF-8 is given back as it is.
std::string composedText(std::string_view utf8);

char32_t lowerCase(char32_t ch);
char32_t upperCase(char32_t ch);
std::string lowerCaseText(std::string_view utf8);
std::string upperCaseText(std::string_view utf8);

// The columns a terminal gives the text: 2 for a wide character (中), 0
// for a combining mark.
std::size_t displayWidth(std::string_view utf8);

// Letters of any script, and the combining marks that may follow them.
bool isLetterCharacter(char32_t ch);

// The character a letter is written from, one accent or mark taken away
// ("Á" is "A" with an acute accent, "ǻ" is "å" with one); nothing for a
// character that decomposes into none.
std::optional<char32_t> baseCharacter(char32_t ch);

}  // namespace querval
