#include "system/file_error.h"

#include <array>
#include <cstring>

namespace querval {

std::string FileError::reasonText() const {
  if (!ownReason.empty()) return std::string(ownReason);
  return std::strerror(reason);
}

std::string_view operationName(FileOperation operation) {
  constexpr std::array<std::string_view, 11> kNames = {"open",   "status", "read", "write",  "flush",  "close",
                                                       "create", "link",   "rename", "remove", "resolve"};
  return kNames[static_cast<std::size_t>(operation)];
}

}  // namespace querval
