// School trees for tests, written in the conventions' bracket notation
// (UTF-8): "[O [Suj:SN [Det el] [N perro]] [PV:SV [N ladra]]]". A bracket
// whose contents are words is a word-level node; a word written "?pastan"
// is one whose category was guessed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "school/school_analysis.h"

namespace querval::test_support {

class SchoolTreeReader {
 public:
  explicit SchoolTreeReader(std::string_view utf8) : text_(utf8) {}

  school::SchoolNode node() {
    expect('[');
    school::SchoolNode node;
    node.label = token();
    for (skipBlanks(); peek() != ']'; skipBlanks()) {
      if (peek() == '[') {
        node.children.push_back(this->node());
        continue;
      }
      std::string word = token();
      const bool guessed = word.starts_with('?');
      node.words.push_back(guessed ? word.substr(1) : word);
      node.guessed.push_back(guessed);
    }
    expect(']');
    return node;
  }

 private:
  char peek() const {
    if (at_ >= text_.size()) throw std::invalid_argument("unfinished tree");
    return text_[at_];
  }
  void expect(char ch) {
    skipBlanks();
    if (peek() != ch) throw std::invalid_argument(std::string("expected ") + ch);
    ++at_;
  }
  void skipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  std::string token() {
    skipBlanks();
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != ' ' && text_[at_] != '[' && text_[at_] != ']') ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

inline school::SchoolNode schoolTree(std::string_view utf8) { return SchoolTreeReader(utf8).node(); }

}  // namespace querval::test_support
