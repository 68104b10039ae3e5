// What a file operation gives back: the value it made, or the error that
// stopped it, carrying the operation, the path and the system's reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace querval {

enum class FileOperation { open, status, read, write, flush, close, create, link, rename, remove, resolve, lock };

struct FileError {
  FileOperation operation;
  std::string path;
  int reason = 0;                   // errno; 0 when the program refused by a rule of its own
  std::string_view ownReason = {};  // why the program refused, when it did

  // The system's reason in the user's language, or the program's own.
  std::string reasonText() const;
};

template <typename T>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : value_(std::move(value)) {}
  FileResult(FileError error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_; }
  const T& operator*() const& { return value_; }
  T&& operator*() && { return std::move(value_); }
  const T* operator->() const { return &value_; }
  const FileError& error() const { return *error_; }

 private:
  T value_{};
  std::optional<FileError> error_;
};

template <>
class [[nodiscard]] FileResult<void> {
 public:
  FileResult() = default;
  FileResult(FileError error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_; }
  const FileError& error() const { return *error_; }

 private:
  std::optional<FileError> error_;
};

}  // namespace querval
