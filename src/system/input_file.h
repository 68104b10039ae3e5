// Files read by the command line, opened so that the system's reason for a
// failure is kept, as GNU tools report it: "FILE: reason".
#pragma once

#include <optional>
#include <string>

#include "system/file_error.h"

namespace querval {

// An open file descriptor, closed when the owner goes.
class InputFile {
 public:
  // Opens the file for reading, with the extra open flags; a folder is
  // refused with EISDIR.
  explicit InputFile(const std::string& name, int flags = 0);
  // A descriptor that stays open when this goes (standard input).
  static InputFile borrowed(int fd);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Why the file could not be opened.
  const std::optional<FileError>& openError() const { return error_; }

 private:
  InputFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
  int fd_ = -1;
  bool owned_ = true;
  std::optional<FileError> error_;
};

// Reads `count` bytes at most into `into`, retrying after a signal: the number
// read (0 at the end), or -1 with errno set.
long readSome(int fd, char* into, unsigned long count);

}  // namespace querval
