#include "vocabulary/vocabulary_file.h"

#include <array>
#include <climits>
#include <functional>

#include "system/file_replacement.h"
#include "system/files.h"
#include "system/text_shape.h"
#include "vocabulary/record_line.h"

namespace querval {
namespace {

struct LineFault {
  LoadFault fault;
  std::size_t inLine;
};

LoadErrorPosition& lastErrorPosition() {
  static LoadErrorPosition position;
  return position;
}

// Parses one line (carriage returns already dropped): its category and word.
std::optional<LineFault> parseRecordLine(std::string_view line, WordCategory& category, std::string& buffer,
                                         std::string_view& word) {
  const std::size_t nameEnd = recordNameEnd(line);
  const auto named = categoryNamed(line.substr(0, nameEnd));
  if (!named) return LineFault{LoadFault::badRecordName, nameEnd};
  category = *named;
  if (nameEnd == line.size() || line[nameEnd] != '(') return LineFault{LoadFault::openParenMissing, nameEnd + 1};
  if (nameEnd + 1 == line.size() || line[nameEnd + 1] != '"')
    return LineFault{LoadFault::openQuoteMissing, nameEnd + 1};
  std::size_t at = nameEnd + 2;
  if (!readQuotedText(line, at, buffer, word)) return LineFault{LoadFault::closeQuoteMissing, line.size() + 1};
  if (at == line.size() || line[at] != ')') return LineFault{LoadFault::closeParenMissing, at + 1};
  return std::nullopt;  // whatever follows the ")" is ignored
}

// Records go to the store in batches, which lets it fetch their index slots
// ahead. A word that is not a view of the file's text is copied, since the
// buffer it lies in is reused for the next line. The last batch is stored by
// an explicit flush, never on the way out of an exception (such as running
// out of memory), which a destructor could not pass on.
class RecordBatch {
 public:
  RecordBatch(Vocabulary& vocabulary, std::string_view text) : vocabulary_(vocabulary), text_(text) {}
  RecordBatch(const RecordBatch&) = delete;

  void add(WordCategory category, std::string_view word) {
    const std::less<const char*> before;
    if (!word.empty() && (before(word.data(), text_.data()) || before(text_.data() + text_.size(), word.data())))
      word = copies_[count_].assign(word);
    records_[count_++] = {category, word};
    if (count_ == kSize) flush();
  }

  void flush() {
    vocabulary_.appendWords({records_.data(), count_});
    count_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 256;
  Vocabulary& vocabulary_;
  std::string_view text_;
  std::array<Vocabulary::Record, kSize> records_{};
  std::array<std::string, kSize> copies_;
  std::size_t count_ = 0;
};

// The line without its carriage returns; `buffer` holds it when there were any.
std::string_view withoutCarriageReturns(std::string_view line, std::string& buffer) {
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // the usual CR LF costs no copy
  if (line.find('\r') == std::string_view::npos) return line;
  buffer.clear();
  for (const char c : line)
    if (c != '\r') buffer.push_back(c);
  return buffer;
}

// The lines of the text, counting a last one without a line feed: at most
// one record each.
std::size_t lineCount(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t feed = text.find('\n', at);
    if (feed == std::string_view::npos) return lines + 1;
    at = feed + 1;
  }
  return lines;
}

void appendEscaped(std::string& out, std::string_view word) {
  for (const char c : word) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += ' '; break;  // the loader drops carriage returns
      default: out += c;
    }
  }
}

}  // namespace

int faultCode(LoadFault fault) {
  switch (fault) {
    case LoadFault::badRecordName: return 1107;
    case LoadFault::openParenMissing: return 1108;
    case LoadFault::openQuoteMissing: return 1103;
    case LoadFault::closeParenMissing: return 1109;
    case LoadFault::closeQuoteMissing: return 1104;
  }
  return 1107;
}

bool isSyntaxFaultCode(int code) { return code >= 1101 && code <= 1109; }

std::optional<LoadError> loadVocabularyText(Vocabulary& vocabulary, std::string_view text) {
  text = withoutByteOrderMark(text);
  vocabulary.reserve(lineCount(text));
  RecordBatch batch(vocabulary, text);
  std::string lineBuffer;
  std::string wordBuffer;
  std::size_t lineStart = 0;  // in the file, counted as the fault position counts
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t feed = text.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    const std::string_view line = withoutCarriageReturns(text.substr(at, end - at), lineBuffer);
    WordCategory category;
    std::string_view word;
    if (const auto fault = parseRecordLine(line, category, wordBuffer, word)) {
      LoadErrorPosition& position = lastErrorPosition();
      position.line.assign(line);
      position.inLine = static_cast<int>(std::min<std::size_t>(fault->inLine, INT_MAX));
      position.inFile = static_cast<double>(lineStart);
      batch.flush();  // the records before this line stay
      return LoadError{faultCode(fault->fault), std::nullopt};
    }
    batch.add(category, word);
    lineStart += line.size() + 1;
    at = end + 1;
  }
  batch.flush();
  return std::nullopt;
}

std::optional<LoadError> loadVocabulary(Vocabulary& vocabulary, const std::string& fileName) {
  const auto text = readFileText(fileName);
  if (!text) return LoadError{kUnreadableFileCode, text.error()};
  return loadVocabularyText(vocabulary, *text);
}

const LoadErrorPosition& loadErrorPosition() { return lastErrorPosition(); }

std::string vocabularyText(const Vocabulary& vocabulary) {
  std::string text;
  for (const WordCategory category : kDeclarationOrder) {
    const std::string_view name = recordName(category);
    for (const std::string_view word : vocabulary.wordsOf(category)) {
      text += name;
      text += "(\"";
      appendEscaped(text, word);
      text += "\")\r\n";
    }
  }
  return text;
}

FileResult<void> saveVocabulary(const Vocabulary& vocabulary, const std::string& fileName) {
  return replaceFile(fileName, vocabularyText(vocabulary));
}

FileResult<FileVersion> saveVocabulary(const Vocabulary& vocabulary, const std::string& fileName,
                                       const std::string& backup, const std::optional<FileVersion>& readAs) {
  const std::string text = vocabularyText(vocabulary);
  if (auto saved = replaceKeepingBackup(fileName, backup, text, readAs); !saved) return saved.error();
  return FileVersion::holding(text);
}

}  // namespace querval
