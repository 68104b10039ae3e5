#include "analysis/written_text.h"

#include "analysis/known_word.h"
#include "analysis/tokenizer.h"
#include "console/cp437.h"
#include "system/unicode_text.h"
#include "vocabulary/written_word_lookup.h"

namespace querval {

namespace {

// One character of the line with the byte that stands for it when the line
// is split into tokens: ASCII for itself, a mark for its plain form ("“"
// for '"'), any other letter for a letter and anything else for "■", a
// symbol and no mark, so such a character is a word of its own.
struct LineCharacter {
  char32_t ch;
  unsigned char standIn;
  std::size_t offset;  // in the UTF-8 line
  std::size_t length;  // in bytes
};

bool isBlankByte(unsigned char byte) { return byte == 0x20 || byte == 0x09 || (byte >= 0x0A && byte <= 0x0D); }
bool isDigitByte(unsigned char byte) { return byte >= '0' && byte <= '9'; }
bool isWordByte(unsigned char byte) { return isLetter(byte) || isDigitByte(byte); }

// Marks by their code page 437 stand-in; a dash only counts where it does
// not join two words.
bool isMarkByte(unsigned char byte) {
  constexpr std::string_view kMarks = ".,;:¿?¡!\"'«»()"_cp437;
  return kMarks.find(static_cast<char>(byte)) != std::string_view::npos;
}
bool endsSentence(unsigned char byte) { return byte == '.' || byte == '?' || byte == '!'; }
bool opensSomething(char32_t ch) {
  return ch == U'¿' || ch == U'¡' || ch == U'«' || ch == U'(' || ch == U'“' || ch == U'‘' || ch == U'„' || ch == U'‚';
}

unsigned char standInOf(char32_t ch) {
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  if (const auto byte = nearestCp437(ch); byte && (isMarkByte(*byte) || *byte == '-')) return *byte;
  return isLetterCharacter(ch) ? 'a' : kNoCp437Form;
}

std::vector<LineCharacter> charactersOf(std::string_view utf8) {
  std::vector<LineCharacter> characters;
  characters.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto character = characterAt(utf8, at);
    const std::size_t length = character ? character->length : 1;
    const char32_t ch = character ? character->ch : U'\uFFFD';
    characters.push_back({ch, character ? standInOf(ch) : kNoCp437Form, at, length});
    at += length;
  }
  return characters;
}

std::string standInText(const std::vector<LineCharacter>& characters) {
  std::string text;
  text.reserve(characters.size());
  for (const LineCharacter& character : characters) text += static_cast<char>(character.standIn);
  return text;
}

enum class TokenKind { word, mark };
struct LineToken {
  TokenKind kind;
  std::size_t first;  // index of its first character
  std::size_t count;  // of characters
  bool afterBlank;    // a blank (or the start of the line) stands before it
};

std::vector<LineToken> tokensOf(std::string_view standIns) {
  std::vector<LineToken> tokens;
  for (auto token = nextToken(standIns); token; token = nextToken(token->rest)) {
    const std::size_t first = static_cast<std::size_t>(token->text.data() - standIns.data());
    const auto byte = static_cast<unsigned char>(token->text[0]);
    const auto at = [&](std::size_t index) {
      return index < standIns.size() ? static_cast<unsigned char>(standIns[index]) : 0;
    };
    const bool joinsWords = byte == '-' && first > 0 && isWordByte(at(first - 1)) && isWordByte(at(first + 1));
    const bool mark = token->text.size() == 1 && (isMarkByte(byte) || (byte == '-' && !joinsWords));
    const bool afterBlank = first == 0 || isBlankByte(at(first - 1));
    tokens.push_back({mark ? TokenKind::mark : TokenKind::word, first, token->text.size(), afterBlank});
  }
  return tokens;
}

std::string readForm(const Vocabulary& vocabulary, const std::string& written) {
  if (isKnownWord(vocabulary, vocabularyForm(written))) return written;
  std::string lower = lowerCaseText(written);
  if (lower != written && isKnownWord(vocabulary, vocabularyForm(lower))) return lower;
  return written;
}

// Builds the sentences token by token.
class SentenceReader {
 public:
  SentenceReader(std::string_view utf8, const std::vector<LineCharacter>& characters, std::string_view standIns,
                 const Vocabulary& vocabulary)
      : utf8_(utf8), characters_(characters), standIns_(standIns), vocabulary_(vocabulary) {}

