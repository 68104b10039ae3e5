#include "analysis/written_text.h"

#include <array>

#include "analysis/known_word.h"
#include "analysis/tokenizer.h"
#include "console/cp437.h"

namespace querval {

namespace {

// The nearest code page 437 letter of each character from U+00C0 to U+017F
// (those the code page has are never looked up here); a blank: none.
constexpr std::string_view kNearestLetters =
    "AAAAAAACEEEEIIII"   // U+00C0
    "DNOOOOO OUUUUY s"   // U+00D0
    "aaaaaaaceeeeiiii"   // U+00E0
    "dnooooo ouuuuy y"   // U+00F0
    "AaAaAaCcCcCcCcDd"   // U+0100
    "DdEeEeEeEeEeGgGg"   // U+0110
    "GgGgHhHhIiIiIiIi"   // U+0120
    "IiIiJjKkkLlLlLlL"   // U+0130
    "lLlNnNnNnnNnOoOo"   // U+0140
    "OoOoRrRrRrSsSsSs"   // U+0150
    "SsTtTtTtUuUuUuUu"   // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170
constexpr char32_t kFirstNearestLetter = 0xC0;
static_assert(kNearestLetters.size() == 0x180 - kFirstNearestLetter);

struct NearestMark {
  char32_t ch;
  char nearest;
};
constexpr std::array<NearestMark, 14> kNearestMarks = {{
    // clang-format off
    {U'‘', '\''}, {U'’', '\''}, {U'‚', '\''}, {U'“', '"'}, {U'”', '"'}, {U'„', '"'},
    {U'‐', '-'}, {U'‑', '-'}, {U'‒', '-'}, {U'–', '-'}, {U'—', '-'}, {U'―', '-'}, {U'−', '-'},
    {U'…', '.'},
    // clang-format on
}};

// What stands for a byte that is not UTF-8 or a character without a nearest
// one: "■", a symbol and no mark, so such a character is a word of its own.
constexpr char kUnreadable = "■"_cp437[0];
constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character of the line with its code page 437 stand-in.
struct LineCharacter {
  char32_t ch;
  unsigned char shown;
  std::size_t offset;  // in the UTF-8 line
  std::size_t length;  // in bytes
};

std::vector<LineCharacter> charactersOf(std::string_view utf8) {
  std::vector<LineCharacter> characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto decoded = decodeUtf8(utf8, at);
    const char32_t ch = decoded ? decoded->ch : kReplacementCharacter;
    const std::size_t length = decoded ? decoded->length : 1;
    const auto shown = nearestCp437(ch);
    characters.push_back({ch, shown ? *shown : static_cast<unsigned char>(kUnreadable), at, length});
    at += length;
  }
  return characters;
}

std::string shownText(const std::vector<LineCharacter>& characters) {
  std::string text;
  for (const LineCharacter& character : characters) text += static_cast<char>(character.shown);
  return text;
}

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

enum class TokenKind { word, mark };
struct LineToken {
  TokenKind kind;
  std::size_t first;  // index of its first character
  std::size_t count;  // of characters
  bool afterBlank;    // a blank (or the start of the line) stands before it
};

std::vector<LineToken> tokensOf(std::string_view shown) {
  std::vector<LineToken> tokens;
  for (auto token = nextToken(shown); token; token = nextToken(token->rest)) {
    const std::size_t first = static_cast<std::size_t>(token->text.data() - shown.data());
    const auto byte = static_cast<unsigned char>(token->text[0]);
    const auto at = [&](std::size_t index) {
      return index < shown.size() ? static_cast<unsigned char>(shown[index]) : 0;
    };
    const bool joinsWords = byte == '-' && first > 0 && isWordByte(at(first - 1)) && isWordByte(at(first + 1));
    const bool mark = token->text.size() == 1 && (isMarkByte(byte) || (byte == '-' && !joinsWords));
    const bool afterBlank = first == 0 || isBlankByte(at(first - 1));
    tokens.push_back({mark ? TokenKind::mark : TokenKind::word, first, token->text.size(), afterBlank});
  }
  return tokens;
}

// The forms of a word in their order of trial, each in code page 437, or
// nothing when a character has no code page 437 form.
std::optional<std::string> formOf(std::u32string_view characters, bool lower, bool nearest) {
  std::string form;
  for (char32_t ch : characters) {
    if (lower) ch = lowerCase(ch);
    const auto byte = nearest ? nearestCp437(ch) : toCp437(ch);
    if (!byte) {
      if (!nearest) return std::nullopt;
      form += kUnreadable;
      continue;
    }
    form += static_cast<char>(*byte);
  }
  return form;
}

std::string readForm(const Vocabulary& vocabulary, std::u32string_view characters, const std::string& shown) {
  constexpr struct { bool lower, nearest; } kTrials[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& trial : kTrials)
    if (const auto form = formOf(characters, trial.lower, trial.nearest); form && isKnownWord(vocabulary, *form))
      return *form;
  return shown;
}

// Builds the sentences token by token.
class SentenceReader {
 public:
  SentenceReader(std::string_view utf8, const std::vector<LineCharacter>& characters, std::string_view shown,
                 const Vocabulary& vocabulary)
      : utf8_(utf8), characters_(characters), shown_(shown), vocabulary_(vocabulary) {}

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
        ended = ended || (hasWords && endsSentence(static_cast<unsigned char>(shown_[token.first])));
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
    const LineCharacter& first = characters_[word.first];
    return isLetter(first.shown) && lowerCase(first.ch) == first.ch;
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
      firstCharacter_ = token.first;
      open_ = true;
    }
    lastToken_ = token;
    return sentences_.back();
  }

  void addWord(const LineToken& token) {
    WrittenSentence& sentence = current(token);
    std::u32string characters;
    for (std::size_t i = token.first; i < token.first + token.count; ++i) characters += characters_[i].ch;
    WrittenWord word;
    word.offset = offsetOf(token.first);
    word.written = writtenText(word.offset, endOf(token));
    word.shown = std::string(shown_.substr(token.first, token.count));
    word.read = readForm(vocabulary_, characters, word.shown);
    sentence.words.push_back(std::move(word));
  }

  void addMark(const LineToken& token) {
    WrittenSentence& sentence = current(token);
    const std::size_t offset = offsetOf(token.first);
    sentence.marks.push_back({writtenText(offset, endOf(token)), offset, sentence.words.size()});
  }

  void finish() {
    WrittenSentence& sentence = sentences_.back();
    const std::size_t end = endOf(lastToken_);
    sentence.text = writtenText(sentence.offset, end);
    const std::size_t lastCharacter = lastToken_.first + lastToken_.count;
    sentence.shownText = std::string(shown_.substr(firstCharacter_, lastCharacter - firstCharacter_));
    open_ = false;
  }

  std::string_view utf8_;
  const std::vector<LineCharacter>& characters_;
  std::string_view shown_;
  const Vocabulary& vocabulary_;
  std::vector<WrittenSentence> sentences_;
  bool open_ = false;
  std::size_t firstCharacter_ = 0;
  LineToken lastToken_{};
};

}  // namespace

