#include "system/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "system/files.h"

namespace querval {

FileResult<SaveLock> SaveLock::take(const std::string& path, std::chrono::milliseconds patience) {
  const std::string folder = folderOf(path);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) return SaveLock();  // a folder that may be written but not read: no lock
  if (fd < 0) return FileError{FileOperation::open, folder, errno};
  const auto giveUpAt = std::chrono::steady_clock::now() + patience;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return SaveLock(fd);  // no locks here (ENOLCK, EINVAL): go on without
    if (std::chrono::steady_clock::now() >= giveUpAt) {
      ::close(fd);
      return FileError{FileOperation::lock, path, 0, kSaveInProgress};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return SaveLock(fd);
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the folder lets the lock go
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

}  // namespace querval
