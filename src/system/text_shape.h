// What the bytes of a text file look like, as far as reading it by lines
// cares: a UTF-8 byte-order mark at its start, which the program's readers
// skip; lines ended by a carriage return alone, which read as one line; and
// a file with no line that holds anything.
#pragma once

#include <string_view>

namespace querval {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsWithByteOrderMark(std::string_view bytes);
// The bytes after a byte-order mark at their start, or all of them.
std::string_view withoutByteOrderMark(std::string_view bytes);

// True when more lines end with a carriage return alone than with a line
// feed: a file of old Mac editors, which loads as one line.
bool looksLikeCarriageReturnLines(std::string_view bytes);

// True when there is no byte but carriage returns and line feeds: an empty
// file, or one of line ends only.
bool holdsOnlyLineEnds(std::string_view bytes);

}  // namespace querval