bool WrittenWord::readAsWritten() const {
  std::u32string characters;
  for (const LineCharacter& character : charactersOf(written)) characters += character.ch;
  return formOf(characters, false, false) == read;
}

std::optional<unsigned char> nearestCp437(char32_t ch) {
  if (const auto byte = toCp437(ch)) return *byte;
  if (ch >= kFirstNearestLetter && ch < kFirstNearestLetter + kNearestLetters.size()) {
    const char letter = kNearestLetters[ch - kFirstNearestLetter];
    if (letter != ' ') return static_cast<unsigned char>(letter);
  }
  for (const NearestMark& mark : kNearestMarks)
    if (mark.ch == ch) return static_cast<unsigned char>(mark.nearest);
  return std::nullopt;
}

char32_t lowerCase(char32_t ch) {
  if (ch >= 'A' && ch <= 'Z') return ch + 0x20;
  if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 0x20;
  if (ch == 0x130) return 'i';
  if (ch == 0x178) return 0xFF;
  const bool evenUpper = (ch >= 0x100 && ch <= 0x137) || (ch >= 0x14A && ch <= 0x177);
  const bool oddUpper = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E);
  if ((evenUpper && ch % 2 == 0) || (oddUpper && ch % 2 == 1)) return ch + 1;
  return ch;
}

std::vector<WrittenSentence> readWrittenText(std::string_view utf8Line, const Vocabulary& vocabulary) {
  const std::vector<LineCharacter> characters = charactersOf(utf8Line);
  const std::string shown = shownText(characters);
  return SentenceReader(utf8Line, characters, shown, vocabulary).read(tokensOf(shown));
}

}  // namespace querval
