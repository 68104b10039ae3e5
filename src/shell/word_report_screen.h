// The word classification report on the screen: one entry per sentence word
// with the name of its category (analysis/word_report.h), then a wait for a
// key before the syntax analysis.
#pragma once

#include "analysis/sentence.h"

namespace querval {

class Console;

// In the current window, from the cursor on: each word on every other row
// ("   ", the word in reverse video between blanks, " : ", its name in
// green), the key prompt two rows below, a wait for any key (a failed read
// counts as a key), and the window cleared.
void showWordReport(Console& console, const SentenceWords& sentence);

}  // namespace querval
