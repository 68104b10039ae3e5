/*
 * Holds a descriptor opened for reading, or borrows one it must not close, and keeps a failed open
 * as a stored error for the caller to check before reading.
 */
#include "system/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace querval {

InputFile::InputFile(const std::string& name, int flags) {
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd_ < 0) {
    error_ = FileError{FileOperation::open, name, errno};
    return;
  }
  struct stat info;
  // A read-only open succeeds on a folder, so without this check the failure would show only at
  // the first read.
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    error_ = FileError{FileOperation::open, name, EISDIR};
  }
}

InputFile InputFile::borrowed(int fd) { return InputFile(fd, false); }

InputFile::~InputFile() {
  if (fd_ >= 0 && owned_) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(other.fd_), owned_(other.owned_), error_(std::move(other.error_)) {
  // Keeps the moved-from object from closing the descriptor taken over here.
  other.fd_ = -1;
}

long readSome(int fd, char* into, unsigned long count) {
  for (;;) {
    const ssize_t got = ::read(fd, into, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

}  // namespace querval
