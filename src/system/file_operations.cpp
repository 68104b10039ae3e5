/*
 * Routes link and rename through one shared pointer, which starts at the real system calls.
 */
#include "system/file_operations.h"

#include <stdio.h>
#include <unistd.h>

namespace querval {
namespace {

class SystemFileOperations : public FileOperations {
 public:
  int link(const char* existing, const char* newName) override { return ::link(existing, newName); }
  int rename(const char* from, const char* to) override { return ::rename(from, to); }
};

// Returned by reference so that installing can reassign it.
FileOperations*& installed() {
  static SystemFileOperations system;
  static FileOperations* current = &system;
  return current;
}

}  // namespace

FileOperations& fileOperations() { return *installed(); }

InstalledFileOperations::InstalledFileOperations(FileOperations& operations) : previous_(installed()) {
  installed() = &operations;
}

// Nested installations must end in reverse order, or an ended one's set comes back.
InstalledFileOperations::~InstalledFileOperations() { installed() = previous_; }

}  // namespace querval
