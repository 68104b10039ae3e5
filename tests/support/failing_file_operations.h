// The system's file operations but for one that fails: renames onto one
// name, or every hard link (as on a file system without links).
#pragma once

#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "system/file_operations.h"

namespace querval::test_support {

class FailingFileOperations : public FileOperations {
 public:
  explicit FailingFileOperations(std::string renameOnto, bool links = true)
      : renameOnto_(std::move(renameOnto)), links_(links) {}
  int link(const char* existing, const char* newName) override {
    if (links_) return ::link(existing, newName);
    errno = EPERM;
    return -1;
  }
  int rename(const char* from, const char* to) override {
    if (renameOnto_ == to) {
      errno = EIO;
      return -1;
    }
    return ::rename(from, to);
  }

 private:
  std::string renameOnto_;
  bool links_;
};

// Renames onto the name fail while it lives.
class FailingRenamesOnto {
 public:
  explicit FailingRenamesOnto(std::string name) : operations_(std::move(name)), installed_(operations_) {}

 private:
  FailingFileOperations operations_;
  InstalledFileOperations installed_;
};

}  // namespace querval::test_support
