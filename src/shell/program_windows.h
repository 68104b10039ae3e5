// The program's window plan: the three windows that stay open for the whole
// run, and their numbers. Widgets and commands below the shell are given the
// window they draw in; a pop-up menu opens a window of its own
// (kPopupMenuWindow, popup_menu.h), which none of these numbers is.
#pragma once

namespace querval {

class Console;

inline constexpr int kTitleWindow = 1;    // the whole screen, the title in its frame; the analysis works here
inline constexpr int kWorkWindow = 2;     // the area inside the title window
inline constexpr int kMessageWindow = 3;  // a box in the middle: messages and questions

// Opens the title, work and message windows in that order; the message
// window is then current and in front.
void openFixedWindows(Console& console);

}  // namespace querval
