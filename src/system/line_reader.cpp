/*
 * Cuts the bytes of a descriptor into lines. next() consumes the unread part of chunk_, calls
 * fill() when it runs out, and gathers in line_ a line that may span several chunks. The first
 * call also skips a byte-order mark, and a read error is kept, so that later calls return nothing.
 */
#include "system/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system/input_file.h"
#include "system/text_shape.h"

namespace querval {

LineReader::LineReader(int fd, std::size_t maxLineBytes, std::size_t chunkBytes)
    : fd_(fd), maxLineBytes_(maxLineBytes), chunk_(std::max(chunkBytes, kByteOrderMark.size())) {}

bool LineReader::fill() {
  if (error_ != 0) return false;
  // Keep what is still unread (at most a part of the byte-order mark).
  std::memmove(chunk_.data(), chunk_.data() + at_, end_ - at_);
  end_ -= at_;
  at_ = 0;
  const long got = readSome(fd_, chunk_.data() + end_, chunk_.size() - end_);
  if (got < 0) error_ = errno;
  if (got <= 0) return false;
  end_ += static_cast<std::size_t>(got);
  return true;
}

void LineReader::skipByteOrderMark() {
  // One read may bring a single byte, as from a pipe, so reading goes on until three are there or
  // the text ends.
  while (end_ - at_ < kByteOrderMark.size() && fill()) {
  }
  const std::string_view start(chunk_.data() + at_, std::min(end_ - at_, kByteOrderMark.size()));
  if (start == kByteOrderMark) at_ += kByteOrderMark.size();
}

std::optional<TextLine> LineReader::next() {
  if (!started_) {
    started_ = true;
    skipByteOrderMark();
    if (error_ != 0) return std::nullopt;
  }
  line_.clear();
  bool tooLong = false;
  bool anyByte = false;
  for (;;) {
    if (at_ == end_ && !fill()) {
      if (error_ != 0 || !anyByte) return std::nullopt;
      break;  // a last line without a line feed
    }
    anyByte = true;
    const char* begin = chunk_.data() + at_;
    const char* end = chunk_.data() + end_;
    const char* feed = std::find(begin, end, '\n');
    const std::size_t length = static_cast<std::size_t>(feed - begin);
    // With a limit of 10, ten bytes and a carriage return (11) pass here; eleven other bytes pass
    // too, but the check after the loop refuses them.
    if (!tooLong && line_.size() + length <= maxLineBytes_ + 1) {  // + 1: room for a carriage return
      line_.append(begin, length);
    } else {
      // The rest of the line is still consumed up to its feed, so that the next call starts on a
      // new line.
      tooLong = true;
      line_.clear();
    }
    at_ += length;
    if (feed != end) {
      ++at_;
      break;
    }
  }
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  if (line_.size() > maxLineBytes_) {
    tooLong = true;
    line_.clear();
  }
  return TextLine{line_, ++number_, tooLong};
}

}  // namespace querval
