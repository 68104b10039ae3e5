/*
 * Builds one sentence's word lists in the pass's arena, either from a typed line, split and
 * checked word by word, or from a sentence whose words are already separated. Both ways begin with
 * a framed copy of the line, and the entries of `facts` match those of `words` by index.
 */
#include "analysis/sentence_pass.h"

#include <algorithm>

#include "analysis/word_facts.h"
#include "console/cp437.h"
#include "vocabulary/written_word_lookup.h"

namespace querval {

namespace {

std::string_view framedCopy(std::string_view line, std::pmr::memory_resource& arena) {
  char* text = static_cast<char*>(arena.allocate(line.size() + 2, alignof(char)));
  text[0] = ' ';
  std::copy(line.begin(), line.end(), text + 1);
  text[line.size() + 1] = ' ';
  return {text, line.size() + 2};
}

// The copy stays valid as long as the arena's memory, whatever becomes of the text it came from.
std::string_view arenaCopy(std::string_view text, std::pmr::memory_resource& arena) {
  char* copy = static_cast<char*>(arena.allocate(text.size(), alignof(char)));
  std::copy(text.begin(), text.end(), copy);
  return {copy, text.size()};
}

}  // namespace

SentencePass beginSentencePass(const Vocabulary& vocabulary, std::string_view line, const WordCheck& check,
                               std::pmr::memory_resource& arena) {
  SentencePass pass{framedCopy(line, arena), SentenceWords{&arena}};
  // A check that answers false shortens the word lists, but `framedLine` still holds the whole
  // line.
  splitSentence(pass.framedLine.substr(1, line.size()), kFirstWordColumn, check, pass.sentence);
  for (std::string_view word : pass.sentence.words) pass.sentence.facts.push_back(factsOf(vocabulary, word));
  return pass;
}

SentencePass writtenSentencePass(const Vocabulary& vocabulary, const WrittenSentence& written,
                                 std::pmr::memory_resource& arena) {
  SentencePass pass{framedCopy(cp437Form(written.text), arena), SentenceWords{&arena}};
  Column column = kFirstWordColumn;
  for (const WrittenWord& word : written.words) {
    const std::string_view read = arenaCopy(vocabularyForm(word.read), arena);
    const std::string_view shown = arenaCopy(cp437Form(word.written), arena);
    pass.sentence.words.push_back(read);
    pass.sentence.shown.push_back(shown);
    pass.sentence.written.push_back(arenaCopy(withControlGlyphs(word.written), arena));
    // Spaced by the shown form, not the read one: a first word "El" has its centre at 4 + 3 / 2 =
    // 5, and the next word starts at 4 + 2 + 5 = 11.
    pass.sentence.columns.push_back(placeWord(column, shown.size()));
    pass.sentence.facts.push_back(factsOf(vocabulary, read));
  }
  return pass;
}

}  // namespace querval
