/*
 * Checks, renames, deletes, reads and replaces files by name, turning system failures into false
 * or an empty optional.
 */
#include "console/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace querval {

bool fileExists(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool renameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool deleteFile(const std::string& name) { return std::remove(name.c_str()) == 0; }

std::optional<std::string> readFileText(const std::string& name) {
  if (!fileExists(name)) return std::nullopt;  // a folder opens, but has no text to read
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // For an empty file this sets failbit on text, not on in, so the result is an empty string, not
  // nullopt.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool writeFileText(const std::string& name, std::string_view text) {
  const std::string temporary = name + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const char* data = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (ok && left > 0) {
    // write may take fewer bytes than asked, so the loop continues from the first unwritten one.
    const ssize_t written = ::write(fd, data, left);
    if (written <= 0) ok = false;
    else {
      data += written;
      left -= static_cast<std::size_t>(written);
    }
  }
  // The call stands before ok so that fsync and close run even after a failed write, and the
  // descriptor is released.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), name.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace querval
