// A text read one line at a time from a file descriptor, with memory bounded
// by a fixed line size whatever the input: a line longer than that is
// reported as too long and its bytes are not kept.
//
// A line ends at a line feed; a carriage return just before it is dropped,
// and a last line without a line feed still counts. A UTF-8 byte-order mark
// at the very start of the text is skipped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace querval {

struct TextLine {
  std::string_view text;  // valid until the next call; empty when too long
  int number;             // counted from 1
  bool tooLong;           // longer than the reader keeps
};

class LineReader {
 public:
  LineReader(int fd, std::size_t maxLineBytes, std::size_t chunkBytes = 65536);

  // The next line, or nothing at the end of the text or after a read error.
  std::optional<TextLine> next();
  // The errno of the read that failed, or 0.
  int readError() const { return error_; }

 private:
  bool fill();  // reads the next chunk; false at the end or on an error
  void skipByteOrderMark();

  int fd_;
  std::size_t maxLineBytes_;
  std::vector<char> chunk_;
  std::size_t at_ = 0, end_ = 0;  // the unread bytes of the chunk
  std::string line_;
  int number_ = 0;
  bool started_ = false;
  int error_ = 0;
};

}  // namespace querval
