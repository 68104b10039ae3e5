// The steps of a file replacement that can fail after others have been done
// (linking a name to a file, renaming one over another), behind one
// interface, so that the undoing of earlier steps can be shown by making a
// single step fail. The system's own operations are used unless another set
// is installed for a while.
#pragma once

namespace querval {

class FileOperations {
 public:
  virtual ~FileOperations() = default;
  // As the system calls: 0, or -1 with errno set.
  virtual int link(const char* existing, const char* newName) = 0;
  virtual int rename(const char* from, const char* to) = 0;
};

// The operations in use.
FileOperations& fileOperations();

// Installs a set of operations while it lives.
class InstalledFileOperations {
 public:
  explicit InstalledFileOperations(FileOperations& operations);
  ~InstalledFileOperations();
  InstalledFileOperations(const InstalledFileOperations&) = delete;
  InstalledFileOperations& operator=(const InstalledFileOperations&) = delete;

 private:
  FileOperations* previous_;
};

}  // namespace querval
