// The tree of a sentence as the school analysis marks it.
#pragma once

#include <string>
#include <vector>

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

}  // namespace querval::school
