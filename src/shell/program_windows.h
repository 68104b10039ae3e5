// The windows of the program and their numbers: three that stay open for
// the whole run, and the temporary window of every pop-up menu.
#pragma once

namespace querval {

class Console;

inline constexpr int kTitleWindow = 1;    // the whole screen, the title in its frame; the analysis works here
inline constexpr int kWorkWindow = 2;     // the area inside the title window
inline constexpr int kMessageWindow = 3;  // a box in the middle: messages and questions
inline constexpr int kMenuWindow = 81;    // opened and closed by each pop-up menu

// Opens the title, work and message windows in that order; the message
// window is then current and in front.
void openFixedWindows(Console& console);

}  // namespace querval
