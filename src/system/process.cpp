/*
 * Wraps the system's calls for the working folder, terminals and environment; a failed isatty
 * counts as no terminal.
 */
#include "system/process.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace querval {

int enterFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0 ? 0 : errno; }

bool isTerminal(int descriptor) { return ::isatty(descriptor) == 1; }

const char* environmentValue(const char* name) { return std::getenv(name); }

}  // namespace querval
