/*
 * Reads the vocabulary file whole, drops a byte-order mark, warns of a doubtful encoding or line
 * ending and passes the text to the loader. The warnings do not stop the load; only an unreadable
 * file or a faulty record does. For a faulty record the position comes from loadErrorPosition(),
 * which is not tied to any one load by an argument, so the report is made straight after the load
 * that failed.
 */
#include "app/vocabulary_loading.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "console/cp437.h"
#include "system/files.h"
#include "system/text_shape.h"
#include "system/unicode_text.h"
#include "vocabulary/vocabulary_file.h"

namespace querval {

namespace {

struct FaultText {
  LoadFault fault;
  std::string_view text;
};

constexpr std::array<FaultText, 5> kFaultTexts = {{
    {LoadFault::badRecordName, "categoría desconocida"},
    {LoadFault::openParenMissing, "falta '(' tras la categoría"},
    {LoadFault::openQuoteMissing, "falta '\"' al principio de la palabra"},
    {LoadFault::closeQuoteMissing, "falta '\"' al final de la palabra"},
    {LoadFault::closeParenMissing, "falta ')' al final del registro"},
}};

// A code without an entry in the table still gets a message, the general one at the end.
std::string_view faultText(int code) {
  for (const FaultText& known : kFaultTexts)
    if (faultCode(known.fault) == code) return known.text;
  return "registro no válido";
}

// The number of the line that starts at `offset` as the loader counts it:
// each line before it adds its length without carriage returns, plus one.
int lineNumberAt(std::string_view text, double offset) {
  int number = 1;
  double start = 0;
  for (std::size_t at = 0; at < text.size() && start < offset; ++number) {
    const std::size_t feed = text.find('\n', at);
    // A last line without a line feed runs to the end of the text; `at` then passes the size and
    // the loop ends.
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    for (std::size_t i = at; i < end; ++i) start += text[i] != '\r';
    start += 1;
    at = end + 1;
  }
  return number;
}

// The faulty line as the message quotes it: glyphs, and no more than a
// line of a terminal.
std::string quotedLine(std::string_view cp437) {
  // Code page 437 has one byte a character, so the cut is made before the conversion to UTF-8,
  // where it cannot split a character.
  constexpr std::size_t kShown = 60;
  if (cp437.size() <= kShown) return cp437ToUtf8(cp437, false);
  return cp437ToUtf8(cp437.substr(0, kShown), false) + "...";
}

void reportFault(std::ostream& errors, const std::string& fileName, std::string_view text, int code) {
  const LoadErrorPosition& where = loadErrorPosition();
  errors << "querval: " << shownName(fileName) << ":" << lineNumberAt(text, where.inFile) << ":"
         << std::max(where.inLine, 1) << ": " << faultText(code);
  // For an unknown category inLine also serves as the length of the name: with 3 and the line
  // xyz("a") the message quotes 'xyz'. The test for more than 0 keeps a negative value from
  // becoming a huge length in the cast.
  if (code == faultCode(LoadFault::badRecordName) && where.inLine > 0)
    errors << " '" << quotedLine(std::string_view(where.line).substr(0, static_cast<std::size_t>(where.inLine))) << "'";
  errors << ": " << quotedLine(where.line) << "\n";
}

}  // namespace

bool looksLikeUtf8(std::string_view bytes) {
  // Where char is signed, a byte such as 0xA4 is negative and would fail the comparison without
  // the cast. Pure ASCII is valid UTF-8 too, but reads the same in both encodings, so it gives no
  // warning.
  const bool beyondAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
  return beyondAscii && isUtf8(bytes);
}

bool loadVocabularyForAnalysis(Vocabulary& vocabulary, const std::string& fileName, std::ostream& errors) {
  const auto file = readFileText(fileName);
  if (!file) {
    errors << "querval: " << shownName(fileName) << ": " << file.error().reasonText() << "\n";
    return false;
  }
  // A view into the bytes that `file` holds, so `file` has to live until the fault is reported.
  // The loader and lineNumberAt get this same view, which keeps the offsets in step when a mark
  // was dropped.
  const std::string_view text = withoutByteOrderMark(*file);
  const bool byteOrderMark = text.size() != file->size();
  // The test sees the text without its mark, so a file that is ASCII after the mark gets the
  // shorter warning below.
  if (looksLikeUtf8(text)) {
    errors << "querval: " << shownName(fileName) << ": aviso: parece escrito en UTF-8"
           << (byteOrderMark ? " (empieza por la marca de orden de bytes, que se salta)" : "")
           << ", pero el vocabulario se lee en la página de códigos 437 (conviértelo con 'iconv -f UTF-8 -t CP437')\n";
  } else if (byteOrderMark) {
    errors << "querval: " << shownName(fileName)
           << ": aviso: empieza por la marca de orden de bytes de UTF-8, que se salta\n";
  }
  if (looksLikeCarriageReturnLines(text)) {
    errors << "querval: " << shownName(fileName)
           << ": aviso: las líneas parecen acabar en CR solo, pero el vocabulario se lee por líneas acabadas "
              "en LF (conviértalo con \"tr '\\r' '\\n'\")\n";
  }
  const auto error = loadVocabularyText(vocabulary, text);
  if (!error) return true;
  reportFault(errors, fileName, text, error->code);
  return false;
}

}  // namespace querval
