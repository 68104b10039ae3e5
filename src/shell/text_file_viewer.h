// The read-only display of the tutorial and the help text.
#pragma once

#include <string>

namespace querval {

class Console;

// Shows the file in the viewer in the work window, or a page saying that it
// cannot be found (a file that exists but cannot be read counts as not
// found), which waits for a key. Returns with the work window current; false
// only when that key cannot be read.
bool showTextFile(Console& console, const std::string& fileName);

}  // namespace querval
