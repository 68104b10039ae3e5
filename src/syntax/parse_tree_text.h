// A parse tree or column tree written out in the bracket notation of its
// variants, e.g. "sent(nounp(determ(mi),abuelo,none),verb(coge))"; word
// leaves show the word's bytes, column leaves the number.
#pragma once

#include <string>

#include "syntax/parse_tree.h"

namespace querval {

std::string toText(const Sentence& sentence);
std::string toText(const ColumnSentence& sentence);

}  // namespace querval
