/*
 * Turns a bracket line into a tree by recursive descent, with one position that moves forward and
 * is never set back. Each bracket is a label followed by words or by inner brackets, never both,
 * and an inner bracket is read by a nested call. The first problem stops the reading: it is stored
 * with the current column, each level returns false, and the caller gets the error in place of the
 * tree.
 */
#include <optional>
#include <utility>

#include "checker/analysis_tree.h"

namespace querval::checker {

namespace {

// Each nested bracket is one more recursive call, so this bounds the stack: the outermost has
// depth 1, and a 201st level is refused.
constexpr std::size_t kDeepestBracket = 200;

bool isBlank(char byte) { return byte == ' ' || byte == '\t'; }

class BracketReader {
 public:
  explicit BracketReader(std::string_view line) : line_(line) {}

  std::variant<AnalysisTree, BracketError> readWhole() {
    skipBlanks();
    if (at_ == line_.size()) return fail("no hay análisis");
    if (line_[at_] != '[') return fail("el análisis empieza por '['");
    AnalysisTree tree;
    if (!readBracket(tree, 1)) return std::move(*error_);
    skipBlanks();
    if (at_ != line_.size()) return fail("sobra texto tras el último ']'");
    return tree;
  }

 private:
  // At a '['.
  bool readBracket(AnalysisTree& tree, std::size_t depth) {
    if (depth > kDeepestBracket) return failed("demasiados corchetes unos dentro de otros");
    ++at_;
    // The label must touch its '[': "[ O" and "[]" both fail here, so readToken starts on at least
    // one character.
    if (at_ == line_.size() || isBlank(line_[at_]) || line_[at_] == ']' || line_[at_] == '[')
      return failed("falta la etiqueta tras '['");
    if (!readToken(tree.label)) return false;
    for (;;) {
      skipBlanks();
      if (at_ == line_.size()) return failed("falta ']'");
      if (line_[at_] == ']') {
        ++at_;
        return true;
      }
      if (line_[at_] == '[') {
        if (!tree.words.empty()) return failed("un corchete tras las palabras de una etiqueta de palabra");
        if (!readBracket(tree.children.emplace_back(), depth + 1)) return false;
        continue;
      }
      if (!tree.children.empty()) return failed("una palabra fuera de corchete entre los corchetes");
      if (!readToken(tree.words.emplace_back())) return false;
    }
  }

  // A label or a word: up to a blank or an unescaped bracket.
  bool readToken(std::string& token) {
    while (at_ < line_.size() && !isBlank(line_[at_]) && line_[at_] != '[' && line_[at_] != ']') {
      if (line_[at_] == '\\') {
        ++at_;
        if (at_ == line_.size()) return failed("una '\\' al final de la línea");
        const char escaped = line_[at_];
        if (escaped != '[' && escaped != ']' && escaped != '\\' && escaped != ' ')
          return failed("tras '\\' solo caben '[', ']', '\\' o un blanco");
      }
      // After a backslash `at_` is already on the escaped character, which is added here without
      // being tested as an end: "a\]b" gives the token "a]b".
      token += line_[at_++];
    }
    return true;
  }

  void skipBlanks() {
    while (at_ < line_.size() && isBlank(line_[at_])) ++at_;
  }

  // The column of the character at `at_`, counting UTF-8 characters.
  std::size_t column() const {
    std::size_t characters = 1;
    // UTF-8 continuation bytes (10xxxxxx) are not counted: after "[ñ", `at_` is 3 and the column
    // is also 3.
    for (std::size_t i = 0; i < at_ && i < line_.size(); ++i)
      characters += (static_cast<unsigned char>(line_[i]) & 0xC0) != 0x80;
    return characters;
  }

  // Takes the column from `at_`, so call it before moving past the faulty character.
  bool failed(std::string reason) {
    error_ = BracketError{column(), std::move(reason)};
    return false;
  }
  BracketError fail(std::string reason) {
    failed(std::move(reason));
    return *error_;
  }

  std::string_view line_;
  std::size_t at_ = 0;
  std::optional<BracketError> error_;
};

}  // namespace

std::variant<AnalysisTree, BracketError> readBracketLine(std::string_view line) {
  return BracketReader(line).readWhole();
}

std::string describe(const BracketError& error) {
  return "columna " + std::to_string(error.column) + ": " + error.reason;
}

}  // namespace querval::checker
