#include "system/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace querval {

InputFile::InputFile(const std::string& name) {
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  struct stat info;
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    error_ = EISDIR;
  }
}

InputFile InputFile::borrowed(int fd) { return InputFile(fd, false); }

InputFile::~InputFile() {
  if (fd_ >= 0 && owned_) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept : fd_(other.fd_), owned_(other.owned_), error_(other.error_) {
  other.fd_ = -1;
}

long readSome(int fd, char* into, unsigned long count) {
  for (;;) {
    const ssize_t got = ::read(fd, into, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

WholeFile readWholeFile(const std::string& name) {
  const InputFile file(name);
  if (!file.isOpen()) return {{}, file.openError()};
  WholeFile whole;
  char chunk[65536];
  for (;;) {
    const long got = readSome(file.fd(), chunk, sizeof chunk);
    if (got == 0) return whole;
    if (got < 0) return {{}, errno};
    whole.text.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace querval
