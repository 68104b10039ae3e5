// Files read by the command line, opened so that the system's reason for a
// failure is kept (errno), as GNU tools report it: "FILE: reason".
#pragma once

#include <string>

namespace querval {

// An open file descriptor, closed when the owner goes.
class InputFile {
 public:
  // Opens the file for reading; a folder is refused with EISDIR.
  explicit InputFile(const std::string& name);
  // A descriptor that stays open when this goes (standard input).
  static InputFile borrowed(int fd);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  int openError() const { return error_; }  // errno when the file could not be opened

 private:
  InputFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
  int fd_ = -1;
  bool owned_ = true;
  int error_ = 0;
};

// Reads `count` bytes at most into `into`, retrying after a signal: the number
// read (0 at the end), or -1 with errno set.
long readSome(int fd, char* into, unsigned long count);

struct WholeFile {
  std::string text;
  int error = 0;  // errno when the file could not be opened or read
};
WholeFile readWholeFile(const std::string& name);

}  // namespace querval
