// The report of a vocabulary file that failed to load with a syntax fault.
#pragma once

namespace querval {

class Console;

// In the current window (the message window, holding the load message):
// where the last load fault happened (the line, the position in it and in
// the file), then one key. False when the key cannot be read.
bool reportLoadError(Console& console);

}  // namespace querval
