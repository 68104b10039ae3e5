// The program's own files (starter vocabulary, tutorial, help, example
// sentences) as installed beside the program, and --init, which copies them
// into a folder so that the program can be started there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "system/file_error.h"

namespace querval {

// The folder of the program's files, found from the folder of the running
// program so that an installed tree can be moved as a whole: the installed
// one (QUERVAL_FILES_FROM_PROGRAM, ../share/querval), or, when there is none,
// the copy that the build keeps beside the program it has just built
// (QUERVAL_FILES_IN_BUILD, share/querval), so that the program runs from its
// build folder as it does installed.
std::string programFilesFolder();

// The file of one of the program's modules (shared libraries that it loads
// only when a run needs them), found the same way: the installed one
// (QUERVAL_MODULES_FROM_PROGRAM, ../lib/querval), or, when there is none,
// the one the build leaves beside the program. When neither is there, the
// installed one's name, for the message.
std::string programModuleFile(const std::string& name);

// What became of one file of the copy.
struct ProgramFileCopy {
  std::string target;              // the name in the folder
  bool copied = false;             // false: the folder had it already, and it stays
  std::optional<FileError> error;  // why it could not be copied
};

// Copies every file of `from` into `folder` (made when missing) that the
// folder does not have yet; a file already there is never replaced. Each
// file's outcome in name order, or the error that stopped the copy before
// any file: `from` cannot be read (FileOperation::read), or the folder
// cannot be made (FileOperation::create).
FileResult<std::vector<ProgramFileCopy>> copyProgramFiles(const std::string& from, const std::string& folder);

}  // namespace querval
