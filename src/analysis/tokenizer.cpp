#include "analysis/tokenizer.h"

namespace querval {

namespace {

bool isBlank(unsigned char byte) { return byte == 0x20 || byte == 0x09 || (byte >= 0x0A && byte <= 0x0D); }
bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }
bool isWordByte(unsigned char byte) { return isLetter(byte) || isDigit(byte) || byte == '_'; }

// Reads a text byte by byte; past its end it reads 0, which is neither a
// blank, a letter nor a digit.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  unsigned char at(std::size_t offset) const {
    return pos_ + offset < text_.size() ? static_cast<unsigned char>(text_[pos_ + offset]) : 0;
  }
  std::size_t pos() const { return pos_; }
  void advance(std::size_t count = 1) { pos_ += count; }
  void skipWhile(bool (*in)(unsigned char)) {
    while (pos_ < text_.size() && in(at(0))) ++pos_;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool isExponentMark(unsigned char byte) { return byte == 'e' || byte == 'E'; }

// At an exponent mark: the length of "e3" or "e-3", or 0 when no digit
// follows.
std::size_t exponentLength(const Cursor& cursor) {
  if (!isExponentMark(cursor.at(0))) return 0;
  if (isDigit(cursor.at(1))) return 1;
  if (cursor.at(1) == '-' && isDigit(cursor.at(2))) return 2;
  return 0;
}

// The cursor stands on a digit: digits, then a fraction ".5" when a digit
// follows the period, then an exponent "e3" or "e-3" when a digit follows.
void skipNumber(Cursor& cursor) {
  cursor.skipWhile(isDigit);
  if (cursor.at(0) == '.' && isDigit(cursor.at(1))) {
    cursor.advance();
    cursor.skipWhile(isDigit);
  }
  if (const std::size_t mark = exponentLength(cursor)) {
    cursor.advance(mark);
    cursor.skipWhile(isDigit);
  }
}

}  // namespace

bool isLetter(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= 0x81 && byte <= 0x9B) ||
         (byte >= 0x9D && byte <= 0xA7) || byte == 0xA9 || byte == 0xAA;
}

std::optional<Token> nextToken(std::string_view text) {
  Cursor cursor{text};
  cursor.skipWhile(isBlank);
  const std::size_t start = cursor.pos();
  if (start == text.size()) return std::nullopt;

  const unsigned char first = cursor.at(0);
  if (isLetter(first)) {
    cursor.skipWhile(isWordByte);
  } else if (isDigit(first)) {
    skipNumber(cursor);
  } else {
    cursor.advance();
  }
  return Token{text.substr(start, cursor.pos() - start), text.substr(cursor.pos())};
}

Column placeWord(Column& start, std::size_t length) {
  const auto size = static_cast<Column>(length);
  const auto centre = static_cast<Column>(start + (size + 1) / 2);
  start = static_cast<Column>(start + size + 5);
  return centre;
}

void splitSentence(std::string_view line, Column startColumn, const WordCheck& check, SentenceWords& sentence) {
  Column column = startColumn;
  for (auto token = nextToken(line); token; token = nextToken(token->rest)) {
    const std::string_view word = token->text;
    if (!check(word)) return;
    sentence.words.push_back(word);
    sentence.columns.push_back(placeWord(column, word.size()));
  }
}

}  // namespace querval
