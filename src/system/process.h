// What the program asks of the system about its own process: the working
// folder, where its standard streams go, and its environment.
#pragma once

#include <string>

namespace querval {

// Makes the folder the working folder: 0, or the system's reason (an errno
// value) when it cannot be entered.
int enterFolder(const std::string& folder);

// Whether the open descriptor is a terminal.
bool isTerminal(int descriptor);

// The variable's value, or nullptr when it is not set; valid until the
// environment changes.
const char* environmentValue(const char* name);

}  // namespace querval
