/*
 * Collects output in a 65536-byte buffer and writes it when the buffer is full, on a flush and on
 * destruction; after a failed write, later bytes are dropped.
 */
#include "system/output_stream.h"

#include <string_view>

#include "system/write_all.h"

namespace querval {

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd), buffer_(65536) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorBuffer::~DescriptorBuffer() { writeOut(); }

bool DescriptorBuffer::writeOut() {
  const char* data = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  // Resets only the pointers; the bytes at data stay in place for the write below.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  if (error_ != 0) return false;  // nothing more is written after a failure
  error_ = writeAll(fd_, std::string_view(data, left));
  return error_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type ch) {
  if (!writeOut()) return traits_type::eof();
  // The byte that did not fit starts the emptied buffer; an eof argument asks only for the write.
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int DescriptorBuffer::sync() { return writeOut() ? 0 : -1; }

}  // namespace querval
