/*
 * Reduces a file's content to whether it exists, its size and a hash, so that two readings can be
 * compared without keeping the bytes.
 */
#include "system/file_version.h"

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "system/files.h"

namespace querval {

FileVersion FileVersion::holding(std::string_view text) {
  FileVersion version;
  version.exists_ = true;
  version.size_ = text.size();
  version.digest_ = std::hash<std::string_view>{}(text);
  return version;
}

std::optional<FileVersion> currentVersionOf(const std::string& name) {
  struct stat info;
  // Only ENOENT counts as no file; after another stat failure the read decides.
  if (::stat(name.c_str(), &info) != 0 && errno == ENOENT) return FileVersion();
  const auto text = readFileText(name);
  if (!text) return std::nullopt;
  return FileVersion::holding(*text);
}

}  // namespace querval
