// The vocabulary file of the analysis from the command line: loaded whole,
// with GNU-style messages for a file that cannot be read ("FILE: reason")
// or holds a faulty record ("FILE:LINE:COLUMN: what is wrong: the line"),
// and warnings for a file that looks like UTF-8 rather than code page 437 or
// that ends its lines with carriage returns alone. A UTF-8 byte-order mark
// at the start is skipped, and named in the warning.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "vocabulary/vocabulary.h"

namespace querval {

// Loads the file into the store, writing each message to `errors` as a line
// that starts with "querval: "; false when the file could not be loaded.
bool loadVocabularyForAnalysis(Vocabulary& vocabulary, const std::string& fileName, std::ostream& errors);

// True when the bytes decode as UTF-8 and hold a character of more than
// one byte: a vocabulary written by a UTF-8 editor.
bool looksLikeUtf8(std::string_view bytes);

}  // namespace querval
