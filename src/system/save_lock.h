// The program's saves of a file take turns, in one process or in several:
// each holds an advisory lock (flock) on the folder of the file for its whole
// length. The folder is locked rather than the file, since a save puts a new
// file in the old one's place, and a file that is not there yet has nothing
// to lock. Other programs, which do not take the lock, are not kept out:
// a save finds their changes by the file's version (system/file_version.h).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "system/file_error.h"

namespace querval {

// Why a save did not wait any longer for another one to end.
inline constexpr std::string_view kSaveInProgress = "otro programa lo está grabando";

// How long a save waits for another one of the same folder.
inline constexpr std::chrono::milliseconds kSavePatience{3000};

class SaveLock {
 public:
  // The lock of the folder that holds `path`, once no other save holds it,
  // waiting up to `patience`; refused with kSaveInProgress after that. On a
  // file system without locks, or in a folder that cannot be opened to be
  // locked (one that may be written but not read), the save goes on
  // without one.
  static FileResult<SaveLock> take(const std::string& path, std::chrono::milliseconds patience = kSavePatience);

  SaveLock() = default;
  ~SaveLock();
  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;  // the open folder, locked; -1 for none
};

}  // namespace querval
