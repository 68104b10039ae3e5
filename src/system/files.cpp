#include "system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace querval {

namespace {

std::string temporaryFor(const std::string& name) { return name + ".tmp"; }

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // a full disk, a file-size limit...
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The text in a new file of this name, flushed to disk; nothing is left
// behind when it fails. A file of the name is removed first.
bool writeNewFile(const std::string& name, std::string_view text) {
  ::unlink(name.c_str());
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, text);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(name.c_str());
  return ok;
}

// Flushes the folder that holds the name, so that renames in it last.
void syncFolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames `from` over `to`; `from` goes when it cannot.
bool renameOver(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) {
    syncFolderOf(to);
    return true;
  }
  ::unlink(from.c_str());
  return false;
}

// The file, as it stands, becomes the backup.
bool keepAsBackup(const std::string& name, const std::string& backup, const std::optional<std::string>& oldText) {
  const std::string linked = temporaryFor(backup);
  ::unlink(linked.c_str());
  const bool made = ::link(name.c_str(), linked.c_str()) == 0 || (oldText && writeNewFile(linked, *oldText));
  return made && renameOver(linked, backup);
}

}  // namespace

bool fileExists(const std::string& name) {
  struct stat info;
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> readFileText(const std::string& name) {
  if (!fileExists(name)) return std::nullopt;  // a folder opens, but has no text to read
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool writeFileText(const std::string& name, std::string_view text) {
  const std::string temporary = temporaryFor(name);
  return writeNewFile(temporary, text) && renameOver(temporary, name);
}

SaveOutcome replaceKeepingBackup(const std::string& name, const std::string& backup, std::string_view text) {
  const bool hadFile = fileExists(name);
  const std::optional<std::string> oldText = hadFile ? readFileText(name) : std::nullopt;
  if (oldText == text) return SaveOutcome::unchanged;
  const std::string temporary = temporaryFor(name);
  if (!writeNewFile(temporary, text)) return SaveOutcome::failed;
  if (hadFile && !keepAsBackup(name, backup, oldText)) {
    ::unlink(temporary.c_str());
    return SaveOutcome::failed;
  }
  return renameOver(temporary, name) ? SaveOutcome::saved : SaveOutcome::failed;
}

}  // namespace querval
