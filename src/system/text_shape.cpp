#include "system/text_shape.h"

#include <utility>

namespace querval {

bool startsWithByteOrderMark(std::string_view bytes) { return bytes.starts_with(kByteOrderMark); }

std::string_view withoutByteOrderMark(std::string_view bytes) {
  if (startsWithByteOrderMark(bytes)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

bool looksLikeCarriageReturnLines(std::string_view bytes) {
  if (bytes.empty()) return false;
  // Every load of a vocabulary scans its whole file here: branch-free
  // counts over blocks of a fixed size, which the compiler turns into
  // vector code, then the bytes left one by one.
  constexpr std::size_t kBlock = 32;
  std::size_t loneReturns = 0, feeds = 0;
  const std::size_t last = bytes.size() - 1;
  const auto count = [&](std::size_t at) {
    const char next = bytes[at + 1];
    return std::pair<unsigned char, unsigned char>(bytes[at] == '\n',
                                                   (bytes[at] == '\r') & (next != '\n') & (next != '\r'));
  };
  std::size_t at = 0;
  for (; at + kBlock <= last; at += kBlock) {
    unsigned char blockFeeds = 0, blockReturns = 0;  // at most kBlock each
    for (std::size_t k = 0; k < kBlock; ++k) {
      const auto [feed, lone] = count(at + k);
      blockFeeds += feed;
      blockReturns += lone;
    }
    feeds += blockFeeds;
    loneReturns += blockReturns;
  }
  for (; at < last; ++at) {
    const auto [feed, lone] = count(at);
    feeds += feed;
    loneReturns += lone;
  }
  feeds += bytes[last] == '\n';
  loneReturns += bytes[last] == '\r';
  return loneReturns > feeds;
}

bool holdsOnlyLineEnds(std::string_view bytes) { return bytes.find_first_not_of("\r\n") == std::string_view::npos; }

}  // namespace querval
