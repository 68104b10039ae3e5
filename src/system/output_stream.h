// An output stream over a file descriptor (standard output or standard
// error) that remembers why a write failed, so that a full disk or a closed
// pipe can be reported with the system's reason.
#pragma once

#include <ostream>
#include <streambuf>
#include <vector>

namespace querval {

class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd);
  ~DescriptorBuffer() override;
  int writeError() const { return error_; }  // errno of the first failed write, or 0

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool writeOut();  // writes the buffered bytes
  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

class DescriptorStream : public std::ostream {
 public:
  explicit DescriptorStream(int fd) : std::ostream(&buffer_), buffer_(fd) {}
  int writeError() const { return buffer_.writeError(); }

 private:
  DescriptorBuffer buffer_;
};

}  // namespace querval
