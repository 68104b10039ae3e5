/*
 * Checks for regular files, splits off folder names and reads a whole regular file, returning a
 * FileError from the first step that fails.
 */
#include "system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/input_file.h"

namespace querval {

bool fileExists(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A slash at 0 is the root itself, where substr would give an empty name; "a/b.txt" gives "a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

FileResult<std::string> readFileText(const std::string& name) {
  // Opened without waiting, as a FIFO with no writer would make it wait.
  const InputFile file(name, O_NONBLOCK);
  if (const auto& error = file.openError()) return *error;
  struct stat info;
  if (::fstat(file.fd(), &info) != 0) return FileError{FileOperation::status, name, errno};
  if (!S_ISREG(info.st_mode)) return FileError{FileOperation::open, name, 0, kNotARegularFile};
  std::string text;
  // The size only saves reallocations: the loop reads until readSome gives 0, so a file that grows
  // meanwhile is still read to its end.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const long got = readSome(file.fd(), chunk, sizeof chunk);
    if (got == 0) return text;
    if (got < 0) return FileError{FileOperation::read, name, errno};
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace querval
