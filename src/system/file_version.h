// What a file held when the program read or wrote it, so that a later save
// can tell whether another program has changed it since: whether it was
// there, its size and a digest of its bytes. The time of its last change is
// not compared: a file written again with the same bytes has lost nothing,
// and a file changed twice within one tick of the clock would look
// unchanged by its time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace querval {

class FileVersion {
 public:
  // A file that holds these bytes.
  static FileVersion holding(std::string_view text);
  FileVersion() = default;  // no file by that name

  bool exists() const { return exists_; }
  bool operator==(const FileVersion&) const = default;

 private:
  bool exists_ = false;
  std::size_t size_ = 0;
  std::size_t digest_ = 0;
};

// What the file holds now (no file, when it is not there); nothing when it
// cannot be read.
std::optional<FileVersion> currentVersionOf(const std::string& name);

}  // namespace querval