  std::vector<WrittenSentence> read(const std::vector<LineToken>& tokens) {
    // For each token, the first word at it or after it.
    std::vector<const LineToken*> nextWord(tokens.size() + 1, nullptr);
    for (std::size_t i = tokens.size(); i-- > 0;)
      nextWord[i] = tokens[i].kind == TokenKind::word ? &tokens[i] : nextWord[i + 1];
    if (!nextWord[0]) return {};
    bool ended = false;  // the sentence in hand has had its final mark
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const LineToken& token = tokens[i];
      const char32_t first = characters_[token.first].ch;
      const bool startsHere = token.afterBlank || token.kind == TokenKind::word || opensSomething(first);
      if (ended && startsHere && nextWord[i] && !startsInLowerCase(*nextWord[i])) {
        finish();
        ended = false;
      }
      if (token.kind == TokenKind::word) {
        addWord(token);
        ended = false;
      } else {
        addMark(token);
        // A final mark before the sentence's first word ends nothing.
        const bool hasWords = !sentences_.back().words.empty();
        ended = ended || (hasWords && endsSentence(static_cast<unsigned char>(standIns_[token.first])));
      }
    }
    if (open_) finish();
    return std::move(sentences_);
  }

 private:
  std::size_t offsetOf(std::size_t character) const { return characters_[character].offset; }
  // A word in lower case after a final mark goes on with its sentence, as
  // after "?" in "¿Vienes? —preguntó Ana".
  bool startsInLowerCase(const LineToken& word) const {
    const char32_t first = characters_[word.first].ch;
    return isLetterCharacter(first) && lowerCase(first) == first;
  }
  std::size_t endOf(const LineToken& token) const {
    const LineCharacter& last = characters_[token.first + token.count - 1];
    return last.offset + last.length;
  }
  std::string writtenText(std::size_t from, std::size_t to) const { return std::string(utf8_.substr(from, to - from)); }

  WrittenSentence& current(const LineToken& token) {
    if (!open_) {
      sentences_.emplace_back();
      sentences_.back().offset = offsetOf(token.first);
      open_ = true;
    }
    lastToken_ = token;
    return sentences_.back();
  }

  void addWord(const LineToken& token) {
    WrittenSentence& sentence = current(token);
    WrittenWord word;
    word.offset = offsetOf(token.first);
    word.written = writtenText(word.offset, endOf(token));
    word.read = readForm(vocabulary_, word.written);
    sentence.words.push_back(std::move(word));
  }

  void addMark(const LineToken& token) {
    WrittenSentence& sentence = current(token);
    const std::size_t offset = offsetOf(token.first);
    sentence.marks.push_back({writtenText(offset, endOf(token)), offset, sentence.words.size()});
  }

  void finish() {
    WrittenSentence& sentence = sentences_.back();
    sentence.text = writtenText(sentence.offset, endOf(lastToken_));
    open_ = false;
  }

  std::string_view utf8_;
  const std::vector<LineCharacter>& characters_;
  std::string_view standIns_;
  const Vocabulary& vocabulary_;
  std::vector<WrittenSentence> sentences_;
  bool open_ = false;
  LineToken lastToken_{};
};

}  // namespace

std::vector<WrittenSentence> readWrittenText(std::string_view utf8Line, const Vocabulary& vocabulary) {
  const std::string composed = composedText(utf8Line);
  const std::vector<LineCharacter> characters = charactersOf(composed);
  const std::string standIns = standInText(characters);
  return SentenceReader(composed, characters, standIns, vocabulary).read(tokensOf(standIns));
}

}  // namespace querval
