#include "analysis/sentence_pass.h"

#include <algorithm>

#include "analysis/word_facts.h"
#include "console/console.h"

namespace querval {

namespace {

std::string_view framedCopy(std::string_view line, std::pmr::memory_resource& arena) {
  char* text = static_cast<char*>(arena.allocate(line.size() + 2, alignof(char)));
  text[0] = ' ';
  std::copy(line.begin(), line.end(), text + 1);
  text[line.size() + 1] = ' ';
  return {text, line.size() + 2};
}

}  // namespace

SentencePass beginSentencePass(Console& console, const Vocabulary& vocabulary, std::string_view line,
                               const WordCheck& check, std::pmr::memory_resource& arena) {
  SentencePass pass{framedCopy(line, arena), SentenceWords{&arena}};
  console.clearWindow();
  splitSentence(console, pass.framedLine.substr(1, line.size()), kFirstWordColumn, check, pass.sentence);
  for (std::string_view word : pass.sentence.words) pass.sentence.facts.push_back(factsOf(vocabulary, word));
  return pass;
}

}  // namespace querval
