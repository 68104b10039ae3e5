#include "system/text_shape.h"

namespace querval {

bool startsWithByteOrderMark(std::string_view bytes) { return bytes.starts_with(kByteOrderMark); }

std::string_view withoutByteOrderMark(std::string_view bytes) {
  if (startsWithByteOrderMark(bytes)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

bool looksLikeCarriageReturnLines(std::string_view bytes) {
  std::size_t loneReturns = 0, feeds = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n') ++feeds;
    if (bytes[at] == '\r' && (at + 1 == bytes.size() || (bytes[at + 1] != '\n' && bytes[at + 1] != '\r')))
      ++loneReturns;
  }
  return loneReturns > feeds;
}

bool holdsOnlyLineEnds(std::string_view bytes) { return bytes.find_first_not_of("\r\n") == std::string_view::npos; }

}  // namespace querval
