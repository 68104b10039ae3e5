// The program's own files (starter vocabulary, tutorial, help, example
// sentences) as installed beside the program, and --init, which copies them
// into a folder so that the program can be started there.
#pragma once

#include <iosfwd>
#include <string>

namespace querval {

// The folder of the program's files, found from the folder of the running
// program so that an installed tree can be moved as a whole: the installed
// one (QUERVAL_FILES_FROM_PROGRAM, ../share/querval), or, when there is none,
// the copy that the build keeps beside the program it has just built
// (QUERVAL_FILES_IN_BUILD, share/querval), so that the program runs from its
// build folder as it does installed.
std::string programFilesFolder();

// Copies every file of `from` into `folder` (made when missing) that the
// folder does not have yet; a file already there is never replaced. Writes
// one line to `out` for each file and a message to `errors` for each fault;
// false when something could not be done.
bool copyProgramFiles(const std::string& from, const std::string& folder, std::ostream& out,
                      std::ostream& errors);

}  // namespace querval
