#include "system/output_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace querval {

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd), buffer_(65536) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorBuffer::~DescriptorBuffer() { writeOut(); }

bool DescriptorBuffer::writeOut() {
  const char* data = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (error_ != 0) return false;  // nothing more is written after a failure
  while (left > 0) {
    const ssize_t written = ::write(fd_, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type ch) {
  if (!writeOut()) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int DescriptorBuffer::sync() { return writeOut() ? 0 : -1; }

int writeWholeFile(const std::string& name, std::string_view text) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  {
    DescriptorStream stream(fd);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    error = stream.writeError();
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace querval
