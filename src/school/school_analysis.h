// The school analysis: a simple sentence analysed as a teacher marks it on the
// board (subject and predicate, the phrase and function of every part, the
// núcleo of every phrase), beside the program's own grammar, which it does
// not change. Every text here is code page 437.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace querval {
class Vocabulary;
struct WrittenSentence;
}  // namespace querval

namespace querval::school {

// One node of a school tree. A phrase ("O", "Suj:SN", "PV:SV", "CC:SP",
// "Térm:SN", a bare "SN" of a coordination...) has children and no words; a
// word-level node ("N", "Det", "E", "Nexo", "Cuant", a clitic "CD"/"CI",
// "MP", "SO") has words and no children. A verb group such as "ha comido" is
// one "N" holding two words; "SO" holds one text such as "(nosotros)", which
// is not a word of the sentence.
struct SchoolNode {
  std::string label;                 // "Suj:SN", "Térm:SN", ...
  std::vector<std::string> words;    // word-level nodes: the words as written, in sentence order
  std::vector<SchoolNode> children;  // phrases: the parts in sentence order
  std::vector<bool> guessed;         // one per word of `words`: its category was guessed (unknown word)
};

// One word of the sentence as the school analysis read it, for the word report.
struct SchoolWord {
  std::string written;   // as in the sentence
  std::string category;  // the category's name, e.g. "verbo", "sustantivo", "artículo"
  bool guessed = false;  // the vocabulary does not know the word: the category is a guess
};

struct SchoolAnalysis {
  std::optional<SchoolNode> tree;  // the analysis, when the sentence is a simple sentence it can analyse
  std::string refusal;  // otherwise why not, e.g. "no es una oración simple: «cuando» introduce una subordinada"
  std::vector<SchoolWord> words;  // every word of the sentence in order
};

// One sentence as written: its words (punctuation split off) and the
// punctuation marks between them.
struct SchoolSentence {
  struct Mark {
    std::size_t beforeWord;  // the index of the word the mark stands before (words.size(): after the last)
    char32_t mark;           // its first character: . , ; : ¿ ? ¡ ! " ( ) …
  };
  std::vector<std::string> words;  // as written, capitals and accents kept
  std::vector<Mark> marks;         // in sentence order
};

// The sentence as the written-text reading gives it: its words as written
// and its marks.
SchoolSentence schoolSentenceOf(const WrittenSentence& sentence);

class SchoolKnowledge;  // what the school analysis knows beyond the vocabulary (school_knowledge.h)

SchoolAnalysis analyseSchool(const SchoolSentence& sentence, const Vocabulary& vocabulary,
                             const SchoolKnowledge& knowledge);

// The tree in the conventions' bracket notation, "[O [Suj:SN [Det el] [N perro]] [PV:SV [N ladra]]]".
std::string bracketLine(const SchoolNode& tree);

}  // namespace querval::school
