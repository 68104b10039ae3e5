// The program's own files (starter vocabulary, tutorial, help, example
// sentences) as installed beside the program, and --init, which copies them
// into a folder so that the program can be started there.
#pragma once

#include <iosfwd>
#include <string>

namespace querval {

// The installed folder of the program's files: QUERVAL_FILES_FROM_PROGRAM
// (share/querval relative to the program's folder) from the folder of the
// running program, so that an installed tree can be moved as a whole.
std::string installedFilesFolder();

// Copies every file of `from` into `folder` (made when missing) that the
// folder does not have yet; a file already there is never replaced. Writes
// one line to `out` for each file and a message to `errors` for each fault;
// false when something could not be done.
bool copyProgramFiles(const std::string& from, const std::string& folder, std::ostream& out,
                      std::ostream& errors);

}  // namespace querval
